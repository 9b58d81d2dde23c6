/*
 * Drives simulated mouse and keyboard input through the application and checks the events that
 * come out. The fixture plays a spy scene that appends what it hears to a shared list, and the
 * tests compare that list as a whole, so a surplus event fails them too. Input given directly to
 * the host is looked at only after Settle() has let the application handle it. The last test puts
 * filters in front of the events.
 */
#include "framework/runtime/event_handler.h"

#include "framework/base/util.h"
#include "framework/display/graphic.h"
#include "framework/runtime/window.h"
#include "platform/windowing/windows.h"
#include "tests/framework/runtime/stage_props.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Heard {
  TEventType type;
  TPoint info;  ///< The position, or the key and 0.

  bool operator==(const Heard&) const = default;
};

class EventHandlerTest : public AppTest {
 protected:
  EventHandlerTest() { Listen(); }

  // Points scene at a newly played spy scene; needed again after Restart(), before more events are
  // expected in heard.
  void Listen() {
    scene = PlaySpyScene();
    scene->onEvent = [this](const TEvent& event) {
      heard.push_back({event.GetType(), event.GetPoint()});
      return false;
    };
  }

  SpyScene* scene = nullptr;
  std::vector<Heard> heard;
};

TEST(EventTest, PayloadHoldsCornersAndModifiers) {
  TEvent event;
  event.Init(kE_Refresh, -1, 2, -3, 4, 500, kModShift);

  EXPECT_EQ(event.GetInfo().rect(), (TEventInfo::Corners{-1, 2, -3, 4}));
  EXPECT_EQ(event.GetInfo().modifiers(), kModShift);
  EXPECT_TRUE(event.GetState(kModShift));
}

TEST_F(EventHandlerTest, MouseEventsAreInStageCoordinatesOnACentredStage) {
  host.SetDisplay({800, 600}, 16);
  TGraphic::SetFullScreen(true);
  Restart();
  Listen();

  // The stage is centred, so its corner lies at ((800 - 640) / 2, (600 - 480) / 2) = (80, 60), and
  // (90, 65) becomes (10, 5). The right button's click adds no event.
  host.Click({90, 65});
  host.Click({90, 65}, platform::VK_RBUTTON);
  Settle();
  EXPECT_THAT(heard, ElementsAre(Heard{kE_MouseMove, {10, 5}}, Heard{kE_MouseDown, {10, 5}},
                                 Heard{kE_MouseUp, {10, 5}}));
}

TEST_F(EventHandlerTest, AReleaseOutsideTheWindowIsStillHeard) {
  PressMouse({10, 10});
  // The press captures the mouse, which is how a release beyond the window's edge still arrives.
  // The capture must end with it.
  ReleaseMouse({700, 500});

  EXPECT_EQ(heard.back(), (Heard{kE_MouseUp, {700, 500}}));
  EXPECT_FALSE(platform::GetCapture());
}

TEST_F(EventHandlerTest, KeysBecomeEventsAndTheMenuKeyACharacter) {
  host.TypeKey('A', 'a');
  Settle();
  EXPECT_THAT(heard, ElementsAre(Heard{kE_KeyDown, {'A', 0}}, Heard{kE_KeyChar, {'a', 0}},
                                 Heard{kE_KeyUp, {'A', 0}}));

  heard.clear();
  // This key gives a character alone, without a key down or key up around it.
  host.TypeKey(platform::VK_LMENU);
  Settle();
  EXPECT_THAT(heard, ElementsAre(Heard{kE_KeyChar, {121, 0}}));
}

TEST_F(EventHandlerTest, EventsCarryTheTimeAndTheModifiers) {
  uint32_t time = 0;
  bool shifted = false;
  // Each event overwrites the values, so those checked below belong to the last one heard.
  scene->onEvent = [&](const TEvent& event) {
    time = event.GetTime();
    shifted = event.GetState(kModShift);
    return false;
  };
  host.SetTime(777);
  host.PressKey(platform::VK_LSHIFT);
  PressMouse({5, 5});

  EXPECT_EQ(time, 777u);
  EXPECT_TRUE(shifted);
}

TEST_F(EventHandlerTest, ANestedEventLeavesTheOuterOneIntact) {
  // Puts the mouse in place first, so that the press below brings no move of its own.
  MoveMouse({30, 40});
  heard.clear();
  PlaySpyScene()->onEvent = [](const TEvent& event) {
    if (event.GetType() == kE_MouseDown) {
      // SendMessage() handles the key before it returns, in the middle of the mouse event. The
      // first scene therefore hears the key first, and must then still get the mouse event with
      // its own type and position.
      platform::SendMessage(*gStage->GetWindow(), platform::WM_KEYDOWN, 'K');
    }
    return false;
  };
  PressMouse({30, 40});

  EXPECT_THAT(heard, ElementsAre(Heard{kE_KeyDown, {'K', 0}}, Heard{kE_MouseDown, {30, 40}}));
}

TEST_F(EventHandlerTest, SettingTheCursorRaisesAMoveAtTheNextPoll) {
  // Only a request: the known position stays at (0, 0) until the next poll.
  gEventHandler->SetCursorPos({12, 34});
  EXPECT_EQ(gEventHandler->GetCursorPos(), (TPoint{0, 0}));

  Settle();
  EXPECT_THAT(heard, ElementsAre(Heard{kE_MouseMove, {12, 34}}));
}

// Counts key-down messages and, if told to, takes them; other messages pass uncounted.
class KeyFilter : public TEvtFilter {
 public:
  explicit KeyFilter(bool takes) : mTakes(takes) {}

  bool HandleEvent(platform::Message& message) override {
    if (message.message != platform::WM_KEYDOWN) return false;
    ++seen;
    return mTakes;
  }

  int seen = 0;

 private:
  bool mTakes;
};

TEST_F(EventHandlerTest, TheFirstFilterThatTakesAMessageEndsItsWay) {
  KeyFilter watching(false);
  KeyFilter taking(true);
  KeyFilter late(false);
  // The taking filter is added twice, yet the single removal below must be enough to let messages
  // through to the late one.
  for (KeyFilter* filter : {&watching, &taking, &late, &taking}) app->AddEvtFilter(filter);

  host.PressKey('A', 'a');
  Settle();
  EXPECT_EQ(watching.seen, 1);
  EXPECT_EQ(late.seen, 0);
  // The character 'a' is missing as well, not just the key down.
  EXPECT_THAT(heard, IsEmpty());

  app->RemoveEvtFilter(&taking);
  host.PressKey('B');
  Settle();
  EXPECT_EQ(late.seen, 1);
  EXPECT_THAT(heard, ElementsAre(Heard{kE_KeyDown, {'B', 0}}));
}

}  // namespace
