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

  /// Appends the next stretch of sound, but never past `most` samples in all: the sound ends there.
  /// False once that was the last: at the end of the file, where the sound is damaged, or at
  /// `most`.
  bool Read(Samples& samples, size_t most = std::numeric_limits<size_t>::max());
  void Rewind();

  /// The whole sound, to the real end of its data, from a decoder that has just been opened or
  /// rewound. Nothing when the sound comes to more than `most` samples. The block is sized once:
  /// for samples that take bytes of their own, by the header, which counts the data's bytes; for
  /// others by what the packets say they last, since the lengths in a header leave out what the
  /// decoder adds (its delay, its padding, a last frame filled out) and may be guessed or false.
  /// A sound that is longer or shorter all the same is decoded to its end, and the block is cut to
  /// it where much is left unused. Where the packets say nothing, more than `most`, or more than
  /// the file's bytes could hold, the sound is counted first, a piece at a time.
  std::optional<Samples> ReadWhole(size_t most);

 private:
  /// What the resampler was set up for.
  struct Format {
    int32_t encoding = 0;
    int32_t channels = 0;
    uint64_t speakers = 0;  ///< A mask of them, one for each channel.
    int32_t rate = 0;

    bool operator==(const Format&) const = default;
  };

  explicit SoundDecoder(std::unique_ptr<StreamDecoder> stream) : mStream(std::move(stream)) {}

  /// How many samples the whole sound comes to, or more than `most`, as ReadWhole says. Nothing
  /// when the file or a packet does not say, or when that is more than the file's bytes could hold.
  /// May rewind.
  std::optional<int64_t> Length(size_t most);
  /// How many samples are left, or `most` + 1 where there are more; by decoding them, but
  /// holding no more than a piece of them at a time. Rewinds.
  size_t Count(size_t most);

  /// Where the samples that come out go.
  struct Output {
    Samples& samples;
    size_t most = 0;            ///< In all, those counted included.
    size_t* counted = nullptr;  ///< When given, samples are counted here and then dropped.
  };

  /// Read, into `output`.
  bool Decode(Output& output);
  bool Prepare(const AVFrame& frame);
  /// A null frame takes out what the resampler has held back. False once the output is full.
  bool Resample(const AVFrame* frame, Output& output);
  /// `count` samples from the planes of `input`, or what is held back when that is null.
  bool Convert(const uint8_t* const* input, int count, Output& output);

  std::unique_ptr<StreamDecoder> mStream;
  CodecPtr<SwrContext> mResampler;
  Format mFormat;
  bool mEnded = false;
};

}  // namespace platform
