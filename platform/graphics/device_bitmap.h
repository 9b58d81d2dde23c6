// The memory of a device bitmap. For use inside the platform layer only.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/raster.h"

namespace platform {

class DeviceBitmap {
 public:
  enum Format { kColor, kMask };

  /// One without pixels.
  DeviceBitmap() = default;
  /// A black one. Throws std::bad_alloc.
  DeviceBitmap(Size size, Format format);
  DeviceBitmap(const DeviceBitmap&) = default;
  DeviceBitmap(DeviceBitmap&&) = default;
  ~DeviceBitmap();

  Size GetSize() const { return mSize; }
  Format GetFormat() const { return mFormat; }
  Raster GetRaster();

 private:
  /// A mask's rows are padded to whole words too.
  int32_t WordsPerRow() const;

  Size mSize;
  Format mFormat = kColor;
  std::vector<Pixel> mWords;
};

}  // namespace platform
