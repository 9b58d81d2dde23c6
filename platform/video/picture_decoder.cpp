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
  const int indexed = mStream->HasIndex() ? avformat_index_get_entries_count(&header) : 0;
  if (indexed > 0) mLastPicture = avformat_index_get_entry(&header, indexed - 1)->timestamp;

  // A file written as a stream could not go back to say how long it is, and holds a placeholder.
  // Only then is it read through.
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

  // Going on costs no more than a start that lies no further than the next packet.
  int64_t start = StartFor(frame);
  if (frame < previous || start > mLastPacket + 1) StartFrom(start);
  // Each start once: what a damaged file shows of its starts need not agree from one try to the
  // next.
  std::set<int64_t> tried{mStartedAt};
  for (;;) {
    const bool decoded = DecodeUpTo(frame);
    if (decoded && mShown < 0 && mStartedAt == 0 && !mAhead.empty()) {
      // A frame before the first picture shows that picture, as the movie's first sight.
      TakeAhead(static_cast<int32_t>(mAhead.front()->pts));
    }
    if (decoded && (mShown >= 0 || mStartedAt == 0)) return true;
    // The file ends before the frame, and no start changes that.
    if (!decoded && !mDamagedAt && !mAwaitingWhole) return false;
    // A start that gave no whole picture, or broke off before it gave one, leaves those before it
    // to try; damage after a whole picture leaves the starts after the damage.
    const bool failedStart = decoded || mAwaitingWhole;
    start = failedStart ? EarlierStart(frame, !decoded) : StartFor(frame);
    if (failedStart ? start >= mStartedAt : start <= mStartedAt || start > frame) return false;
    if (!tried.insert(start).second) return false;
    StartFrom(start);
  }
}

int64_t PictureDecoder::StartFor(int64_t frame) const {
  const auto damage = mDamage.upper_bound(frame);
  const int64_t after = damage == mDamage.begin() ? 0 : *std::prev(damage) + 1;
  int64_t best = after;
  for (auto known = mStarts.upper_bound(frame); known != mStarts.begin();) {
    --known;
    if (known->first < after) break;
    if (known->second <= frame) {
      best = known->first;
      break;
    }
  }
  if (!mMarksCount) return best;
  for (int64_t mark = mStream->KeyFrameAtOrBefore(frame); mark > best;
       mark = mStream->KeyFrameAtOrBefore(mark - 1)) {
    // One not tried yet is taken to need as long as the slowest that has been.
    const auto tried = mStarts.find(mark);
    if ((tried == mStarts.end() ? mark + mSlowestStart : tried->second) <= frame) return mark;
  }
  return best;
}

int64_t PictureDecoder::EarlierStart(int64_t frame, bool broke) {
  if (mAwaitingWhole) {
    int64_t& from = mStarts.try_emplace(mStartedAt, frame + 1).first->second;
    from = std::max(from, frame + 1);
  }
  // A key frame that gives no whole picture before the next one is no key frame. One that breaks
  // off may be a damaged key frame.
  const bool marked = mStream->KeyFrameAtOrBefore(mStartedAt) == mStartedAt;
  const bool later = mStream->KeyFrameAtOrBefore(frame) > mStartedAt;
  if (marked && (mStartDenied || (later && !broke))) {
    mMarksCount = false;
  }
  return StartFor(frame);
}

void PictureDecoder::StartFrom(int64_t start) {
  mStream->StartAt(start);
  mAhead.clear();
  av_frame_unref(mPicture.get());
  mShown = -1;
  mLastPacket = start - 1;
  mLatestOut = -1;
  mStartedAt = start;
  mAwaitingWhole = start > 0;
  mFlagged = false;
  mStartDenied = false;
  mDamagedAt.reset();
}

bool PictureDecoder::DecodeUpTo(int32_t frame) {
  TakeAhead(frame);
  const auto take = [this, frame](AVFrame& picture) { Take(picture, frame); };
  // Pictures come out in the order in which they are shown, so the first one for a later frame
  // means that the frame has all of its own.
  while (mAhead.empty() && mLatestOut <= frame) {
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
      // Before the first whole picture, it is the start that is wrong.
      if (!mAwaitingWhole) mDamage.insert(*next);
      TakeAhead(frame);
      return frame < *next;
    }
    mLastPacket = std::max(mLastPacket, *next);
  }
  return true;
}

void PictureDecoder::Take(AVFrame& picture, int32_t frame) {
  const bool first = mAwaitingWhole;
  const bool whole = IsWhole(picture);
  // The picture of a marked key frame's own packet that is no key picture, and not flagged for
  // what it lacks, shows that the mark is false.
  const bool own = picture.reordered_opaque == mStartedAt;
  const bool plain = !mFlagged && picture.decode_error_flags == 0;
  if (first && !whole && own && picture.key_frame == 0 && plain) mStartDenied = true;
  const int64_t place = PlaceOf(picture, whole);
  mLatestOut = std::max(mLatestOut, place);
  if (!whole) return;
  Learn(picture, place, first);

  CodecPtr<AVFrame> held(av_frame_alloc());
  if (!held) return;
  av_frame_move_ref(held.get(), &picture);
  held->pts = place;
  mAhead.push_back(std::move(held));
  TakeAhead(frame);
}

bool PictureDecoder::IsWhole(const AVFrame& picture) {
  // Corrupt is what a decoder that follows its recovery calls a picture until it has recovered;
  // the errors that it has concealed are only this picture's, and tell nothing of recovery.
  const bool corrupt = (picture.flags & AV_FRAME_FLAG_CORRUPT) != 0;
  mFlagged = mFlagged || corrupt;
  if (!mAwaitingWhole) return true;
  // A decoder that never flags what it cannot vouch for is trusted only with a key picture.
  if (corrupt || (picture.key_frame == 0 && !mFlagged)) return false;
  mAwaitingWhole = false;
  return true;
}

// A muxer writes the first packet at the start of the file, whatever its time, and leaves empty
// the places up to the next packet's. Such a run is time before the pictures, which their own
// times include already, and the first picture comes out later than the decoder's delay by as
// much. So the delay is the lateness less the run, and the run takes as much off the origin. Only
// where pictures are packed two to a chunk is the run the encoder's delay.
int64_t PictureDecoder::OriginFromStart(int64_t time) const {
  const int64_t first = mStream->FirstDecoded().value_or(0);
  const int64_t lateness = time - first;
  const std::optional<int64_t> second = mStream->SecondDecoded();
  if (mStream->PacksPictures() || !second) return lateness;
  const int64_t run = std::max<int64_t>(*second - first - 1, 0);
  return std::max<int64_t>(lateness - 2 * run, 0);
}

int64_t PictureDecoder::PlaceOf(const AVFrame& picture, bool whole) {
  const int64_t time = picture.best_effort_timestamp;
  if (time == AV_NOPTS_VALUE) {
    const int64_t latest = mAhead.empty() ? mShown : mAhead.back()->pts;
    return std::max(latest, mLatestOut) + 1;
  }
  // What the decoder says of its delay is sure only once it has given out a whole picture.
  if (!mOrigin && whole) {
    mOrigin = mStartedAt == 0 ? OriginFromStart(time) : mStream->Delay();
  }
  return time - mOrigin.value_or(mStream->Delay());
}

void PictureDecoder::Learn(const AVFrame& picture, int64_t place, bool first) {
  const auto earliest = [this](int64_t start, int64_t from) {
    int64_t& known = mStarts.try_emplace(start, from).first->second;
    known = std::min(known, from);
  };
  if (first) {
    earliest(mStartedAt, place);
    if (mStream->KeyFrameAtOrBefore(mStartedAt) == mStartedAt) {
      mSlowestStart = std::max(mSlowestStart, place - mStartedAt);
    }
  }
  // Some decoders call every picture a key picture. One that has called one not can be believed,
  // and its key picture starts whole pictures from its own packet on.
  mTellsKeys = mTellsKeys || picture.key_frame == 0;
  if (mTellsKeys && picture.key_frame != 0) earliest(picture.reordered_opaque, place);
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
  // A stream may change its pictures' size or format, and with them the matrix and range that
  // they declare. The scaler is set up again for each change.
  const std::array<int, 5> source{picture.width, picture.height, picture.format, picture.colorspace,
                                  picture.color_range};
  if (!mScaler || source != mScaledFrom) {
    mScaledFrom = source;
    mScaler.reset(sws_getContext(
        picture.width, picture.height, static_cast<AVPixelFormat>(picture.format), mSize.width,
        mSize.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!mScaler) return;
    DeclareColour(picture);
  }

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
