// Access to a memory buffer's pixels for the length of a scope.
#pragma once

#include <cstdint>
#include <span>

#include "framework/display/buffer.h"
#include "framework/display/pixel_area.h"

class TLockedPixels {
 public:
  explicit TLockedPixels(TBuffer& buffer) : mBuffer(buffer) { mBuffer.Lock(); }
  TLockedPixels(const TLockedPixels&) = delete;
  TLockedPixels& operator=(const TLockedPixels&) = delete;
  ~TLockedPixels() { mBuffer.Unlock(); }

  /// Empty when the buffer has no pixels in memory.
  std::span<uint8_t> Bytes() const { return mBuffer.GetSurfaceData(); }
  TPixelArea Area(const TRect& rect) const { return {Bytes(), mBuffer.GetRowBytes(), rect}; }

 private:
  TBuffer& mBuffer;
};
