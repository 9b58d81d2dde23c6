// What the pixel loops are built from: moving one pixel of a given size, and the 5-5-5 packing.
// A pixel is handled as the number that its bytes make, first byte lowest, as in TColor::GetBits.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framework/display/color.h"
#include "framework/display/graphic.h"

static_assert(std::endian::native == std::endian::little);

/// Pixels of `Bytes` bytes, at any alignment.
template <int Bytes>
struct TPixelFormat {
  static constexpr ptrdiff_t kBytes = Bytes;
  static constexpr uint32_t kMask = UINT32_MAX >> (32 - 8 * Bytes);

  /// No wider than it must be, so that as many as possible fit a vector register.
  using Value =
      std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;

  static Value Of(const TColor& color) { return static_cast<Value>(color.GetBits() & kMask); }

  static Value Load(const uint8_t* row, ptrdiff_t x = 0) {
    Value value = 0;
    std::memcpy(&value, row + x * Bytes, Bytes);
    return value;
  }

  static void Store(Value value, uint8_t* row, ptrdiff_t x = 0) {
    std::memcpy(row + x * Bytes, &value, Bytes);
  }
};

/// Calls `action` with the TPixelFormat of the depth; not at all for kBitDepthNone.
template <typename Action>
void WithPixelFormat(TBitDepth depth, Action action) {
  switch (depth) {
    case kBitDepth8:
      return action(TPixelFormat<1>{});
    case kBitDepth16:
      return action(TPixelFormat<2>{});
    case kBitDepth24:
      return action(TPixelFormat<3>{});
    case kBitDepth32:
      return action(TPixelFormat<4>{});
    case kBitDepthNone:
      return;
  }
}

constexpr uint16_t Pack555(RGBA color) {
  return static_cast<uint16_t>((color.red >> 3) << 10 | (color.green >> 3) << 5 | color.blue >> 3);
}

/// Opaque: the alpha is 255.
constexpr RGBA Unpack555(uint16_t word) {
  const auto widen = [](int bits) { return static_cast<uint8_t>((bits & 31) << 3 | (bits & 7)); };
  return {widen(word), widen(word >> 5), widen(word >> 10), 255};
}

/// The entry of TGraphic's palette, or a grey when there is none. The alpha is 0.
RGBA ResolveIndex(uint8_t index);

/// The bytes of a row of pixels with its padding to a multiple of 4.
constexpr int64_t PaddedRowBytes(int64_t bytes) { return (bytes + 3) & ~int64_t{3}; }
