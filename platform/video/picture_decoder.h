// The pictures of an AVI file, by frame number. For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/stream_decoder.h"
#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

/// Each picture belongs to the frame that its own time names. A frame without a picture of its own
/// shows the one before it.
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

  /// Makes a frame the current one, decoding from the key frame before it where that is nearer.
  /// False when the file is cut or damaged before its end.
  bool Decode(int32_t frame);
  /// Stretches a part of the current frame to `destination`.
  void Draw(DcHandle dc, const Rect& destination, const Rect& source);

  /// The most decoded pictures that were held at once since the file was opened.
  size_t MostPicturesHeld() const { return mMostHeld; }

 private:
  explicit PictureDecoder(std::unique_ptr<StreamDecoder> stream);

  bool IsPlayable() const;
  /// Forgets every picture and goes to a key frame.
  void StartFrom(int64_t key);
  /// Decodes until every picture up to the frame has come out. False where the file breaks off.
  bool DecodeUpTo(int32_t frame);
  void Take(AVFrame& picture, int32_t frame);
  /// Makes the pictures that have come out up to a frame the current one.
  void TakeAhead(int32_t frame);
  void CountHeld();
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
  /// A picture's time, less this, is its frame. The decoder's delay makes up the difference.
  std::optional<int64_t> mOrigin;

  int32_t mCurrent = -1;      ///< The frame last asked for.
  int64_t mShown = -1;        ///< The frame of the current picture; -1 when there is none.
  int64_t mLastPacket = -1;   ///< The latest frame whose packet has been read.
  int64_t mStartedAt = 0;     ///< The key frame that the decoding went from.
  bool mAwaitingKey = false;  ///< Until the first key picture, what comes out is not whole.
  std::optional<int64_t> mDamagedAt;
  /// Pictures that have come out for later frames, in order, each with its frame as its pts.
  std::deque<CodecPtr<AVFrame>> mAhead;
  CodecPtr<AVFrame> mPicture;  ///< Empty once it has been converted.
  size_t mMostHeld = 0;
  CodecPtr<SwsContext> mScaler;
  /// The colour space and range that the scaler was set up for.
  std::pair<int, int> mColour{-1, -1};
  std::vector<uint8_t> mPixels;  ///< XRGB, top row first.
};

}  // namespace platform
