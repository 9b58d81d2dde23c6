// The pixels of a window, or of several put together. For use inside the platform layer only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/surface.h"
#include "platform/host/host.h"

namespace platform {

class PixelBlock {
 public:
  PixelBlock() = default;
  /// All black.
  explicit PixelBlock(Size size)
      : mSize(size), mPixels(static_cast<size_t>(size.width) * size.height) {}

  Rect Area() const { return Rect::At({}, mSize); }
  Pixel& At(Point point) { return mPixels[Index(point)]; }

  /// `area` lies inside the block and is not empty.
  PixelView View(const Rect& area) const {
    return {&mPixels[Index({area.left, area.top})], {area.Width(), area.Height()}, mSize.width};
  }

  /// For drawing on all of the block, with a device context's (0, 0) at `origin`.
  Surface::View DrawingView(Point origin = {}) {
    return {mPixels.data(), mSize, mSize.width, origin, {Area()}};
  }

  /// Lays another block over this one with its corner at `at`, within `clip`.
  void Copy(const PixelBlock& source, Point at, const Rect& clip) {
    const Rect area = Rect::At(at, source.mSize).Intersection(clip).Intersection(Area());
    for (int32_t y = area.top; y < area.bottom; ++y) {
      std::copy_n(&source.mPixels[source.Index({area.left - at.x, y - at.y})], area.Width(),
                  &At({area.left, y}));
    }
  }
  void Copy(const PixelBlock& source, Point at) { Copy(source, at, Area()); }

 private:
  size_t Index(Point point) const { return static_cast<size_t>(point.y) * mSize.width + point.x; }

  Size mSize;
  std::vector<Pixel> mPixels;
};

}  // namespace platform
