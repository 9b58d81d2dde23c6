// Colours as the drawing calls take them, and as device pixels hold them.
#pragma once

#include <cstdint>

namespace platform {

/// Red, green and blue from the low byte up, or an index into the selected palette.
using ColorRef = uint32_t;

inline constexpr ColorRef kPaletteIndexMark = 0x01000000;

constexpr ColorRef RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return ColorRef{red} | ColorRef{green} << 8 | ColorRef{blue} << 16;
}

constexpr ColorRef PALETTEINDEX(uint8_t index) { return kPaletteIndexMark | index; }

inline constexpr ColorRef kBlack = RGB(0, 0, 0);
inline constexpr ColorRef kWhite = RGB(255, 255, 255);

/// A device pixel, 0xXXRRGGBB. The top byte means nothing and may hold anything.
using Pixel = uint32_t;

inline constexpr Pixel kPixelColorBits = 0x00FFFFFF;

constexpr Pixel MakePixel(uint8_t red, uint8_t green, uint8_t blue) {
  return Pixel{red} << 16 | Pixel{green} << 8 | Pixel{blue};
}

constexpr ColorRef ToColorRef(Pixel pixel) {
  return RGB(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
             static_cast<uint8_t>(pixel));
}

}  // namespace platform
