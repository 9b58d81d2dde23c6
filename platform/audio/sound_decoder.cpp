#include "platform/audio/sound_decoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// Outside these, a small file could ask for a resampler or an output of any size.
constexpr int32_t kLowestRate = 100;
constexpr int32_t kHighestRate = 768'000;
constexpr int64_t kLongestFrameSeconds = 600;

AVChannelLayout UsualLayout(int32_t channels) {
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channels);
  return layout;
}

}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::Open(std::string_view path, Container container) {
  std::unique_ptr<StreamDecoder> stream = StreamDecoder::Open(path, container, StreamKind::kSound);
  return std::unique_ptr<SoundDecoder>(stream ? new SoundDecoder(std::move(stream)) : nullptr);
}

std::optional<int64_t> SoundDecoder::Length() const {
  const AVStream& stream = mStream->Stream();
  if (stream.duration == AV_NOPTS_VALUE || stream.duration < 0) return std::nullopt;
  return av_rescale_q_rnd(stream.duration, stream.time_base, {1, kSampleRate}, AV_ROUND_UP);
}

bool SoundDecoder::Read(Samples& samples, size_t most) {
  if (mEnded) return false;
  bool converted = true;
  const bool decoded = mStream->DecodeNext([&](const AVFrame& frame) {
    converted = converted && Prepare(frame) && Resample(&frame, samples, most);
  });
  mEnded = !decoded || !converted;
  if (mEnded && mResampler) Resample(nullptr, samples, most);
  return !mEnded;
}

void SoundDecoder::Rewind() {
  mStream->Rewind();
  mResampler.reset();
  mEnded = false;
}

bool SoundDecoder::Prepare(const AVFrame& frame) {
  const Format format{frame.format, frame.ch_layout.nb_channels, frame.sample_rate};
  if (format.rate < kLowestRate || format.rate > kHighestRate) return false;
  if (frame.nb_samples > format.rate * kLongestFrameSeconds) return false;
  if (mResampler && format == mFormat) return true;

  mFormat = format;
  AVChannelLayout from = UsualLayout(format.channels);
  AVChannelLayout to = UsualLayout(2);
  SwrContext* resampler = nullptr;
  swr_alloc_set_opts2(&resampler, &to, AV_SAMPLE_FMT_S16, kSampleRate, &from,
                      static_cast<AVSampleFormat>(format.encoding), format.rate, 0, nullptr);
  mResampler.reset(resampler);
  if (!mResampler) return false;

  // Left to itself, the resampler would make a mono sound quieter as it spreads it.
  constexpr std::array kToBothSides{1.0, 1.0};
  if (format.channels == 1) swr_set_matrix(resampler, kToBothSides.data(), 1);
  if (swr_init(resampler) < 0) mResampler.reset();
  return mResampler != nullptr;
}

bool SoundDecoder::Resample(const AVFrame* frame, Samples& samples, size_t most) {
  const size_t before = samples.size();
  if (before >= most) return false;
  const int given = frame != nullptr ? frame->nb_samples : 0;
  const int wanted = swr_get_out_samples(mResampler.get(), given);
  if (wanted <= 0) return wanted == 0;
  // What does not fit stays with the resampler, and is never taken out.
  const auto room = static_cast<int>(std::min(static_cast<size_t>(wanted), most - before));

  samples.resize(before + room);
  auto* output = reinterpret_cast<uint8_t*>(&samples[before]);
  auto* input = frame != nullptr ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
  const int made = swr_convert(mResampler.get(), &output, room, input, given);
  samples.resize(before + std::max(made, 0));
  return made >= 0;
}

}  // namespace platform
