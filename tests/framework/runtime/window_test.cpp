/*
 * Runs windows, child windows and the stage window against a test host that stands in for the
 * desktop. Each test acts through the framework's objects and reads the outcome from the other
 * side: the host's screen pixels, its window list, its debug lines or the platform calls. The
 * first tests make windows of their own, while the later ones use the stage of a running
 * application through gStage. There, Settle has to run before the presented areas are compared.
 */
#include "framework/runtime/window.h"

#include "framework/base/flags.h"
#include "framework/display/graphic.h"
#include "framework/display/palette.h"
#include "framework/runtime/child_window.h"
#include "framework/runtime/event.h"
#include "framework/runtime/win_stage.h"
#include "platform/graphics/palette.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"
#include "tests/support/app_fixture.h"

namespace {

using platform::Rect;
using testing::Contains;
using testing::ElementsAre;

// The three channels differ, so two swapped channels would not compare equal.
constexpr RGBA kOchre{.blue = 30, .green = 120, .red = 200};

// Every entry gets the same colour, so a test may look at whichever index it likes.
void FillWith(TPalette& palette, RGBA color) {
  palette.LoadEntries(std::vector<RGBA>(kPaletteSize, color));
}

class WindowTest : public DisplayTest {
 protected:
  // The window starts hidden with its corner at (100, 50), so its local point (3, 4) is the
  // screen's (103, 54).
  static std::unique_ptr<TWindow> MakeWindow() {
    return std::make_unique<TWindow>(platform::WS_POPUP, "Pane", 100, 50, 40, 30);
  }
};

TEST_F(WindowTest, ShowsWhatIsDrawnOnItAndGoesWithItsObject) {
  auto window = MakeWindow();
  // Drawing on a hidden window must leave the desktop's colour in place, which is why the same
  // draw is repeated after Show.
  window->DrawFrom(*MakeBuffer({"RB"}), {3, 4}, {});
  EXPECT_EQ(host.ScreenPixel({103, 54}), TestHost::kDesktopColor);

  window->Show();
  window->DrawFrom(*MakeBuffer({"RB"}), {3, 4}, {});
  EXPECT_EQ(host.ScreenPixel({103, 54}), 0xFF0000u);
  EXPECT_EQ(host.ScreenPixel({104, 54}), 0x0000FFu);

  window->Hide();
  // Hiding keeps the window in the host's list; only the end of the object takes it out.
  EXPECT_FALSE(host.FindWindow("Pane")->visible);
  window.reset();
  EXPECT_EQ(host.FindWindow("Pane"), nullptr);
}

TEST_F(WindowTest, KeepsItsBoundsAndConvertsPoints) {
  const auto window = MakeWindow();
  window->SetSize(64, 48);
  window->SetLoc(10, 20);

  EXPECT_EQ(window->GetBounds(), (TRect{10, 20, 64, 48}));
  // TRect holds a corner and a size, Rect holds two corners: 10 + 64 = 74 and 20 + 48 = 68.
  EXPECT_EQ(platform::GetWindowRect(*window), (Rect{10, 20, 74, 68}));
  // A point left of the window converts too: 4 - 10 = -6 and 25 - 20 = 5.
  EXPECT_EQ(window->GlobalToLocal({4, 25}), (TPoint{-6, 5}));
  EXPECT_EQ(window->LocalToGlobal({-6, 5}), (TPoint{4, 25}));
}

TEST_F(WindowTest, FastGraphicsConvertsThePositionOnTheWindowsSide) {
  TWindow window(platform::WS_POPUP, "Pane", 2, 1, 40, 30);
  TGraphic::SetFastGraphics(true);
  window.DrawFrom(*MakeBuffer({"RB"}), {0, 0}, {});
  // With fast graphics on, what was drawn at (0, 0) is found at (2, 1) in the window, shifted by
  // the window's own location.
  EXPECT_EQ(SketchOf(window, {2, 1, 2, 1}), Sketch{"RB"});

  // The copy starts out white, so "RB" can only have come from the window.
  const auto copy = MakeBuffer({"WW"});
  window.DrawTo(*copy, {0, 0}, {0, 0, 2, 1}, {});
  EXPECT_EQ(SketchOf(*copy), Sketch{"RB"});
}

TEST_F(WindowTest, RefusedWindowsAreReportedAndDoNothing) {
  host.RefuseWindows();
  const auto window = MakeWindow();
  // The parent object exists although its window was refused, so the child gets past the null
  // check and reports a failure of its own.
  const TChildWin child(window.get(), 0, "", 0, 0, 8, 8);
  window->Show();
  window->SetSize(1, 1);

  EXPECT_THAT(host.debugLines, ElementsAre("TWindow: Unable to create window",
                                           "TChildWin: Unable to create window"));
  // The refused SetSize leaves the size given to the constructor, not 1 x 1.
  EXPECT_EQ(window->GetBounds(), (TRect{100, 50, 40, 30}));
  EXPECT_THROW(TChildWin(nullptr, 0, "", 0, 0, 8, 8), ZRAssertException);
}

TEST_F(WindowTest, AChildLiesInItsParentAndMayOutliveIt) {
  auto parent = MakeWindow();
  TChildWin child(parent.get(), 0, "", 5, 6, 7, 8);

  // On the screen the child starts at 100 + 5 and 50 + 6, and ends at 105 + 7 and 56 + 8; its own
  // bounds stay relative to the parent.
  EXPECT_EQ(platform::GetWindowRect(child), (Rect{105, 56, 112, 64}));
  EXPECT_EQ(child.GetBounds(), (TRect{5, 6, 7, 8}));
  for (const char* tag : {"CHWN", "WIND", "CMBF", "PBFR", "BFFR"}) {
    EXPECT_TRUE(child.Isa(MakeTag(tag))) << tag;
  }
  EXPECT_FALSE(parent->Isa(TChildWin::kTag));

  parent.reset();
  // The parent's end takes the child's window along, while the child object lives on to the end of
  // the test and is destroyed without a window.
  EXPECT_FALSE(platform::IsWindow(child));
}

TEST_F(WindowTest, RealizesAndAnimatesPalettesOnAPaletteDisplay) {
  host.SetDisplay({640, 480}, 8);
  const auto window = MakeWindow();
  // Asks the system palette anew on each call, so the same lambda sees the colour before and after
  // the animation.
  const auto systemRed = [&] {
    return platform::GetSystemPaletteEntries(window->GetSurface()).at(5).red;
  };
  TPalette first;
  TPalette second;
  FillWith(first, kOchre);
  FillWith(second, {.red = 77});

  window->SetPalette(&first);
  EXPECT_EQ(systemRed(), 200);

  window->AnimatePalette(&second, 4, 1000);
  EXPECT_EQ(systemRed(), 77);
  // SelectPalette returns the palette selected before, so this shows that the animation changed
  // the colours shown but left the first palette selected.
  EXPECT_EQ(platform::SelectPalette(window->GetSurface(), first), first.GetHandle());
}

TEST_F(WindowTest, AStageWithAMenubarHasItsClientAreaOverTheBackBuffer) {
  TWinStage stage("Framed", k_Menubar);
  stage.Show();

  const int32_t caption = platform::GetSystemMetrics(platform::SM_CYCAPTION);
  // The window begins above the screen by the height of its caption: with a caption of 20 it would
  // run from -20 for 500 rows, leaving rows 0 to 480 to the client area.
  EXPECT_EQ(stage.GetWindow()->GetBounds(), (TRect{0, -caption, 640, 480 + caption}));
  EXPECT_EQ(platform::GetClientRect(*stage.GetWindow()), (Rect{0, 0, 640, 480}));
}

using WinStageTest = AppTest;

TEST_F(WinStageTest, IsABorderlessWindowWithTheKeyboard) {
  EXPECT_EQ(StageWindow().options.title, "Test");
  EXPECT_EQ(StageWindow().options.bounds, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(platform::GetFocus(), gStage->GetWindow()->GetHandle());
}

TEST_F(WinStageTest, RepaintsOnlyWhatWasUncovered) {
  gStage->DrawFrom(*MakeBuffer({"R"}), {7, 9}, {});
  // Lets the draw reach the window first, so that clearing the list afterwards drops it and a
  // refresh with nothing uncovered is seen to present nothing.
  Settle();
  host.presented.clear();
  gStage->Notify(TEvent(kE_Refresh));
  EXPECT_THAT(host.presented, testing::IsEmpty());

  platform::InvalidateRect(*gStage->GetWindow(), Rect{5, 5, 10, 10});
  Settle();
  EXPECT_THAT(host.presented, ElementsAre(Rect{5, 5, 10, 10}));

  host.Uncover(*gStage->GetWindow());
  Settle();
  // The pixel drawn at the start comes back without being drawn again.
  EXPECT_EQ(WindowPixel(7, 9), 0xFF0000u);
  EXPECT_EQ(WindowPixel(639, 479), 0u);
}

TEST_F(WinStageTest, CopiesAPaletteAndMakesTheCopyCurrent) {
  TPalette palette;
  FillWith(palette, kOchre);
  gStage->SetPalette(&palette);
  // The null palette is refused with a debug line, and the copy made just before stays in use.
  gStage->SetPalette(nullptr);

  EXPECT_EQ(gStage->GetPalette()->GetEntry(9), kOchre);
  EXPECT_EQ(TGraphic::GetPalette(), gStage->GetPalette());
  EXPECT_THAT(host.debugLines, Contains("tried to set invalid palette"));
}

}  // namespace
