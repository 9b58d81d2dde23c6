// The sound of an AVI or WAVE file, as the host's samples. For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/codec/stream_decoder.h"
#include "platform/host/sample_output.h"

namespace platform {

class SoundDecoder {
 public:
  /// Null when the file has no sound that can be decoded.
  static std::unique_ptr<SoundDecoder> Open(std::string_view path, Container container);

  /// Appends the next stretch of sound. False once that was the last: at the end of the file, or
  /// where the sound is damaged.
  bool Read(Samples& samples);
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
  /// A null frame takes out what the resampler has held back.
  bool Resample(const AVFrame* frame, Samples& samples);

  std::unique_ptr<StreamDecoder> mStream;
  CodecPtr<SwrContext> mResampler;
  Format mFormat;
  bool mEnded = false;
};

}  // namespace platform
