// The pictures of an AVI file, by frame number. For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/codec/stream_decoder.h"
#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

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

  /// Makes a frame the current one. False when the file is cut or damaged before its end.
  bool Decode(int32_t frame);
  /// Stretches a part of the current frame to `destination`.
  void Draw(DcHandle dc, const Rect& destination, const Rect& source);

 private:
  explicit PictureDecoder(std::unique_ptr<StreamDecoder> stream);

  bool IsPlayable() const;
  /// Makes the pictures that have come out up to a frame the current one.
  void TakeReady(int32_t frame);
  void ConvertPicture();
  int32_t PaddedWidth() const;

  std::unique_ptr<StreamDecoder> mStream;
  Size mSize;
  int32_t mFrameCount = 0;
  /// So many frames in so many seconds.
  int32_t mRateFrames = 0;
  int32_t mRateSeconds = 0;
  /// The last frame with a picture of its own, where the file has an index to say so.
  std::optional<int64_t> mLastPicture;

  int32_t mCurrent = -1;   ///< The frame last asked for.
  int64_t mLastTime = -1;  ///< The latest frame that the stream has brought out.
  bool mDamaged = false;
  /// Pictures that have come out ahead of their frame, each with its frame as its pts.
  std::deque<CodecPtr<AVFrame>> mReady;
  CodecPtr<AVFrame> mPicture;  ///< Empty once it has been converted.
  CodecPtr<SwsContext> mScaler;
  std::vector<uint8_t> mPixels;  ///< XRGB, top row first.
};

}  // namespace platform
