// Sample output where there is nothing to hear: sounds take their time by the host's clock.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/sample_output.h"

namespace platform {

class SilentOutput : public SampleOutput {
 public:
  void Play(int32_t channel, std::shared_ptr<const Samples> sound, int32_t repeats) override;
  void Stop(int32_t channel) override;
  bool IsPlaying(int32_t channel) override;
  void PauseChannels(bool paused) override;

  size_t QueueTrack(std::span<const Sample> samples) override { return samples.size(); }
  void ClearTrack() override {}
  /// With nothing to hear, the track is over as soon as it is queued.
  bool IsTrackPlaying() override { return false; }

  void SetVolume(Volume volume) override { mVolume = volume; }
  Volume GetVolume() const override { return mVolume; }

 private:
  /// Milliseconds that have passed with the channels running.
  int64_t RunningTime();

  std::array<int64_t, kMixChannels> mEndTimes{};
  int64_t mRunningTime = 0;
  uint32_t mLastReading = 0;
  bool mPaused = false;
  Volume mVolume;
};

}  // namespace platform
