/*
 * Checks the two text windows of TError, its log, its pauses and its forced quit on a simulated
 * host, whose clock, keys and windows the tests control. Output makes the windows, InkOf reduces
 * their pixels to one rectangle, and PumpMessages lets pending repaints and clicks take effect.
 * Keys and answers have to be arranged before the call that pauses, since it returns only after
 * the pause.
 */
#include "framework/base/debug_output.h"

#include <cstdio>
#include <string>

#include "framework/base/fatal_error.h"
#include "framework/base/util.h"
#include "platform/windowing/windows.h"
#include "tests/support/host_fixture.h"

namespace {

using platform::Rect;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kPausedLine =
    "<<< PAUSED.  CTRL-Right-Click Anywhere (or Press CTRL-R) to Resume ... >>>";
constexpr const char* kResumedLine = "<<< UN-PAUSED >>>";

/// The rectangle around all that is not white.
Rect InkOf(const ShownWindow& window) {
  // Right and bottom are exclusive: a lone dark pixel at (3, 4) gives {3, 4, 4, 5}. A white window
  // gives an empty rectangle.
  Rect ink;
  for (int32_t y = 0; y < window.options.bounds.Height(); ++y) {
    for (int32_t x = 0; x < window.options.bounds.Width(); ++x) {
      if (window.Pixel(x, y) != 0xFFFFFF) ink = ink.Union({x, y, x + 1, y + 1});
    }
  }
  return ink;
}

class DebugOutputTest : public HostTest {
 protected:
  DebugOutputTest() {
    host.refusedClasses.clear();
    resumesPauses = false;
    // Resumes in earlier tests must lie well in the past.
    static uint32_t start = 0;
    // `start` outlives the fixture: the first test begins at 1'000'000, the second at 2'000'000.
    host.SetTime(start += 1'000'000);
  }
  // These settings belong to the class TError, not to a test, and would carry over to the next
  // one.
  ~DebugOutputTest() override {
    TError::EnableMessage();
    TError::SetWindowSize(400, 600);
  }

  // The first output of either kind makes both windows and shows just its own, so either can be
  // asked for afterwards.
  const ShownWindow& Scrolling() const { return *host.FindWindow("Debug & Diagnostics"); }
  const ShownWindow& Static() const { return *host.FindWindow("Debug & Diagnostics -Static"); }

  // Both keys stay down, so a later key alone still counts as pressed with Ctrl.
  void PressWithCtrl(int32_t key) {
    host.PressKey(platform::VK_LCONTROL);
    host.PressKey(key);
  }
};

using DebugOutputDeathTest = DebugOutputTest;

TEST_F(DebugOutputTest, SwitchedOffItTouchesNothing) {
  TError::DisableMessage();
  // With messages enabled, the next output would end the program on this.
  PressWithCtrl('Q');
  TError::OutputWindow("line");
  TError::OutputWindow(1, 1, "text");
  TError::Output(1, 1, "text");
  TError::OutputFile("line");
  TError::WaitClick();
  EXPECT_THAT(host.Windows(), IsEmpty());
  EXPECT_THAT(host.debugLines, IsEmpty());
  EXPECT_FALSE(drives.Exists("error.txt"));
}

TEST_F(DebugOutputTest, LinesScrollUpFromTheBottomRightCorner) {
  TError::OutputWindow("A line");
  // 400 by 600 in the corner of a 1024 by 768 desktop: left is 1024 - 400 = 624, top is 768 - 600
  // = 168.
  EXPECT_EQ(Scrolling().options.bounds, (Rect{624, 168, 1024, 768}));
  EXPECT_TRUE(Scrolling().options.topmost && Scrolling().visible && !Static().visible);
  const Rect first = InkOf(Scrolling());
  EXPECT_GT(first.top, 575);

  // An empty line scrolls without drawing, so all ink that is left belongs to the first line and
  // must have kept its shape.
  TError::OutputWindow("%s", "");
  PumpMessages();
  const Rect scrolled = InkOf(Scrolling());
  EXPECT_LE(scrolled.bottom, first.top);
  EXPECT_EQ(scrolled, first.Moved(0, scrolled.top - first.top));
}

TEST_F(DebugOutputTest, StaticTextWipesOnlyItsOwnRows) {
  TError::OutputWindow(10, 20, "Above");
  const Rect above = InkOf(Static());
  EXPECT_EQ(above.Intersection({10, 20, 100, 40}), above);
  EXPECT_FALSE(above.IsEmpty());
  EXPECT_EQ(Static().options.bounds, (Rect{0, 468, 600, 768}));

  TError::OutputWindow(10, 50, "A much longer text below");
  // Blank text wipes the whole row of the longer one, although its x of 65546 is far outside the
  // window. The text at row 20 has to stay.
  TError::OutputWindow(0x10000 + 10, 50, " ");
  PumpMessages();
  EXPECT_EQ(InkOf(Static()), above);
  EXPECT_FALSE(Scrolling().visible);
}

TEST_F(DebugOutputTest, AClosedOrResizedWindowIsMadeAgain) {
  TError::OutputWindow("one");
  host.RequestClose(Scrolling().options.handle);
  EXPECT_TRUE(PumpMessages());
  EXPECT_EQ(host.Windows().size(), 1);

  TError::OutputWindow("two");
  // An unchanged size keeps the windows. The next one differs, so the output after it makes them
  // anew, at 1024 - 200 = 824 and 768 - 100 = 668.
  TError::SetWindowSize(400, 600);
  EXPECT_EQ(host.Windows().size(), 2);
  TError::SetWindowSize(200, 100);
  TError::OutputWindow("three");
  EXPECT_EQ(Scrolling().options.bounds, (Rect{824, 668, 1024, 768}));
}

TEST_F(DebugOutputTest, AWindowThatTheDesktopEnlargesStaysWhite) {
  TError::OutputWindow(" ");
  const platform::WindowHandle window = Scrolling().options.handle;
  platform::SetWindowPos(window, {}, {500, 700}, 0);
  // A line that comes before the repaint cancels it.
  TError::OutputWindow(" ");
  PumpMessages();
  EXPECT_TRUE(InkOf(Scrolling()).IsEmpty());
}

TEST_F(DebugOutputTest, TextsAreFormattedOnceAndCut) {
  const std::string huge(5000, 'x');
  // The percent signs come in as an argument and must not be formatted a second time.
  TError::OutputWindow("%s", "100%d %s");
  TError::OutputWindow("%s", huge.c_str());
  EXPECT_THAT(host.debugLines, ElementsAre("100%d %s", huge.substr(0, 511)));

  TError::OutputFile("code %d\n%s", 7, "%n");
  TError::OutputFile("%s", huge.c_str());
  // A line break inside the text becomes \r\n as well. The file cuts a text at 199 characters, the
  // windows at 511.
  EXPECT_EQ(drives.Read("error.txt"), "code 7\r\n%n\r\n" + huge.substr(0, 199) + "\r\n");
}

TEST_F(DebugOutputTest, OutputWritesOverWhatIsOnTheScreen) {
  TError::OutputWindow(0, 0, " ");
  // Output takes screen coordinates. The static window begins at (0, 468), so the text lands at
  // (100, 50) inside it.
  TError::Output(100, 468 + 50, "Hello");
  const Rect ink = InkOf(Static());
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_EQ(ink.Intersection({100, 50, 200, 70}), ink);
}

TEST_F(DebugOutputTest, OnlyScrollingLinesArePaced) {
  TError::SetOutputDelay(500);
  TError::OutputWindow("one");
  const uint32_t first = TUtil::GetTime();
  host.Advance(120ms);
  TError::OutputWindow(0, 0, "static");
  EXPECT_EQ(TUtil::GetTime() - first, 120);
  // The wait counts from the previous scrolling line: 120 ms have passed, so 380 are left.
  TError::OutputWindow("two");
  EXPECT_EQ(TUtil::GetTime() - first, 500);
}

TEST_F(DebugOutputTest, CtrlSPausesUntilCtrlR) {
  const uint32_t start = TUtil::GetTime();
  PressWithCtrl('S');
  // Ctrl is still down from the S, so R alone resumes.
  host.After(900ms, [&] { host.PressKey('R'); });
  TError::OutputWindow("line");
  EXPECT_THAT(host.debugLines, ElementsAre("line", kPausedLine, kResumedLine));
  EXPECT_EQ(TUtil::GetTime() - start, 900);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(DebugOutputTest, TheClickThatResumedCannotEndTheNextPauseAtOnce) {
  host.PressButton(platform::VK_RBUTTON);
  // The held right button starts the pause, and Ctrl joining it after 50 ms makes the combination
  // that ends it.
  host.After(50ms, [&] { host.PressKey(platform::VK_RCONTROL); });
  TError::OutputWindow("pauses");
  const uint32_t resumed = TUtil::GetTime();
  TError::OutputWindow("does not pause, as Ctrl is down");
  EXPECT_EQ(pauses, 1);

  TError::WaitClick();
  // Button and Ctrl are both still down, yet they count again only 250 ms after the last resume.
  EXPECT_EQ(TUtil::GetTime() - resumed, 250);
}

TEST_F(DebugOutputTest, AClickOnAWindowPausesAndTheKeysStayLive) {
  TError::OutputWindow("line");
  // This lies within the scrolling window, which covers (624, 168) to (1024, 768).
  host.Click({1000, 700});
  host.After(300ms, [&] { PressWithCtrl('R'); });
  PumpMessages();
  EXPECT_THAT(host.debugLines, ElementsAre("line", kPausedLine, kResumedLine));
}

TEST_F(DebugOutputTest, ARequestToEndTheProgramEndsThePause) {
  host.After(300ms, [&] { host.Send({platform::HostEvent::Kind::kEndRequest}); });
  TError::WaitClick();
  EXPECT_THAT(host.debugLines, ElementsAre(kPausedLine, kResumedLine));
}

TEST_F(DebugOutputDeathTest, CtrlQEndsTheProgramPausedOrNot) {
  // Runs inside the child process of each EXPECT_EXIT, so the hidden cursor and the hooks never
  // reach this process. What they print shows the order: the palette is cleaned up and the cursor
  // is back before the box opens.
  const auto watch = [&] {
    TUtil::HideCursor();
    SetPaletteCleanup([] { std::fputs("palette, ", stderr); });
    host.OnBox([&] {
      const auto& box = host.boxes.back();
      std::fprintf(stderr, "%s, %s: %s", host.IsCursorVisible() ? "cursor" : "no cursor",
                   box.caption.c_str(), box.text.c_str());
    });
  };
  const char* expected = "palette, cursor, Trellan2: .* << CTRL-Q >> to Force Quit";

  host.After(300ms, [&] { PressWithCtrl('Q'); });
  EXPECT_EXIT((watch(), TError::WaitClick()), testing::ExitedWithCode(1), expected);
  PressWithCtrl('Q');
  EXPECT_EXIT((watch(), TError::OutputWindow("line")), testing::ExitedWithCode(1), expected);
}

}  // namespace
