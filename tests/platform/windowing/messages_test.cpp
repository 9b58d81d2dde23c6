/*
 * Pins down the order, timing and addressing of messages. Input is queued on the host first and is
 * turned into messages only when the test pumps or asks for one, so focus, capture and key state
 * count as they are at that moment. Pump gives the record of what the window procedure received,
 * whereas messages taken directly with GetMessage are not dispatched and leave no record.
 */
#include "platform/windowing/messages.h"

#include <memory>

#include "platform/windowing/clock.h"
#include "platform/windowing/input.h"
#include "platform/windowing/polled_service.h"
#include "tests/platform/windowing/window_fixture.h"

namespace platform {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Kind = HostEvent::Kind;

class MessagesTest : public WindowingTest {
 protected:
  const WindowHandle window = Open({0, 0, 100, 100});
};

// The four are raised in the reverse of the order in which they must come out.
TEST_F(MessagesTest, PostedComeFirstThenQuitThenInputThenPainting) {
  InvalidateRect(window);
  host.PressKey(VK_F1);
  PostQuitMessage(0);
  PostMessage(window, WM_USER);

  for (const uint32_t expected : {WM_USER, WM_QUIT, WM_KEYDOWN, WM_PAINT, WM_PAINT}) {
    EXPECT_EQ(PeekMessage(PM_NOREMOVE).value().message, expected);
    EXPECT_EQ(GetMessage().value_or(Message{{}, WM_QUIT}).message, expected);
  }
  ValidateRect(window);
  EXPECT_FALSE(PeekMessage(PM_REMOVE));
}

TEST_F(MessagesTest, OnlyAnEmptyQueueWaitsAndInputEndsTheWait) {
  const uint32_t start = timeGetTime();
  PostMessage(window, WM_USER);
  EXPECT_TRUE(PeekMessage(PM_REMOVE));
  EXPECT_EQ(timeGetTime(), start);
  EXPECT_FALSE(PeekMessage(PM_REMOVE));
  // A poll that finds nothing costs 4 ms, one that finds a message costs none. The key set for 101
  // ms later therefore arrives at 4 + 101 = 105.
  EXPECT_EQ(timeGetTime(), start + 4);

  host.After(101ms, [&] { host.PressKey(VK_F1); });
  EXPECT_EQ(GetMessage().value().message, WM_KEYDOWN);
  EXPECT_EQ(timeGetTime(), start + 105);
}

TEST_F(MessagesTest, ClicksGoToTheInnermostWindowUnlessOneHasTheCapture) {
  const WindowHandle child = Open({50, 50, 70, 70}, window);
  // The capture is taken while the press is handled, after the release at (500, 500) was already
  // queued, and still brings that release to the child.
  onMessage = [](const Received& each) {
    if (each.message == WM_LBUTTONDOWN) SetCapture(each.window);
    if (each.message == WM_LBUTTONUP) ReleaseCapture();
  };
  host.MoveMouse({55, 55});
  host.PressButton();
  host.MoveMouse({500, 500});
  host.ReleaseButton();
  host.Click({600, 600});
  // Right and bottom edges lie outside a window, so (70, 70) misses the child and hits its parent.
  // The click at (600, 600) hits neither.
  host.Click({70, 70}, VK_RBUTTON);
  EXPECT_THAT(Pump(),
              ElementsAre(Received{child, WM_LBUTTONDOWN}, Received{child, WM_LBUTTONUP},
                          Received{window, WM_RBUTTONDOWN}, Received{window, WM_RBUTTONUP}));
}

TEST_F(MessagesTest, AMessageSeesTheCursorAndKeysOfItsOwnMoment) {
  host.Click({10, 10});
  host.PressKey(VK_RSHIFT);
  host.Click({20, 20});
  host.MoveMouse({30, 30});
  EXPECT_EQ(GetCursorPos(), (Point{10, 10}));

  std::vector<std::tuple<int32_t, int16_t, int16_t>> seen;
  onMessage = [&](const Received& each) {
    if (each.message != WM_LBUTTONDOWN && each.message != WM_LBUTTONUP) return;
    seen.emplace_back(GetCursorPos().x, GetAsyncKeyState(VK_LBUTTON), GetAsyncKeyState(VK_SHIFT));
    // Shift is already down on the host before the first click is handled, so this live query is
    // true even where the message's own state says 0.
    EXPECT_TRUE(IsKeyDownNow(VK_SHIFT));
  };
  Pump();
  // The top bit means held and the lowest bit means pressed since the last query. Asking clears
  // the lowest, so Shift reads -32767 at the second press and -32768 at its release.
  constexpr int16_t kHeld = INT16_MIN;
  constexpr int16_t kJustPressed = INT16_MIN + 1;
  EXPECT_THAT(seen,
              ElementsAre(std::tuple(10, kJustPressed, 0), std::tuple(10, 0, 0),
                          std::tuple(20, kJustPressed, kJustPressed), std::tuple(20, 0, kHeld)));
  EXPECT_EQ(GetCursorPos(), (Point{30, 30}));
}

TEST_F(MessagesTest, KeysGoToTheFocusAndTypeCharacters) {
  const WindowHandle other = CreateWindowEx(0, "Plain", "", WS_POPUP, {}, {9, 9});
  // Shown without activation, so the focus stays with the first window until the host reports the
  // other one active.
  ShowWindow(other, SW_SHOWNOACTIVATE);
  Pump();
  host.TypeKey('A', 'a');
  host.PressKey(VK_ESCAPE);
  host.Send({Kind::kActivated, other});
  host.PressKey(VK_LCONTROL);
  host.PressKey('C');
  // The left Control key arrives as plain VK_CONTROL, and with it held C types character 3, its
  // place in the alphabet.
  EXPECT_THAT(
      Pump(),
      ElementsAre(Received{window, WM_KEYDOWN, 'A'}, Received{window, WM_CHAR, 'a'},
                  Received{window, WM_KEYUP, 'A'}, Received{window, WM_KEYDOWN, VK_ESCAPE},
                  Received{window, WM_CHAR, 27}, Received{window, WM_ACTIVATEAPP, 1},
                  Received{other, WM_ACTIVATEAPP, 1}, Received{other, WM_KEYDOWN, VK_CONTROL},
                  Received{other, WM_KEYDOWN, 'C'}, Received{other, WM_CHAR, 3}));
}

TEST_F(MessagesTest, SystemKeysBecomeCommands) {
  const Received menu{window, WM_SYSCOMMAND, SC_KEYMENU};
  for (const int32_t key : {VK_F10, VK_LMENU, VK_RMENU}) {
    host.TypeKey(key);
    EXPECT_THAT(Pump(), Contains(menu).Times(1)) << key;
  }
  // A key typed while Alt is down keeps its release from opening the menu.
  host.PressKey(VK_LMENU);
  host.TypeKey('X', 'x');
  host.ReleaseKey(VK_LMENU);
  EXPECT_THAT(Pump(), Not(Contains(menu)));

  host.PressKey(VK_LMENU);
  host.PressKey(VK_F4);
  EXPECT_THAT(Pump(), Contains(Received{window, WM_CLOSE}));
}

TEST_F(MessagesTest, RequestsToCloseAndToEndArriveAsClose) {
  const WindowHandle second = Open({0, 0, 9, 9});
  host.RequestClose(second);
  EXPECT_THAT(Pump(), ElementsAre(Received{second, WM_CLOSE}, Received{second, WM_DESTROY}));

  host.Send({Kind::kEndRequest});
  EXPECT_TRUE(IsEndRequested());
  // The request stays pending until it has been handed out as a close. The default handling then
  // destroys the last window, and with none left the next request makes GetMessage return empty
  // instead of waiting.
  EXPECT_THAT(Pump(), ElementsAre(Received{window, WM_CLOSE}, Received{window, WM_DESTROY}));
  EXPECT_FALSE(IsEndRequested());

  host.Send({Kind::kEndRequest});
  EXPECT_FALSE(GetMessage());
}

TEST_F(MessagesTest, ServicesRunOnEveryPollAndMayEndOneAnother) {
  int turns = 0;
  std::unique_ptr<PolledService> first;
  std::unique_ptr<PolledService> second;
  first = std::make_unique<PolledService>([&] {
    // Yielding from inside a service must not run it again, or the count would be past 1 after the
    // first yield.
    if (++turns == 1) YieldToHost();
    if (turns < 3) return;
    // On turn 3 the callback ends its own service and the other one, which must then not be called
    // in the same round.
    first.reset();
    second.reset();
    PostMessage(window, WM_USER);
  });
  second = std::make_unique<PolledService>([&] { EXPECT_LT(turns, 3); });

  YieldToHost();
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(GetMessage().value().message, WM_USER);
  EXPECT_THAT(Pump(), IsEmpty());
  EXPECT_EQ(turns, 3);
}

}  // namespace
}  // namespace platform
