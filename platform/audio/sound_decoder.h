// The sound of an AVI or WAVE file, as the host's samples. For use inside the platform layer only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/codec/stream_decoder.h"
#include "platform/host/sample_output.h"

namespace platform {

class SoundDecoder {
 public:
  /// Null when the file has no sound that can be decoded.
  static std::unique_ptr<SoundDecoder> Open(std::string_view path, Container container);

  /// How many samples the whole sound comes to, as the file says. Nothing when it does not.
  std::optional<int64_t> Length() const;

  /// Appends the next stretch of sound, but never past `most` samples in all: the sound ends there.
  /// False once that was the last: at the end of the file, where the sound is damaged, or at
  /// `most`.
  bool Read(Samples& samples, size_t most = std::numeric_limits<size_t>::max());
  void Rewind();

 private:
  /// What the resampler was set up for.
  struct Format {
    int32_t encoding = 0;
    int32_t channels = 0;
    int32_t rate = 0;

    bool operator==(const Format&) const = default;
  };

  explicit SoundDecoder(std::unique_ptr<StreamDecoder> stream) : mStream(std::move(stream)) {}

  bool Prepare(const AVFrame& frame);
  /// A null frame takes out what the resampler has held back. False where the samples are full.
  bool Resample(const AVFrame* frame, Samples& samples, size_t most);

  std::unique_ptr<StreamDecoder> mStream;
  CodecPtr<SwrContext> mResampler;
  Format mFormat;
  bool mEnded = false;
};

}  // namespace platform
