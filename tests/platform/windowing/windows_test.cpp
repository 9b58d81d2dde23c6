/*
 * Checks the windowing layer against a test host: calls such as CreateWindowEx and SetWindowPos go
 * in, and the results come back as messages, host windows or screen pixels. Pump collects the
 * messages that reached the window procedure, and an onMessage handler lets a test act, or throw,
 * from inside that procedure. Rectangles are left, top, right, bottom, with the right and bottom
 * edges left out. Several tests call Pump midway to clear pending updates, so that what they check
 * next stems from the step just before it.
 */
#include "platform/windowing/windows.h"

#include <stdexcept>

#include "platform/windowing/input.h"
#include "tests/platform/windowing/window_fixture.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kGreen = 0x00FF00;
constexpr Pixel kBlue = 0x0000FF;
// Larger than the windows here, so a fill with it covers a whole client area and relies on
// clipping to stop at the edge.
constexpr Rect kAll{0, 0, 2000, 2000};

TEST_F(WindowingTest, RefusesWhatCannotBeMade) {
  // Class names match whatever their case: "PLAIN" collides with the "Plain" that the other tests
  // use, and "plain" finds it below.
  EXPECT_FALSE(RegisterClass({.name = "PLAIN"}));
  EXPECT_FALSE(CreateWindowEx(0, "Unknown", "", WS_POPUP, {}, {10, 10}));
  // A child style needs a parent, and none is given.
  EXPECT_FALSE(CreateWindowEx(0, "Plain", "", WS_CHILD, {}, {10, 10}));
  EXPECT_FALSE(CreateWindowEx(0, "Plain", "", WS_POPUP, {}, {INT32_MAX, INT32_MAX}));
  host.RefuseWindows();
  EXPECT_FALSE(CreateWindowEx(0, "Plain", "", WS_POPUP, {}, {10, 10}));
  // A refused window must not leave messages behind, not even those of its creation.
  EXPECT_THAT(Pump(), IsEmpty());
}

TEST_F(WindowingTest, TheCaptionLiesAboveTheClientArea) {
  const int32_t caption = GetSystemMetrics(SM_CYCAPTION);
  const WindowHandle window =
      CreateWindowEx(0, "plain", "Title", WS_POPUP | WS_CAPTION, {5, 5}, {50, 50});
  SetWindowPos(window, {}, {640, 480 + caption}, SWP_NOMOVE);
  // The window's top is at -caption and its height is 480 + caption, so its bottom is at 480 and
  // its client area starts at y = 0. The host knows only the client area, hence its top of 0
  // below.
  SetWindowPos(window, {7, -caption}, {}, SWP_NOSIZE);

  EXPECT_EQ(GetWindowRect(window), (Rect{7, -caption, 647, 480}));
  EXPECT_EQ(host.FindWindow("Title")->options.bounds, (Rect{7, 0, 647, 480}));
  const WindowHandle child = Open({10, 20, 30, 40}, window);
  // The parent's client area starts at (7, 0) and the child at (10, 20) in it, so (1, 1) becomes
  // (7 + 10 + 1, 0 + 20 + 1).
  EXPECT_EQ(ClientToScreen(child, {1, 1}), (Point{18, 21}));
  EXPECT_EQ(ScreenToClient(child, {18, 21}), (Point{1, 1}));
}

TEST_F(WindowingTest, ADestroyedFamilyLeavesNothingBehind) {
  const WindowHandle parent = Open({0, 0, 50, 50});
  const WindowHandle child = Open({0, 0, 10, 10}, parent);
  const DcHandle kept = GetDC(child);
  ASSERT_TRUE(SetWindowLong(child, 0, INTPTR_MAX));
  EXPECT_FALSE(SetWindowLong(child, 1, 1));
  SetCapture(child);
  // Still in the queue when the window goes, and dropped with it: Pump reports only the two
  // WM_DESTROY.
  PostMessage(child, WM_USER);
  // During WM_DESTROY the window's data can still be read, but a second DestroyWindow is refused.
  onMessage = [&](const Received& each) {
    EXPECT_EQ(GetWindowLong(child, 0), INTPTR_MAX);
    EXPECT_FALSE(DestroyWindow(each.window));
  };

  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_THAT(Pump(), ElementsAre(Received{parent, WM_DESTROY}, Received{child, WM_DESTROY}));
  EXPECT_THAT(host.Windows(), IsEmpty());
  EXPECT_FALSE(GetCapture() || GetFocus() || GetDC(child) || ShowWindow(child, SW_SHOWNORMAL));
  // A DC taken before the end still accepts drawing and can be released, though GetDC no longer
  // gives one for the child.
  FillRect(kept, kAll, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(ReleaseDC(child, kept));
}

TEST_F(WindowingTest, AChildMayDestroyItsParentAsItGoes) {
  const WindowHandle parent = Open({0, 0, 50, 50});
  const WindowHandle child = Open({0, 0, 10, 10}, parent);
  // The child's WM_DESTROY starts the parent's destruction from within. The child, already going,
  // must not be told a second time.
  onMessage = [&](const Received&) { DestroyWindow(parent); };
  DestroyWindow(child);
  EXPECT_THAT(Pump(), ElementsAre(Received{child, WM_DESTROY}, Received{parent, WM_DESTROY}));
  EXPECT_THAT(host.Windows(), IsEmpty());
}

TEST_F(WindowingTest, ExceptionsPassThroughAndLeaveTheLayerInOrder) {
  const WindowHandle window = Open({0, 0, 50, 50});
  onMessage = [](const Received&) { throw std::runtime_error("from the procedure"); };

  host.MoveMouse({5, 5});
  EXPECT_THROW(DispatchMessage(*GetMessage()), std::runtime_error);
  // The cursor must still follow the host after the throw, so no state of the interrupted dispatch
  // may linger.
  host.MoveMouse({9, 9});
  EXPECT_EQ(GetCursorPos(), (Point{9, 9}));

  // The procedure throws while the window is being created, so the half-made window must be taken
  // back: the host has none left at the end.
  EXPECT_THROW(CreateWindowEx(0, "Plain", "", WS_POPUP, {}, {9, 9}), std::runtime_error);
  EXPECT_THROW(DestroyWindow(window), std::runtime_error);
  EXPECT_THAT(host.Windows(), IsEmpty());
}

TEST_F(WindowingTest, ANewHostStartsAfresh) {
  const WindowHandle old = Open({0, 0, 50, 50});
  ShowCursor(false);
  PostQuitMessage(0);

  const TestHost another;
  EXPECT_TRUE(RegisterClass({.name = "Plain"}));
  // Handles are not reused across hosts, so an old one cannot name a new window by chance.
  EXPECT_NE(CreateWindowEx(0, "Plain", "", WS_POPUP, {}, {9, 9}), old);
  EXPECT_FALSE(IsWindow(old) || PeekMessage(PM_REMOVE));
  // The display count starts again from 0. Had the earlier ShowCursor(false) carried over, this
  // would give 0.
  EXPECT_EQ(ShowCursor(true), 1);
}

TEST_F(WindowingTest, DrawingReachesTheScreenAtOnceAndNoFurtherThanItWent) {
  const WindowHandle window = Open({100, 100, 200, 200});
  host.presented.clear();
  Fill(window, {90, 10, 120, 20}, kRed);
  // The client area is 100 wide, so the fill from 90 to 120 ends at 100. What is presented is in
  // client coordinates, while ScreenPixel adds the window's (100, 100).
  EXPECT_THAT(host.presented, ElementsAre(Rect{90, 10, 100, 20}));
  EXPECT_EQ(host.ScreenPixel({190, 110}), kRed);
}

TEST_F(WindowingTest, ChildrenAreComposedOverTheirParent) {
  const WindowHandle parent = Open({100, 100, 150, 150});
  const WindowHandle child = Open({40, -5, 60, 10}, parent);
  Fill(child, kAll, kGreen);
  // Filled after the child, yet the child's pixels stay on top. Of the child's 40 to 60 by -5 to
  // 10, the parent's edges leave 40 to 50 by 0 to 10, which is 140 to 150 by 100 to 110 on the
  // screen.
  Fill(parent, kAll, kRed);
  EXPECT_EQ(host.ScreenPixel({139, 100}), kRed);
  EXPECT_EQ(host.ScreenPixel({140, 100}), kGreen);
  EXPECT_EQ(host.ScreenPixel({149, 109}), kGreen);

  SetWindowPos(child, {0, 20}, {}, SWP_NOSIZE);
  EXPECT_EQ(host.ScreenPixel({140, 100}), kRed);
  EXPECT_EQ(host.ScreenPixel({100, 120}), kGreen);
  // Clears the updates of the move, so that GetUpdateRect below tells only what hiding the child
  // uncovers.
  Pump();

  ShowWindow(child, SW_HIDE);
  // Drawing on a hidden window does not reach the screen but is kept, and appears when the window
  // is shown again.
  Fill(child, kAll, kBlue);
  EXPECT_EQ(host.ScreenPixel({100, 120}), kRed);
  EXPECT_EQ(GetUpdateRect(parent), (Rect{0, 20, 20, 35}));
  ShowWindow(child, SW_SHOWNORMAL);
  EXPECT_EQ(host.ScreenPixel({100, 120}), kBlue);
  DestroyWindow(child);
  EXPECT_EQ(host.ScreenPixel({100, 120}), kRed);
}

TEST_F(WindowingTest, AnUncoveredWindowShowsItsPixelsAgainAndIsPainted) {
  const WindowHandle window = Open({0, 0, 50, 50});
  Fill(window, kAll, kRed);
  host.Uncover(window);
  EXPECT_THAT(Pump(), ElementsAre(Received{window, WM_PAINT}));
  EXPECT_EQ(host.ScreenPixel({25, 25}), kRed);
}

TEST_F(WindowingTest, TheScreenDrawsOnWhicheverWindowIsInFront) {
  const WindowHandle front = Open({10, 0, 30, 10}, {}, WS_EX_TOPMOST);
  const WindowHandle back = Open({0, 0, 20, 10});
  Fill(back, kAll, kRed);
  // An empty handle draws on the screen itself. From x = 10 on the topmost window takes the
  // pixels, so the red of the one behind is still there once the front is hidden.
  Fill({}, {5, 0, 40, 5}, kGreen);
  EXPECT_EQ(host.ScreenPixel({5, 0}), kGreen);
  EXPECT_EQ(host.ScreenPixel({15, 0}), kGreen);
  ShowWindow(front, SW_HIDE);
  EXPECT_EQ(host.ScreenPixel({15, 0}), kRed);
}

TEST_F(WindowingTest, WhatScrollingOrResizingLaysBareGetsTheBackground) {
  RegisterClass({.name = "White", .background = GetStockObject(WHITE_BRUSH)});
  const WindowHandle window = CreateWindowEx(0, "White", "", WS_POPUP, {}, {20, 20});
  ShowWindow(window, SW_SHOWNORMAL);
  Fill(window, {0, 15, 20, 20}, kRed);
  Pump();

  // Moves the red rows 15 to 20 up to 10 to 15 and lays rows 15 to 20 bare.
  ScrollWindow(window, 0, -5);
  EXPECT_EQ(GetUpdateRect(window), (Rect{0, 15, 20, 20}));
  Pump();
  host.Send({.kind = HostEvent::Kind::kBoundsChanged, .window = window, .bounds = {0, 0, 10, 20}});
  Pump();
  // Grows the window again after the host has cut it to 10 wide. Column 9 kept its red, but column
  // 10 was cut off and comes back as background.
  SetWindowPos(window, {}, {30, 20}, SWP_NOMOVE);
  Pump();
  EXPECT_EQ(host.ScreenPixel({0, 9}), 0xFFFFFF);
  EXPECT_EQ(host.ScreenPixel({9, 10}), kRed);
  EXPECT_EQ(host.ScreenPixel({10, 10}), 0xFFFFFF);
  EXPECT_EQ(host.ScreenPixel({0, 15}), 0xFFFFFF);
}

}  // namespace
}  // namespace platform
