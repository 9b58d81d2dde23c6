// The sample output of the tests' host: sounds end on time by its clock, and all is written down.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>

#include "platform/host/silent_output.h"

class RecordedSound : public platform::SilentOutput {
 public:
  void Play(int32_t channel, std::shared_ptr<const platform::Samples> sound,
            int32_t repeats) override {
    started.at(channel) = sound;
    SilentOutput::Play(channel, sound, repeats);
  }

  void PauseChannels(bool paused) override {
    SilentOutput::PauseChannels(paused);
    mChannelsPaused = paused;
  }

  bool ChannelsPaused() const { return mChannelsPaused; }

  size_t QueueTrack(std::span<const platform::Sample> samples) override {
    const size_t taken = std::min(samples.size(), trackRoom);
    track.insert(track.end(), samples.begin(), samples.begin() + static_cast<ptrdiff_t>(taken));
    trackRoom -= taken;
    return taken;
  }

  void ClearTrack() override { track.clear(); }

  /// The sound that each channel was last given.
  std::array<std::shared_ptr<const platform::Samples>, platform::kMixChannels> started;
  /// All that has been queued since the track was last cleared.
  platform::Samples track;
  /// How many samples more the track takes; each queued sample uses one up.
  size_t trackRoom = std::numeric_limits<size_t>::max();

 private:
  bool mChannelsPaused = false;
};
