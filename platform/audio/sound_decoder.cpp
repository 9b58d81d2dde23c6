#include "platform/audio/sound_decoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Outside these, a small file could ask for a resampler or an output of any size.
constexpr int32_t kLowestRate = 100;
constexpr int32_t kHighestRate = 768'000;
constexpr int64_t kLongestFrameSeconds = 600;
/// About twice what the most compact codings of speech pack into a byte, of one channel. A file
/// that claims more samples than its bytes could hold at this rate is not believed.
constexpr int64_t kMostSamplesPerByte = 32;
/// What the resampler may make beyond the length that the packets give.
constexpr size_t kResamplerSlack = SamplesIn(5);
/// A sound's block is cut to its size when more than this part of it is left unused, and more than
/// a quarter of a second: the copy holds the sound twice for a moment.
constexpr size_t kMostUnused = 10;
constexpr size_t kLeastCut = SamplesIn(250);
/// About what the resampler is asked for at a time.
constexpr int32_t kSamplesAtOnce = 8192;

AVChannelLayout UsualLayout(int32_t channels) {
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channels);
  return layout;
}

/// Where the file names a speaker for each of its channels, as a mask of them, those; else the
/// usual ones for so many channels.
AVChannelLayout LayoutOf(const AVFrame& frame) {
  const AVChannelLayout& named = frame.ch_layout;
  if (named.order != AV_CHANNEL_ORDER_NATIVE || av_channel_layout_check(&named) == 0) {
    return UsualLayout(named.nb_channels);
  }
  return named;
}

}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::Open(std::string_view path, Container container) {
  std::unique_ptr<StreamDecoder> stream = StreamDecoder::Open(path, container, StreamKind::kSound);
  return std::unique_ptr<SoundDecoder>(stream ? new SoundDecoder(std::move(stream)) : nullptr);
}

std::optional<int64_t> SoundDecoder::Length(size_t most) {
  AVStream& stream = mStream->Stream();
  const AVRational timeBase = stream.time_base;
  const int32_t rate = stream.codecpar->sample_rate;
  const std::optional<int64_t> bytes = mStream->FileSize();
  if (!bytes || rate <= 0 || timeBase.num <= 0 || timeBase.den <= 0) return std::nullopt;
  // Both answer INT64_MIN where the result would not fit.
  const int64_t held = av_rescale(*bytes, kMostSamplesPerByte * kSampleRate, rate);
  if (held < 0) return std::nullopt;

  std::optional<int64_t> lasting;
  if (av_get_exact_bits_per_sample(stream.codecpar->codec_id) > 0) {
    // Every byte is part of a sample, so the header's length is that of the data as it is.
    if (stream.duration != AV_NOPTS_VALUE && stream.duration >= 0) lasting = stream.duration;
  } else {
    // Only whole blocks count in a packet's length, but a last block that is cut short may still
    // decode as a whole one. Counting the packets rewinds, which leaves the header behind.
    const int64_t block =
        std::max(av_get_audio_frame_duration2(stream.codecpar, stream.codecpar->block_align), 0);
    const int64_t mostInStream =
        av_rescale_q_rnd(static_cast<int64_t>(most), {1, kSampleRate}, timeBase, AV_ROUND_UP);
    if (mostInStream < 0) return std::nullopt;
    lasting = mStream->PacketsLast(mostInStream);
    if (lasting) *lasting += block;
  }
  if (!lasting) return std::nullopt;
  const int64_t length = av_rescale_q_rnd(*lasting, timeBase, {1, kSampleRate}, AV_ROUND_UP);
  if (length < 0 || length > held) return std::nullopt;
  return length;
}

size_t SoundDecoder::Count(size_t most) {
  Samples piece;
  size_t count = 0;
  Output output{piece, most + 1, &count};
  while (Decode(output)) {
  }
  Rewind();
  return count;
}

std::optional<Samples> SoundDecoder::ReadWhole(size_t most) {
  const std::optional<int64_t> told = Length(most);
  // A sound is refused for its length only once it has been decoded.
  const size_t guess = told && *told <= static_cast<int64_t>(most) ? *told : Count(most);
  if (guess > most) return std::nullopt;

  Samples samples;
  samples.reserve(guess + kResamplerSlack);
  while (Read(samples, most + 1)) {
  }
  if (samples.size() > most) return std::nullopt;
  // Copying a block that is nearly full would hold the sound twice, for little.
  const size_t unused = samples.capacity() - samples.size();
  if (unused > kLeastCut && unused > samples.size() / kMostUnused) samples.shrink_to_fit();
  return samples;
}

bool SoundDecoder::Read(Samples& samples, size_t most) {
  Output output{samples, most};
  return Decode(output);
}

bool SoundDecoder::Decode(Output& output) {
  if (mEnded) return false;
  bool converted = true;
  const bool decoded = mStream->DecodeNext([&](const AVFrame& frame) {
    converted = converted && Prepare(frame) && Resample(&frame, output);
  });
  mEnded = !decoded || !converted;
  if (mEnded && mResampler) Resample(nullptr, output);
  return !mEnded;
}

void SoundDecoder::Rewind() {
  mStream->Rewind();
  mResampler.reset();
  mEnded = false;
}

bool SoundDecoder::Prepare(const AVFrame& frame) {
  AVChannelLayout from = LayoutOf(frame);
  const Format format{frame.format, from.nb_channels, from.u.mask, frame.sample_rate};
  if (format.rate < kLowestRate || format.rate > kHighestRate) return false;
  if (frame.nb_samples > format.rate * kLongestFrameSeconds) return false;
  if (mResampler && format == mFormat) return true;

  mFormat = format;
  AVChannelLayout to = UsualLayout(2);
  SwrContext* resampler = nullptr;
  swr_alloc_set_opts2(&resampler, &to, AV_SAMPLE_FMT_S16, kSampleRate, &from,
                      static_cast<AVSampleFormat>(format.encoding), format.rate, 0, nullptr);
  mResampler.reset(resampler);
  if (!mResampler) return false;

  // Left to itself, the resampler would make a mono sound quieter as it spreads it.
  constexpr std::array kToBothSides{1.0, 1.0};
  const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  if (av_channel_layout_compare(&from, &mono) == 0) {
    swr_set_matrix(resampler, kToBothSides.data(), 1);
  }
  if (swr_init(resampler) < 0) mResampler.reset();
  return mResampler != nullptr;
}

bool SoundDecoder::Resample(const AVFrame* frame, Output& output) {
  if (frame == nullptr) return Convert(nullptr, 0, output);

  // The resampler's own buffers are of the size of what one call makes, which a long frame at a
  // low rate would make hundreds of times larger than the frame. So it is fed a piece at a time.
  const auto format = static_cast<AVSampleFormat>(frame->format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int channels = frame->ch_layout.nb_channels;
  const int step = av_get_bytes_per_sample(format) * (planar ? 1 : channels);
  const auto piece =
      static_cast<int>(std::max<int64_t>(1, int64_t{kSamplesAtOnce} * mFormat.rate / kSampleRate));
  std::vector<const uint8_t*> input(frame->extended_data,
                                    frame->extended_data + (planar ? channels : 1));
  for (int done = 0; done < frame->nb_samples; done += piece) {
    const int count = std::min(piece, frame->nb_samples - done);
    for (size_t plane = 0; plane < input.size(); ++plane) {
      input[plane] = frame->extended_data[plane] + ptrdiff_t{done} * step;
    }
    if (!Convert(input.data(), count, output)) return false;
  }
  return true;
}

bool SoundDecoder::Convert(const uint8_t* const* input, int count, Output& output) {
  Samples& samples = output.samples;
  const size_t before = samples.size();
  const size_t counted = output.counted != nullptr ? *output.counted : 0;
  if (before + counted >= output.most) return false;
  const int wanted = swr_get_out_samples(mResampler.get(), count);
  if (wanted <= 0) return wanted == 0;
  // What does not fit stays with the resampler, and is never taken out.
  const auto room =
      static_cast<int>(std::min(static_cast<size_t>(wanted), output.most - before - counted));

  // Grown by half as much again each time, but never past `most`.
  const size_t needed = before + room;
  if (needed > samples.capacity()) {
    const size_t grown = samples.capacity() + samples.capacity() / 2;
    samples.reserve(std::min(output.most, std::max(needed, grown)));
  }
  samples.resize(needed);
  auto* out = reinterpret_cast<uint8_t*>(&samples[before]);
  const int made =
      swr_convert(mResampler.get(), &out, room, const_cast<const uint8_t**>(input), count);
  if (output.counted != nullptr) {
    *output.counted += std::max(made, 0);
    samples.resize(before);
  } else {
    samples.resize(before + std::max(made, 0));
  }
  return made >= 0;
}

}  // namespace platform
