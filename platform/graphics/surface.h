// How windows and the screen get device contexts. For use inside the platform layer only.
//
// Whoever owns pixels describes them as a Surface. A device context made on one asks for its view
// afresh in every call, so the window behind it may move, change its size or go away in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/color.h"
#include "platform/handle.h"

namespace platform {

class Surface {
 public:
  /// Borrowed pixels, top row first. The default view has none: drawing succeeds and does nothing.
  struct View {
    Pixel* pixels = nullptr;
    Size size;
    /// From one row to the next, in pixels.
    ptrdiff_t stride = 0;
    /// Where the device context's (0, 0) lies among the pixels.
    Point origin;
    /// The pixels that may be drawn on, as rectangles that do not overlap. They count from the
    /// first pixel, not from the origin, and may reach beyond `size`. Copies read unclipped.
    std::vector<Rect> clip;
  };

  virtual ~Surface() = default;

  virtual View GetView() = 0;

  /// Follows every call that drew. `area` counts from the first pixel and lies inside the view.
  virtual void Drawn(const Rect& area) = 0;

  /// Of the display that the surface is shown on. One of 8 bits or fewer has a system palette.
  virtual Size DisplaySize() const = 0;
  virtual int32_t DisplayBitsPerPixel() const = 0;
};

/// The device context shares the surface until DeleteDC.
DcHandle CreateSurfaceDC(std::shared_ptr<Surface> surface);

/// Puts the system palette, its use and the system colours as a new display has them.
void ResetSystemPalette();

}  // namespace platform
