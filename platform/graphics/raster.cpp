/*
 * Puts the pixels behind a plain plane or a Surface's current view under the device context's
 * coordinates. Fill goes through DrawIn, which cuts the area to the clip; a plain plane's clip is
 * its whole bounds.
 */
#include "platform/graphics/raster.h"

#include <utility>

namespace platform {

Raster::Raster(AnyPlane plane, Size size)
    : mPlane(plane), mBounds(Rect::At({}, size)), mClip{mBounds} {}

Raster::Raster(std::shared_ptr<Surface> surface) : mSurface(std::move(surface)) {
  Surface::View view = mSurface->GetView();
  // Bounds and clip stay empty here, so DrawIn finds no part to draw.
  if (view.pixels == nullptr) return;
  mPlane = Plane<Pixel>{view.pixels, view.stride};
  // With an origin of (10, 20), the first pixel lies at (-10, -20).
  mBounds = Rect::At({-view.origin.x, -view.origin.y}, view.size);
  mClip = std::move(view.clip);
  for (Rect& clip : mClip) {
    clip = clip.Intersection(Rect::At({}, view.size)).Moved(mBounds.left, mBounds.top);
  }
}

bool Raster::SharesPixelsWith(const Raster& other) const {
  // Two surfaces may be views of one store, as a window and its child are.
  if (mSurface && other.mSurface) return true;
  const auto first = [](const auto& plane) -> const void* { return plane.pixels; };
  return std::visit(first, mPlane) == std::visit(first, other.mPlane);
}

void Raster::Fill(const Rect& area, Pixel color) const {
  std::visit(
      [&](const auto& plane) {
        const auto value = plane.Nearest(color);
        DrawIn(area, [&](const Rect& part) {
          for (int32_t y = part.top; y < part.bottom; ++y) {
            std::fill_n(At(plane, part.left, y), part.Width(), value);
          }
        });
      },
      mPlane);
}

}  // namespace platform
