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

  /// For a play from `time` that ends at `end`: nothing beyond it is heard.
  void Start(int64_t time, int64_t end);
  /// Keeps the host supplied for a while beyond `time`. Sound from `keepFrom` on stays at hand, so
  /// that starting there again is quick.
  void Feed(int64_t time, int64_t keepFrom);
  /// Once the pictures have reached the end, at `time`: gives the host what it has not had yet up
  /// to the end, however late, and answers whether the host has handed all of it to the device, or
  /// whether there is no sound to hear. Answers true too once the device has had some seconds more
  /// than it could need.
  bool PlayOut(int64_t time);
  /// Silences the track at once.
  void Stop();

 private:
  int64_t DecodedEnd() const { return mFirst + std::ssize(mSamples); }
  void DropBefore(int64_t position);
  /// Gives the host what it has room for of the sound up to `wanted`, decoding as needed.
  void Queue(int64_t wanted, int64_t keepFrom);

  static inline SoundTrack* sHeard = nullptr;

  std::unique_ptr<SoundDecoder> mDecoder;
  Samples mSamples;
  // Positions count samples from the start of the movie.
  int64_t mFirst = 0;  ///< Of mSamples.
  int64_t mFed = 0;    ///< Up to where the host has been given the sound.
  int64_t mEnd = 0;    ///< Of the play.
};

}  // namespace platform
