/*
 * Measures the parts of a packed DIB and builds one from a bitmap. Reading starts from the size in
 * the header's first four bytes, which tells the info header from the core header and so fixes
 * where the bit count lies and how wide a colour entry is. In the other direction, BitmapToDIB
 * prepares the screen context's palette and chooses a depth, and Pack fetches colours and bits
 * through that context.
 */
#include "framework/display/packed_dib.h"

#include <algorithm>
#include <array>
#include <optional>

#include "framework/display/screen_dc.h"
#include "platform/byte_order.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/palette.h"

namespace {

using platform::BitmapInfoHeader;
using platform::ByteReader;

/// The depths at which a DIB has a colour table.
constexpr std::array<uint16_t, 3> kIndexedDepths{1, 4, 8};

uint32_t HeaderSize(std::span<const uint8_t> dib) { return ByteReader(dib).Read<uint32_t>(); }

bool HasInfoHeader(std::span<const uint8_t> dib) {
  return HeaderSize(dib) == BitmapInfoHeader::kSize;
}

// Gives 2 for 1 bit, 16 for 4 and 256 for 8. Other depths, such as 24, have no table and give 0.
uint16_t ColorsAtDepth(uint16_t bitCount) {
  return std::ranges::count(kIndexedDepths, bitCount) != 0 ? 1 << bitCount : 0;
}

// Picks the smallest indexed depth that can hold the device's, so 2 becomes 4, 5 becomes 8, and 16
// or 32 falls through to 24. The search relies on kIndexedDepths being in ascending order.
uint16_t DibDepthFor(int32_t deviceBits) {
  const auto* const indexed = std::ranges::lower_bound(kIndexedDepths, deviceBits);
  return indexed != kIndexedDepths.end() ? *indexed : 24;
}

std::vector<uint8_t> Pack(platform::DcHandle dc, platform::BitmapHandle bitmap, uint16_t depth) {
  BitmapInfoHeader header{.biBitCount = depth};
  std::vector<platform::RgbQuad> colors(ColorsAtDepth(depth));
  // With no room given for bits, this call fills in the header, including biSizeImage, and the
  // colours. It has to come before the header is written out and the block is sized.
  if (platform::GetDIBits(dc, bitmap, {}, header, colors) == 0) return {};

  platform::ByteWriter front;
  header.Write(front);
  for (const platform::RgbQuad& color : colors) {
    front.Append(std::array{color.blue, color.green, color.red, color.reserved});
  }
  std::vector<uint8_t> dib = front.Bytes();
  dib.resize(dib.size() + header.biSizeImage);
  if (platform::GetDIBits(dc, bitmap, std::span(dib).last(header.biSizeImage), header) == 0) {
    return {};
  }
  return dib;
}

}  // namespace

uint16_t DIBNumColors(std::span<const uint8_t> dib) {
  ByteReader reader(dib);
  if (!HasInfoHeader(dib)) {
    // In a core header, 4 bytes of size and three 2-byte fields (width, height, planes) precede
    // the bit count.
    constexpr size_t kCoreBitCountOffset = 10;
    reader.Skip(kCoreBitCountOffset);
    return ColorsAtDepth(reader.Read<uint16_t>());
  }
  const auto header = BitmapInfoHeader::Read(reader);
  // A stated count overrides the depth: an 8-bit DIB with biClrUsed 16 has 16 entries, not 256.
  return header.biClrUsed != 0 ? static_cast<uint16_t>(header.biClrUsed)
                               : ColorsAtDepth(header.biBitCount);
}

uint32_t PaletteSize(std::span<const uint8_t> dib) {
  return DIBNumColors(dib) * (HasInfoHeader(dib) ? 4 : 3);
}

// For an info header with 256 colours the offset is 40 + 256 * 4 = 1064. It is capped at the
// block's size because subspan must not start beyond the end.
std::span<const uint8_t> FindDIBBits(std::span<const uint8_t> dib) {
  const size_t offset = static_cast<uint16_t>(HeaderSize(dib)) + PaletteSize(dib);
  return dib.subspan(std::min(offset, dib.size()));
}

std::vector<uint8_t> BitmapToDIB(platform::BitmapHandle bitmap, platform::PaletteHandle palette) {
  const std::optional<platform::BitmapDescription> description = platform::GetObject(bitmap);
  if (!description) return {};
  if (!palette) palette = platform::GetStockObject(platform::DEFAULT_PALETTE);

  const TScreenDC screen;
  // GetDIBits translates the pixels of a palette device through the palette selected in the
  // context, so this comes before Pack. The former palette goes back afterwards, since the screen
  // context is only borrowed.
  const platform::PaletteHandle previous = platform::SelectPalette(screen, palette);
  platform::RealizePalette(screen);
  std::vector<uint8_t> dib =
      Pack(screen, bitmap, DibDepthFor(description->planes * description->bitsPerPixel));
  platform::SelectPalette(screen, previous);
  platform::RealizePalette(screen);
  return dib;
}
