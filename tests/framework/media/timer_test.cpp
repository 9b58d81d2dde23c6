/*
 * Drives a one-second ZRTimer with a simulated clock and checks when its "done" script runs. Time
 * moves only through host.Advance, and the timer notices it in the scene's idle pass, which
 * DoneAfter combines.
 */
#include "framework/media/timer.h"

#include "framework/runtime/description/object_desc.h"
#include "framework/runtime/scene.h"
#include "tests/support/app_fixture.h"
#include "tests/support/script_recorder.h"

namespace {

using testing::ElementsAre;

class TimerTest : public AppTest {
 protected:
  TimerTest() {
    scene->Play();
    scripts.Record(timer);
  }

  /// Whether "done" runs in the idle pass after that much more time.
  bool DoneAfter(std::chrono::milliseconds time) {
    scripts.Take();
    host.Advance(time);
    scene->Idle();
    // Any other script recorded in that pass also makes this false.
    return scripts.Take() == std::vector<std::string>{"done"};
  }

  ScriptRecorder scripts;
  TScene* scene = new TScene;
  // Needs the scene, so it must stay declared after it.
  ZRTimer* timer = scene->Create<ZRTimer>(1000, k_NoFlag, scene);
};

TEST_F(TimerTest, FiresOnceJustAfterItsDurationEvenWhenTheClockWraps) {
  // The clock wraps 256 ms into the run. The second Play does not restart it: 600 + 400 ms is
  // exactly the duration and not yet enough, and one more fires.
  host.SetTime(0xFFFFFF00);
  timer->Play();
  EXPECT_FALSE(DoneAfter(600ms));
  timer->Play();
  EXPECT_FALSE(DoneAfter(400ms));
  EXPECT_TRUE(DoneAfter(1ms));
  EXPECT_FALSE(DoneAfter(2000ms));
}

TEST_F(TimerTest, PausedTimeDoesNotCount) {
  // A pause made before Play still holds the timer. Afterwards 400 + 600 + 1 ms count, without the
  // 300 between.
  timer->Pause();
  host.Advance(50ms);
  timer->Play();
  EXPECT_FALSE(DoneAfter(5000ms));
  timer->Unpause();
  host.Advance(400ms);
  timer->Pause();
  host.Advance(300ms);
  timer->Unpause();
  EXPECT_FALSE(DoneAfter(600ms));
  EXPECT_TRUE(DoneAfter(1ms));
}

TEST_F(TimerTest, StopRunsDoneAndKillDoesNot) {
  for (const char* action : {"play", "stop", "stop", "play", "kill", "kill"})
    timer->DoAction(action);
  EXPECT_THAT(scripts.Take(), ElementsAre("play", "done", "play", "kill"));
  EXPECT_FALSE(DoneAfter(2000ms));
}

TEST_F(TimerTest, ANewDurationHoldsForTheRunUnderWay) {
  timer->Play();
  EXPECT_FALSE(timer->DoAction("set duration"));
  EXPECT_FALSE(DoneAfter(600ms));
  const TActionParam duration(500);
  timer->DoAction("set duration", &duration);
  // 600 ms have already passed, more than the new 500.
  EXPECT_TRUE(DoneAfter(0ms));
}

TEST_F(TimerTest, IsMadeFromADescription) {
  TObjectDesc desc("timr");
  desc.AddParams("2000, k_Autoplay");
  auto& copy = dynamic_cast<ZRTimer&>(*timer->CreateCopy(desc, scene));
  EXPECT_EQ(copy.GetDuration(), 2000);
  EXPECT_EQ(copy.GetFlags(), k_Autoplay);
  EXPECT_EQ(copy.GetOwner(), scene);
}

}  // namespace
