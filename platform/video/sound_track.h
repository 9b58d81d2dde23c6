// Feeds a movie's sound to the host in step with its pictures. For use inside the platform layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/sound_decoder.h"
#include "platform/host/sample_output.h"

namespace platform {

/// Times are milliseconds from the start of the movie. The host has one track, which goes to the
/// movie that started last. For a movie without sound nothing here does anything.
class SoundTrack {
 public:
  explicit SoundTrack(std::string_view path);
  ~SoundTrack() { Stop(); }

  SoundTrack(const SoundTrack&) = delete;
  SoundTrack& operator=(const SoundTrack&) = delete;

  void Start(int64_t time);
  /// Keeps the host supplied for a while beyond `time`. Sound from `keepFrom` on stays at hand, so
  /// that starting there again is quick.
  void Feed(int64_t time, int64_t keepFrom);
  void Stop();

 private:
  int64_t DecodedEnd() const { return mFirst + std::ssize(mSamples); }
  void DropBefore(int64_t position);

  static inline SoundTrack* sHeard = nullptr;

  std::unique_ptr<SoundDecoder> mDecoder;
  Samples mSamples;
  // Positions count samples from the start of the movie.
  int64_t mFirst = 0;  ///< Of mSamples.
  int64_t mFed = 0;    ///< Up to where the host has been given the sound.
};

}  // namespace platform
