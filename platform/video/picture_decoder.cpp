#include "platform/video/picture_decoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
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
  const bool placeholder = mFrameCount == 0 || mFrameCount > room;
  // Reading the file through also finds the key frames where there is no index to mark them.
  if (placeholder || !mStream->HasIndex()) {
    const int64_t end = mStream->EndTime().value_or(0);
    if (placeholder) mFrameCount = static_cast<int32_t>(std::clamp<int64_t>(end, 0, kMost));
  }
}

std::unique_ptr<PictureDecoder> PictureDecoder::Open(std::string_view path) {
  auto stream = StreamDecoder::Open(path, Container::kAvi, StreamKind::kPictures);
  if (!stream) return nullptr;
  std::unique_ptr<PictureDecoder> decoder(new PictureDecoder(std::move(stream)));
  if (!decoder->IsPlayable()) return nullptr;
  // The first picture sets the origin of the pictures' times, also for those after a seek.
  decoder->Decode(0);
  return decoder;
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
  const int32_t previous = std::exchange(mCurrent, frame);
  // Every picture up to the frame before has come out, so one between the current picture and that
  // frame is the current picture still.
  const bool whole = frame <= mLastPacket && (!mDamagedAt || frame < *mDamagedAt);
  if (frame < previous && mShown >= 0 && frame >= mShown && whole) return true;

  // Where the key frame lies beyond the next packet, the packets up to it need no decoding.
  const int64_t key = mStream->KeyFrameAtOrBefore(frame);
  if (frame < previous || key > mLastPacket + 1) StartFrom(key);
  for (;;) {
    const bool decoded = DecodeUpTo(frame);
    // A key frame's own picture can belong after frames whose packets follow it; then an earlier
    // key frame holds them.
    if (mShown >= 0 || mStartedAt == 0) return decoded;
    StartFrom(mStream->KeyFrameAtOrBefore(mStartedAt - 1));
  }
}

void PictureDecoder::StartFrom(int64_t key) {
  mStream->StartAt(key);
  mAhead.clear();
  av_frame_unref(mPicture.get());
  mShown = -1;
  mLastPacket = key - 1;
  mStartedAt = key;
  mAwaitingKey = key > 0;
  mDamagedAt.reset();
}

bool PictureDecoder::DecodeUpTo(int32_t frame) {
  TakeAhead(frame);
  const auto take = [this, frame](AVFrame& picture) { Take(picture, frame); };
  // Pictures come out in the order in which they are shown, so the first one for a later frame
  // means that the frame has all of its own.
  while (mAhead.empty()) {
    const std::optional<int64_t> next = mStream->NextTime();
    if (!next) {
      // What the decoder held back.
      mStream->DecodeNext(take);
      TakeAhead(frame);
      // A frame without a packet repeats the one before, but only an index can vouch for that at
      // the end of the file.
      return frame <= mLastPacket || (mLastPicture && mLastPacket >= *mLastPicture);
    }
    if (!mStream->DecodeNext(take)) {
      mDamagedAt = *next;
      TakeAhead(frame);
      return frame < *next;
    }
    mLastPacket = std::max(mLastPacket, *next);
  }
  return true;
}

void PictureDecoder::Take(AVFrame& picture, int32_t frame) {
  if (mAwaitingKey) {
    if (picture.key_frame == 0) return;
    mAwaitingKey = false;
  }
  const int64_t time = picture.best_effort_timestamp;
  if (!mOrigin && mStartedAt == 0 && time != AV_NOPTS_VALUE) {
    mOrigin = time - mStream->FirstDecoded().value_or(0);
  }
  CodecPtr<AVFrame> held(av_frame_alloc());
  if (!held) return;
  av_frame_move_ref(held.get(), &picture);
  const int64_t latest = mAhead.empty() ? mShown : mAhead.back()->pts;
  held->pts = time == AV_NOPTS_VALUE ? latest + 1 : time - mOrigin.value_or(0);
  mAhead.push_back(std::move(held));
  CountHeld();
  TakeAhead(frame);
}

void PictureDecoder::TakeAhead(int32_t frame) {
  while (!mAhead.empty() && mAhead.front()->pts <= frame) {
    // The picture it replaces is let go at once, so that a long way to a frame holds no more than
    // the decoder's own delay.
    av_frame_unref(mPicture.get());
    av_frame_move_ref(mPicture.get(), mAhead.front().get());
    mShown = mPicture->pts;
    mAhead.pop_front();
  }
}

void PictureDecoder::CountHeld() {
  const size_t held = mAhead.size() + (mPicture->data[0] != nullptr ? 1 : 0);
  mMostHeld = std::max(mMostHeld, held);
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
  // The colour that the stream declares is set up once for each scaler.
  const std::pair<int, int> colour{picture.colorspace, picture.color_range};
  if (colour != mColour) mScaler.reset();
  mColour = colour;
  SwsContext* const before = mScaler.get();
  mScaler.reset(sws_getCachedContext(
      mScaler.release(), picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
      mSize.width, mSize.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!mScaler) return;
  if (mScaler.get() != before) DeclareColour(picture);

  const int rowBytes = PaddedWidth() * kPixelBytes;
  mPixels.resize(rowBytes * mSize.height);
  const std::array<uint8_t*, 4> planes{mPixels.data()};
  const std::array<int, 4> strides{rowBytes};
  sws_scale(mScaler.get(), picture.data, picture.linesize, 0, picture.height, planes.data(),
            strides.data());
}

// As ffmpeg's own tools do: a matrix that is not declared, or not known, is BT.601, and a range
// that is not declared is the one that the pixel format implies.
void PictureDecoder::DeclareColour(const AVFrame& picture) {
  const AVPixFmtDescriptor* format =
      av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
  constexpr uint64_t kNotLuma = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL;
  if (format == nullptr || (format->flags & kNotLuma) != 0 || format->nb_components < 3) return;

  int* sourceMatrix = nullptr;
  int* destinationMatrix = nullptr;
  int sourceFull = 0;
  int destinationFull = 0;
  int brightness = 0;
  int contrast = 0;
  int saturation = 0;
  if (sws_getColorspaceDetails(mScaler.get(), &sourceMatrix, &sourceFull, &destinationMatrix,
                               &destinationFull, &brightness, &contrast, &saturation) < 0) {
    return;
  }
  const int* matrix = sws_getCoefficients(picture.colorspace);
  if (picture.color_range != AVCOL_RANGE_UNSPECIFIED) {
    sourceFull = picture.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
  }
  sws_setColorspaceDetails(mScaler.get(), matrix, sourceFull, matrix, destinationFull, brightness,
                           contrast, saturation);
}

}  // namespace platform
