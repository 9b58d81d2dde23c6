/*
 * Measures a duration by comparing the clock with a start time on each idle call. Play notes the
 * start, Unpause moves it on by the length of the pause, and Idle ends the run once enough time
 * has passed. Playing and paused are independent states, and every way to end a run goes through
 * End.
 */
#include "framework/media/timer.h"

#include "framework/base/debug_output.h"
#include "framework/base/util.h"
#include "framework/media/playback_action.h"
#include "framework/runtime/description/object_desc.h"
#include "framework/runtime/scene.h"

void ZRTimer::Play() {
  if (GetState(kPlaying)) return;
  mStartTime = TUtil::GetTime();
  // A pause set before the run must not count from its own start. Paused at 100, played at 500 and
  // unpaused at 800, the start becomes 500 + 300 = 800, with the whole duration still ahead.
  if (GetState(kPaused)) mPauseTime = mStartTime;
  SetState(kPlaying);
  SetFlag(k_WantsIdle);
  DoScript(kNamePlay);
}

void ZRTimer::Pause() {
  if (GetState(kPaused)) return;
  mPauseTime = TUtil::GetTime();
  SetState(kPaused);
  DoScript(kNamePause);
}

void ZRTimer::Unpause() {
  if (!GetState(kPaused)) return;
  // Started at 1000, paused at 1400 and unpaused at 2000, the start becomes 1600, so 400 ms still
  // count as elapsed.
  if (GetState(kPlaying)) mStartTime += TUtil::GetTime() - mPauseTime;
  ClearState(kPaused);
  DoScript(kNameUnpause);
}

void ZRTimer::Idle() {
  if (!GetState(kPlaying) || GetState(kPaused)) return;
  // Unsigned arithmetic keeps this right when the clock wraps.
  if (TUtil::GetTime() - mStartTime > static_cast<uint32_t>(mDuration)) Done();
}

bool ZRTimer::DoAction(const TSharedName& action, const TActionParam* param) {
  if (DoPlaybackAction(*this, action)) return true;
  if (!action.Is("set duration")) return TMedium::DoAction(action, param);
  const std::optional<int32_t> duration = GetLongParam(param);
  if (duration) SetDuration(*duration);
  // An action without a parameter fails and keeps the old duration; an empty parameter reads as 0
  // and sets that.
  return duration.has_value();
}

ZRExemplar* ZRTimer::CreateCopy(const TObjectDesc& desc, TScene* owner) {
  if (!MakesType(desc)) return nullptr;
  if (!desc.HasParams({Param::kParam_long, Param::kParam_string})) {
    TError::OutputWindow("ZRTimer::CreateCopy didn't get any Parameters");
    return TryMake<ZRTimer>().release();
  }
  const TScene::Pin pin(owner);
  return TryMake<ZRTimer>(desc.GetLong(0), ZRFlags::GetFlag(desc.GetString(1)), owner).release();
}

bool ZRTimer::MakesType(const TObjectDesc& desc) const { return desc.GetRuntimeId() == kDescType; }

// The state is cleared before the script runs, so the script may call Play again, and a second End
// does nothing. kPaused is left alone.
void ZRTimer::End(const TSharedName& reason) {
  if (!GetState(kPlaying)) return;
  ClearState(kPlaying);
  ClearFlag(k_WantsIdle);
  DoScript(reason);
}
