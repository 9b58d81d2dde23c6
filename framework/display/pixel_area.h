// How a piece of pixel memory is named, and how it is to be drawn.
#pragma once

#include <cstdint>
#include <span>

#include "framework/base/geometry.h"
#include "framework/display/color.h"

/// A rectangle of pixels, in the current format, within a block whose rows are `pitch` bytes apart.
struct TConstPixelArea {
  std::span<const uint8_t> block;
  int32_t pitch = 0;
  TRect rect;
};

/// The same, to be written to.
struct TPixelArea {
  std::span<uint8_t> block;
  int32_t pitch = 0;
  TRect rect;

  operator TConstPixelArea() const { return {block, pitch, rect}; }
};

/// Mirroring left to right (x) and top to bottom (y).
struct TFlip {
  bool x = false;
  bool y = false;
};

/// `{}` is a plain copy; `{.transparent = true, .key = green}` leaves out the green pixels.
struct TDrawMode {
  bool transparent = false;
  TColor key{};
  bool flipX = false;
  bool flipY = false;

  TFlip GetFlip() const { return {flipX, flipY}; }
};
