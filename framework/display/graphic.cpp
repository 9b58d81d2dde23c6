/*
 * Converts pixels between 8, 16, 24 and 32 bits and keeps the program's current depth. Each
 * conversion goes through ConvertPixel, which takes a pixel apart into RGBA and packs it again,
 * except from 16 to 8 bits. The functions with fixed depths name both sides, while ConvertRow
 * takes the current depth as its target and picks the template at run time.
 */
#include "framework/display/graphic.h"

#include <bit>
#include <cstring>
#include <utility>

#include "framework/display/palette.h"
#include "framework/display/pixel_format.h"

namespace {

template <int Bytes>
RGBA Decode(typename TPixelFormat<Bytes>::Value pixel) {
  if constexpr (Bytes == 1) {
    return ResolveIndex(pixel);
  } else if constexpr (Bytes == 2) {
    return Unpack555(pixel);
  } else {
    return std::bit_cast<RGBA>(pixel);
  }
}

template <int From, int To>
typename TPixelFormat<To>::Value ConvertPixel(typename TPixelFormat<From>::Value pixel) {
  // Has to come before the general case for 8 bits: the low byte is itself the index, so 0x1234
  // becomes 0x34.
  if constexpr (From == 2 && To == 1) {
    return static_cast<uint8_t>(pixel);
  } else if constexpr (To == 1) {
    // No nearest palette entry is searched for; red is the index, as in TColor::SetColor.
    return Decode<From>(pixel).red;
  } else if constexpr (To == 2) {
    return Pack555(Decode<From>(pixel));
  } else {
    return std::bit_cast<uint32_t>(Decode<From>(pixel));
  }
}

/// Widens from the last pixel and narrows from the first, so that either can be done in place.
template <int From, int To>
void Convert(const uint8_t* src, uint8_t* dst, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Going from 8 to 32 bits in place, pixel 2 of 3 is written first, to bytes 8 to 11, while
    // sources 0 and 1 are still unread. Starting with pixel 0 would overwrite them.
    const int32_t x = To > From ? count - 1 - i : i;
    TPixelFormat<To>::Store(ConvertPixel<From, To>(TPixelFormat<From>::Load(src, x)), dst, x);
  }
}

}  // namespace

RGBA ResolveIndex(uint8_t index) {
  const TPalette* palette = TGraphic::GetPalette();
  // Without a palette, index 128 gives 128 in blue, green and red, and a fourth byte of 0.
  return palette != nullptr ? palette->GetEntry(index) : RGBA{index, index, index};
}

void TGraphic::SetBitDepth(TBitDepth depth) {
  sBitDepth = depth;
  // sBPP has to change together with sBitDepth, because row sizes are worked out from the one and
  // pixels are written by the other.
  WithPixelFormat(depth, []<int Bytes>(TPixelFormat<Bytes>) { sBPP = Bytes; });
}

void TGraphic::SetColor(uint8_t* pixel, const TColor& color) {
  WithPixelFormat(sBitDepth, [&](auto format) { format.Store(format.Of(color), pixel); });
}

void TGraphic::GetColor(const uint8_t* pixel, TColor& color) {
  WithPixelFormat(sBitDepth, [&](auto format) {
    // Replaces only the bits that the format uses and leaves the others of `color` alone.
    color = TColor::FromBits((color.GetBits() & ~format.kMask) | format.Load(pixel));
  });
}

TColor TGraphic::GetColor(const uint8_t* pixel) {
  // Starts as the default colour, which therefore supplies the bits outside the mask.
  TColor color;
  GetColor(pixel, color);
  return color;
}

// This and the functions after it ignore the current depth, but an 8-bit source still takes its
// colours from the current palette.
void TGraphic::Convert8To16(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<1, 2>(src, dst, count);
}

void TGraphic::Convert8To24(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<1, 3>(src, dst, count);
}

void TGraphic::Convert8To32(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<1, 4>(src, dst, count);
}

void TGraphic::Convert16To8(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<2, 1>(src, dst, count);
}

void TGraphic::Convert16To24(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<2, 3>(src, dst, count);
}

void TGraphic::Convert16To32(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<2, 4>(src, dst, count);
}

void TGraphic::Convert24To8(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<3, 1>(src, dst, count);
}

void TGraphic::Convert24To16(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<3, 2>(src, dst, count);
}

void TGraphic::Convert24To32(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<3, 4>(src, dst, count);
}

void TGraphic::Convert32To8(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<4, 1>(src, dst, count);
}

void TGraphic::Convert32To16(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<4, 2>(src, dst, count);
}

void TGraphic::Convert32To24(const uint8_t* src, uint8_t* dst, int32_t count) {
  Convert<4, 3>(src, dst, count);
}

void TGraphic::Convert8To16(uint8_t index, uint16_t& out) { out = ConvertPixel<1, 2>(index); }

void TGraphic::ConvertRow(TBitDepth from, const uint8_t* src, uint8_t* dst, int32_t count) {
  // The two nested calls turn both run-time depths into template arguments, so the choice is made
  // once for a row and not for each pixel.
  WithPixelFormat(from, [=]<int From>(TPixelFormat<From>) {
    WithPixelFormat(sBitDepth, [=]<int To>(TPixelFormat<To>) {
      if constexpr (From != To) {
        Convert<From, To>(src, dst, count);
      } else if (count > 0) {
        // Source and destination may be the same row, as in TDib::ReadRLE at 8 bits, which memcpy
        // would not allow. A negative count would turn into a huge size, hence the test above.
        std::memmove(dst, src, static_cast<size_t>(count) * To);
      }
    });
  });
}

// Turns blue, green, red into red, green, blue; a second call restores the pixel.
void TGraphic::Flip24(RGB& pixel) { std::swap(pixel.blue, pixel.red); }

void TGraphic::Flip24(std::span<RGB> row) {
  for (RGB& pixel : row) Flip24(pixel);
}
