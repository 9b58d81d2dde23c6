// The pixels behind a device context, for the length of one call. For use inside the platform
// layer only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/color.h"
#include "platform/graphics/surface.h"

namespace platform {

/// A mask spends a byte on each pixel, all ones for white, so that its rows combine like any other.
using MaskPixel = uint8_t;

inline constexpr MaskPixel kMaskWhite = 0xFF;
inline constexpr MaskPixel kMaskBlack = 0;

/// White for the lighter half of all colours.
constexpr MaskPixel ToMaskPixel(Pixel pixel) {
  const uint32_t sum = (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
  return sum > 3 * 255 / 2 ? kMaskWhite : kMaskBlack;
}

constexpr Pixel ToPixel(MaskPixel pixel) { return pixel == kMaskWhite ? kPixelColorBits : 0; }
constexpr Pixel ToPixel(Pixel pixel) { return pixel; }

template <typename PixelType>
struct Plane {
  PixelType* pixels = nullptr;
  ptrdiff_t stride = 0;

  PixelType* At(int32_t x, int32_t y) const { return pixels + y * stride + x; }

  static PixelType Nearest(Pixel color) {
    if constexpr (std::is_same_v<PixelType, MaskPixel>) {
      return ToMaskPixel(color);
    } else {
      return color;
    }
  }
};

using AnyPlane = std::variant<Plane<Pixel>, Plane<MaskPixel>>;

/// Callers' coordinates are confined to this distance from the origin. It is far outside any
/// bitmap, and leaves room to add and multiply them.
inline constexpr int32_t kMaxCoordinate = 1 << 17;

constexpr int32_t Confine(int64_t coordinate) {
  return static_cast<int32_t>(std::clamp<int64_t>(coordinate, -kMaxCoordinate, kMaxCoordinate));
}

constexpr Point Confine(Point point) { return {Confine(point.x), Confine(point.y)}; }

constexpr Rect Confine(const Rect& rect) {
  return {Confine(rect.left), Confine(rect.top), Confine(rect.right), Confine(rect.bottom)};
}

/// Every coordinate here is the device context's.
class Raster {
 public:
  Raster(AnyPlane plane, Size size);
  explicit Raster(std::shared_ptr<Surface> surface);

  /// Where the plane's pixels lie; its first one is at the top-left corner.
  const Rect& Bounds() const { return mBounds; }
  const AnyPlane& Pixels() const { return mPlane; }

  template <typename PixelType>
  PixelType* At(const Plane<PixelType>& plane, int32_t x, int32_t y) const {
    return plane.At(x - mBounds.left, y - mBounds.top);
  }

  bool SharesPixelsWith(const Raster& other) const;

  /// Calls `draw(part)` for each part of `area` that may be drawn on, and has those parts shown.
  template <typename Draw>
  void DrawIn(const Rect& area, Draw draw) const {
    Rect drawn;
    for (const Rect& clip : mClip) {
      const Rect part = area.Intersection(clip);
      if (part.IsEmpty()) continue;
      draw(part);
      drawn = drawn.Union(part);
    }
    if (mSurface && !drawn.IsEmpty()) mSurface->Drawn(drawn.Moved(-mBounds.left, -mBounds.top));
  }

  void Fill(const Rect& area, Pixel color) const;

 private:
  AnyPlane mPlane;
  Rect mBounds;
  std::vector<Rect> mClip;
  std::shared_ptr<Surface> mSurface;
};

}  // namespace platform
