#include "platform/video/picture_decoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/graphics/bitmap.h"

namespace platform {
namespace {

constexpr int32_t kLongestSide = 4096;
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kPixelBytes = 4;
/// Even a frame without data takes a chunk's name and size.
constexpr int64_t kLeastFrameBytes = 8;

}  // namespace

PictureDecoder::PictureDecoder(std::unique_ptr<StreamDecoder> stream)
    : mStream(std::move(stream)), mPicture(av_frame_alloc()) {
  AVStream& header = mStream->Stream();
  mSize = {header.codecpar->width, header.codecpar->height};
  mFrameCount = static_cast<int32_t>(std::clamp<int64_t>(header.nb_frames, 0, kMost));
  mRateFrames = header.time_base.den;
  mRateSeconds = header.time_base.num;
  const int indexed = avformat_index_get_entries_count(&header);
  if (indexed > 0) mLastPicture = avformat_index_get_entry(&header, indexed - 1)->timestamp;

  // A file written as a stream could not go back to say how long it is, and holds a placeholder.
  const int64_t room = mStream->FileSize().value_or(0) / kLeastFrameBytes;
  if (mFrameCount == 0 || mFrameCount > room) {
    mFrameCount =
        static_cast<int32_t>(std::clamp<int64_t>(mStream->EndTime().value_or(0), 0, kMost));
  }
}

std::unique_ptr<PictureDecoder> PictureDecoder::Open(std::string_view path) {
  auto stream = StreamDecoder::Open(path, Container::kAvi, StreamKind::kPictures);
  if (!stream) return nullptr;
  std::unique_ptr<PictureDecoder> decoder(new PictureDecoder(std::move(stream)));
  return decoder->IsPlayable() ? std::move(decoder) : nullptr;
}

bool PictureDecoder::IsPlayable() const {
  const auto isSide = [](int32_t side) { return side > 0 && side <= kLongestSide; };
  if (!mPicture || !isSide(mSize.width) || !isSide(mSize.height)) return false;
  if (mFrameCount == 0 || mRateFrames <= 0 || mRateSeconds <= 0) return false;
  // The clock must not wrap within one play.
  const int64_t length = TimeOf(mFrameCount);
  return length >= 0 && length <= kMost;
}

int64_t PictureDecoder::FramesIn(uint32_t ms) const {
  return av_rescale_rnd(ms, mRateFrames, int64_t{mRateSeconds} * 1000, AV_ROUND_DOWN);
}

int64_t PictureDecoder::TimeOf(int32_t frame) const {
  return av_rescale(frame, int64_t{mRateSeconds} * 1000, mRateFrames);
}

bool PictureDecoder::Decode(int32_t frame) {
  if (frame < mCurrent) {
    mStream->Rewind();
    mReady.clear();
    mLastTime = -1;
    mDamaged = false;
  }
  mCurrent = frame;

  while (!mDamaged && mLastTime < frame) {
    const std::optional<int64_t> next = mStream->NextTime();
    if (!next) {
      TakeReady(frame);
      // A frame without a packet repeats the one before, but only an index can vouch for that at
      // the end of the file.
      return mLastPicture && mLastTime >= *mLastPicture;
    }
    if (*next > frame) break;
    mLastTime = *next;
    mDamaged = !mStream->DecodeNext([this](AVFrame& picture) {
      // The last pictures can come out together.
      mLastTime = std::max(mLastTime, picture.pts);
      CodecPtr<AVFrame>& ready = mReady.emplace_back(av_frame_alloc());
      if (ready) av_frame_move_ref(ready.get(), &picture);
    });
  }
  TakeReady(frame);
  return !mDamaged;
}

void PictureDecoder::TakeReady(int32_t frame) {
  while (!mReady.empty() && (!mReady.front() || mReady.front()->pts <= frame)) {
    if (mReady.front()) {
      av_frame_unref(mPicture.get());
      av_frame_move_ref(mPicture.get(), mReady.front().get());
    }
    mReady.pop_front();
  }
}

void PictureDecoder::Draw(DcHandle dc, const Rect& destination, const Rect& source) {
  if (mPicture->data[0] != nullptr) {
    ConvertPicture();
    av_frame_unref(mPicture.get());
  }
  BitmapInfoHeader header;
  header.biWidth = PaddedWidth();
  header.biHeight = -mSize.height;
  header.biBitCount = kPixelBytes * 8;
  StretchDIBits(dc, destination, source, mPixels, header);
}

// The scaler writes whole runs of pixels, also at the end of a row.
int32_t PictureDecoder::PaddedWidth() const {
  constexpr int32_t kRun = 32;
  return (mSize.width + kRun - 1) / kRun * kRun;
}

void PictureDecoder::ConvertPicture() {
  const AVFrame& picture = *mPicture;
  mScaler.reset(sws_getCachedContext(
      mScaler.release(), picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
      mSize.width, mSize.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!mScaler) return;

  const int rowBytes = PaddedWidth() * kPixelBytes;
  mPixels.resize(rowBytes * mSize.height);
  const std::array<uint8_t*, 4> planes{mPixels.data()};
  const std::array<int, 4> strides{rowBytes};
  sws_scale(mScaler.get(), picture.data, picture.linesize, 0, picture.height, planes.data(),
            strides.data());
}

}  // namespace platform
