// Makes DIB files for tests.
//
//   drives.Write("red.dib", DibBuilder(8, 4).Fill(kRed555).Set(0, 0, kGreen555).File());
#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/geometry.h"
#include "platform/graphics/bitmap.h"

inline constexpr uint16_t kBlack555 = 0x0000;
inline constexpr uint16_t kRed555 = 0x7C00;
inline constexpr uint16_t kGreen555 = 0x03E0;
inline constexpr uint16_t kBlue555 = 0x001F;
inline constexpr uint16_t kWhite555 = 0x7FFF;

/// A pixel is an index at 8 bits, a 5-5-5 word at 16, and 0xRRGGBB above. All start as 0.
class DibBuilder {
 public:
  /// A negative height stores the top row first. Positions always count from the top left.
  DibBuilder(int32_t width, int32_t height, uint16_t bitCount = 16);

  DibBuilder& Set(int32_t x, int32_t y, uint32_t pixel);
  DibBuilder& Fill(const TRect& area, uint32_t pixel);
  DibBuilder& Fill(uint32_t pixel);
  /// Replaces the bits of an 8-bit picture with run-length data.
  DibBuilder& Rle(std::vector<uint8_t> data);

  /// The info header, a colour table that is magenta throughout, and the bits.
  std::vector<uint8_t> Frame() const;
  /// The file header and the frame.
  std::vector<uint8_t> File() const;

  // Open to tests that want a damaged file.
  platform::BitmapInfoHeader header;
  std::vector<uint8_t> bits;
};
