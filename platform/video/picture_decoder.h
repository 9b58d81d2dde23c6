// The pictures of an AVI file, by frame number. For use inside the platform layer only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/stream_decoder.h"
#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

/// Each picture belongs to the frame that its own time names. A frame without a picture of its own
/// shows the one before it.
///
/// A picture's best-effort time, less the origin, is its frame. The origin is the decoder's delay:
/// the first picture's time less the place of the first packet with data, where frame 0 gives a
/// picture; otherwise the number of pictures that the decoder says it holds back. Where the first
/// chunk is followed by empty ones, the run is time before the pictures, so far as it is longer
/// than the delay; but where the encoder packs two MPEG-4 pictures into one chunk, the run is its
/// delay, and a file that starts late as well shows its pictures early.
///
/// The way to a frame starts where whole pictures are known to come out by then: at a frame that
/// the file marks as a key frame, at the packet of a key picture decoded before, or at the start. A
/// picture is whole when the decoder calls it a key picture, or, once it has flagged one as corrupt
/// since the start (as a decoder does that follows its own recovery), when it flags it no longer. A
/// start that gives no whole picture by the frame is followed by the one before it. Once a marked
/// key frame gives no whole picture before a later mark, or its own picture is neither a key
/// picture nor flagged as corrupt, the file's marks count no more. A start that breaks off at
/// damage proves nothing of the marks.
class PictureDecoder {
 public:
  /// Null unless the file is AVI with at least one frame, in a coding that is known.
  static std::unique_ptr<PictureDecoder> Open(std::string_view path);

  Rect Bounds() const { return Rect::At({}, mSize); }
  int32_t FrameCount() const { return mFrameCount; }
  /// How many frames pass in `ms` milliseconds, rounded down.
  int64_t FramesIn(uint32_t ms) const;
  /// The milliseconds from the start of the movie to a frame.
  int64_t TimeOf(int32_t frame) const;

  /// Makes a frame the current one. False where no whole picture can be shown for it: where the
  /// file is cut or damaged between the last whole picture before the frame and the frame itself.
  /// After the damage, the decoding goes on as from a fresh start, from the first marked key frame
  /// after it or from the packet after it, so the frames from the first whole picture on are shown
  /// again, with an index or without.
  bool Decode(int32_t frame);
  /// Stretches a part of the current frame to `destination`.
  void Draw(DcHandle dc, const Rect& destination, const Rect& source);

 private:
  explicit PictureDecoder(std::unique_ptr<StreamDecoder> stream);

  bool IsPlayable() const;
  /// The latest start before the frame that is known to give whole pictures there, or not known
  /// not to.
  int64_t StartFor(int64_t frame) const;
  /// Notes that the current start gave no whole picture by the frame, or `broke` off before it
  /// did, and finds the next to try.
  int64_t EarlierStart(int64_t frame, bool broke);
  /// Forgets every picture and goes to a start.
  void StartFrom(int64_t start);
  /// Decodes until every picture up to the frame has come out. False where the file breaks off.
  bool DecodeUpTo(int32_t frame);
  void Take(AVFrame& picture, int32_t frame);
  bool IsWhole(const AVFrame& picture);
  int64_t PlaceOf(const AVFrame& picture, bool whole);
  /// The origin that the first whole picture after a start at frame 0 gives, at its time.
  int64_t OriginFromStart(int64_t time) const;
  /// Notes what a whole picture, the first since the start or not, tells of where whole pictures
  /// can start.
  void Learn(const AVFrame& picture, int64_t place, bool first);
  /// Makes the pictures that have come out up to a frame the current one.
  void TakeAhead(int32_t frame);
  void ConvertPicture();
  /// Sets the fresh scaler up for the matrix and range that the picture declares.
  void DeclareColour(const AVFrame& picture);
  int32_t PaddedWidth() const;

  std::unique_ptr<StreamDecoder> mStream;
  Size mSize;
  int32_t mFrameCount = 0;
  /// So many frames in so many seconds.
  int32_t mRateFrames = 0;
  int32_t mRateSeconds = 0;
  /// The last frame with a picture of its own, where the file has an index to say so.
  std::optional<int64_t> mLastPicture;
  std::optional<int64_t> mOrigin;

  /// Each start that has been tried or learned, with the first frame from which it gives whole
  /// pictures; for one that failed, a frame before which it gives none.
  std::map<int64_t, int64_t> mStarts;
  /// The places of the packets found damaged or cut.
  std::set<int64_t> mDamage;
  bool mMarksCount = true;
  /// The most frames that a marked key frame took to give a whole picture.
  int64_t mSlowestStart = 0;
  bool mTellsKeys = false;  ///< The decoder has given out a picture that it calls no key picture.

  int32_t mCurrent = -1;     ///< The frame last asked for.
  int64_t mShown = -1;       ///< The frame of the current picture; -1 when there is none.
  int64_t mLastPacket = -1;  ///< The latest frame whose packet has been read.
  int64_t mLatestOut = -1;   ///< The latest frame of a picture that came out, whole or not.
  int64_t mStartedAt = 0;    ///< Where the decoding went from.
  bool mAwaitingWhole = false;
  bool mFlagged = false;      ///< The decoder has flagged a picture as corrupt since the start.
  bool mStartDenied = false;  ///< The start's own picture shows that it is no key frame.
  std::optional<int64_t> mDamagedAt;
  /// Pictures that have come out for later frames, in order, each with its frame as its pts.
  std::deque<CodecPtr<AVFrame>> mAhead;
  CodecPtr<AVFrame> mPicture;  ///< Empty once it has been converted.
  CodecPtr<SwsContext> mScaler;
  /// The size, pixel format, matrix and range that the scaler was set up for.
  std::array<int, 5> mScaledFrom{};
  std::vector<uint8_t> mPixels;  ///< XRGB, top row first.
};

}  // namespace platform
