/*
 * Stores for each channel the running time at which its sound would end; that time stands still
 * while the channels are paused.
 */
#include "platform/host/silent_output.h"

#include <limits>
#include <utility>

#include "platform/host/host.h"

namespace platform {

void SilentOutput::Play(int32_t channel, std::shared_ptr<const Samples> sound, int32_t repeats) {
  const int64_t samples = std::ssize(*sound) * (int64_t{repeats} + 1);
  const int64_t ms = (samples * 1000 + kSampleRate - 1) / kSampleRate;
  mEndTimes.at(channel) =
      repeats == kForEver ? std::numeric_limits<int64_t>::max() : RunningTime() + ms;
}

void SilentOutput::Stop(int32_t channel) { mEndTimes.at(channel) = 0; }

bool SilentOutput::IsPlaying(int32_t channel) { return RunningTime() < mEndTimes.at(channel); }

void SilentOutput::PauseChannels(bool paused) {
  // Books the time up to now under the old state before the flag changes.
  RunningTime();
  mPaused = paused;
}

int64_t SilentOutput::RunningTime() {
  const uint32_t now = CurrentHost().Now();
  // Unsigned subtraction stays right when the clock wraps.
  const uint32_t passed = now - std::exchange(mLastReading, now);
  if (!mPaused) mRunningTime += passed;
  return mRunningTime;
}

}  // namespace platform
