/*
 * Checks the answers, the size and the side effects of a message box that holds up its caller
 * until it is answered. Ask puts the user's action on the host's timer first, because the call
 * that shows the box returns only with the answer. The action then runs while the box is open, and
 * finds it by its title to aim the mouse or look at its bounds.
 */
#include "platform/windowing/message_box.h"

#include <functional>
#include <string>

#include "platform/windowing/input.h"
#include "tests/platform/windowing/window_fixture.h"

namespace platform {
namespace {

using testing::ElementsAre;

class MessageBoxTest : public WindowingTest {
 protected:
  MessageBoxTest() { host.DrawBoxes(); }

  /// Shows a box, on which `user` acts a moment later.
  Answer Ask(uint32_t style, std::function<void()> user, const std::string& text = "Go on?") {
    host.After(10ms, std::move(user));
    return MessageBox({}, text, "Question", style);
  }

  // Holds only while a box titled "Question" is open, so it is called from inside the user's
  // action.
  const HostWindowOptions& Box() const { return host.FindWindow("Question")->options; }
  // Measured from the bottom right corner: a box ending at (400, 300) gives (330, 270) here and
  // (230, 270) for the button before it.
  Point LastButton() const { return {Box().bounds.right - 70, Box().bounds.bottom - 30}; }
  Point LastButOne() const { return {LastButton().x - 100, LastButton().y}; }
};

TEST_F(MessageBoxTest, IsAnsweredByKeyMouseOrFrame) {
  const auto tabAndEnter = [&] {
    host.TypeKey(VK_TAB);
    host.TypeKey(VK_RETURN);
  };
  // Letting go outside the button answers nothing, but the press has moved the focus to Cancel, so
  // Tab goes round to OK.
  const auto slideOffCancelThenEnter = [&] {
    host.MoveMouse(LastButton());
    host.PressButton();
    host.MoveMouse({0, 0});
    host.ReleaseButton();
    tabAndEnter();
  };
  const struct {
    uint32_t style;
    std::function<void()> user;
    Answer expected;
  } cases[] = {
      {MB_OKCANCEL, [&] { host.TypeKey(VK_RETURN); }, Answer::kOk},
      {MB_OKCANCEL, [&] { host.TypeKey(VK_ESCAPE); }, Answer::kCancel},
      {MB_OKCANCEL, tabAndEnter, Answer::kCancel},
      {MB_OKCANCEL, [&] { host.Click(LastButOne()); }, Answer::kOk},
      {MB_OKCANCEL, [&] { host.Click(LastButton()); }, Answer::kCancel},
      {MB_OKCANCEL, slideOffCancelThenEnter, Answer::kOk},
      {MB_OKCANCEL, [&] { host.RequestClose(Box().handle); }, Answer::kCancel},
      {MB_ICONHAND, [&] { host.TypeKey(VK_ESCAPE); }, Answer::kOk},
      {MB_ICONHAND, [&] { host.Click(LastButton()); }, Answer::kOk},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Ask(each.style, each.user), each.expected) << "case " << &each - cases;
    EXPECT_TRUE(host.Windows().empty());
  }
}

TEST_F(MessageBoxTest, TheProgramStandsStillAndFindsAllAsItWas) {
  const WindowHandle window = Open({0, 0, 100, 100});
  ShowCursor(false);
  // Both are waiting before the box opens. The Return must not answer it, or the result would be
  // OK.
  PostMessage(window, WM_USER);
  host.PressKey(VK_RETURN);

  const Answer answer = Ask(MB_OKCANCEL, [&] {
    EXPECT_TRUE(host.IsCursorVisible());
    host.Click({5, 5});
    host.Send({HostEvent::Kind::kEndRequest});
  });
  EXPECT_EQ(answer, Answer::kCancel);
  EXPECT_FALSE(host.IsCursorVisible());
  EXPECT_EQ(GetFocus(), window);
  // The click made during the box is absent, while the end request both cancelled the box and
  // still closes the window. This comes last because pumping destroys the window.
  EXPECT_THAT(Pump(),
              ElementsAre(Received{window, WM_USER}, Received{window, WM_KEYDOWN, VK_RETURN},
                          Received{window, WM_CHAR, '\r'}, Received{window, WM_CLOSE},
                          Received{window, WM_DESTROY}));
}

TEST_F(MessageBoxTest, AnyTextFitsTheSmallestScreen) {
  host.SetDisplay({640, 480}, 16);
  const auto check = [&] {
    EXPECT_EQ(Box().bounds.Intersection({0, 0, 640, 480}), Box().bounds);
    host.TypeKey(VK_RETURN);
  };
  // One unbroken run of 900 letters strains the width and 200 line breaks the height.
  Ask(MB_ICONINFORMATION, check, std::string(900, 'W') + std::string(200, '\n') + "end");
  Ask(MB_ICONINFORMATION, check, "");
}

TEST_F(MessageBoxTest, WithoutAWindowItIsWrittenOutAndCancelled) {
  host.RefuseWindows();
  EXPECT_EQ(MessageBox({}, "Go on?", "Question", MB_OKCANCEL), Answer::kCancel);
  EXPECT_THAT(host.debugLines, ElementsAre("Question: Go on?"));
}

}  // namespace
}  // namespace platform
