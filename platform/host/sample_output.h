// The part of the host that plays samples: eight channels of whole sounds and one track that is
// fed as it goes, all mixed together. Used from the program's thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

inline constexpr int32_t kSampleRate = 44100;
inline constexpr int32_t kMixChannels = 8;

/// One instant of sound.
struct Sample {
  int16_t left = 0;
  int16_t right = 0;

  bool operator==(const Sample&) const = default;
};

using Samples = std::vector<Sample>;

/// How many samples last `ms` milliseconds.
constexpr int64_t SamplesIn(int64_t ms) { return ms * kSampleRate / 1000; }

/// From 0 for silence to kFull for the samples as they are.
struct Volume {
  static constexpr uint16_t kFull = 0xFFFF;

  uint16_t left = kFull;
  uint16_t right = kFull;

  bool operator==(const Volume&) const = default;
};

/// Channels run from 0 to kMixChannels - 1.
class SampleOutput {
 public:
  static constexpr int32_t kForEver = -1;

  virtual ~SampleOutput() = default;

  /// Replaces what the channel holds. The sound plays once and then `repeats` times more.
  virtual void Play(int32_t channel, std::shared_ptr<const Samples> sound, int32_t repeats) = 0;
  virtual void Stop(int32_t channel) = 0;
  /// True until the channel's sound has ended or is stopped.
  virtual bool IsPlaying(int32_t channel) = 0;
  /// Holds every channel where it is, or lets them go on. The track is not concerned.
  virtual void PauseChannels(bool paused) = 0;

  /// Appends to what the track has still to play as much of `samples` as there is room for, and
  /// answers how many that was. Room is made as the track plays; the caller offers the rest again.
  virtual size_t QueueTrack(std::span<const Sample> samples) = 0;
  virtual void ClearTrack() = 0;
  /// True while some of what was queued has still to be handed to the device. What the device
  /// holds then plays out whatever is done to the track.
  virtual bool IsTrackPlaying() = 0;

  /// Scales the whole mix. No other program's sound is touched.
  virtual void SetVolume(Volume volume) = 0;
  virtual Volume GetVolume() const = 0;
};

}  // namespace platform
