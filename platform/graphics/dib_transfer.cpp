// DIB pixels on their way onto a device and back from it.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"

namespace platform {
namespace {

// Pixels move between integers and DIB bytes by memcpy, so blue, the lowest byte, has to come
// first in memory. On a big-endian machine the channels would land in the wrong order.
static_assert(std::endian::native == std::endian::little, "DIB pixels are moved as whole words");

constexpr Pixel WidenPixel(uint16_t pixel) {
  // Moves the five-bit fields to the bottom of a byte each: red from bits 10-14 to 16-20, green
  // from 5-9 to 8-12, while blue stays. 0x7C00 becomes 0x1F0000.
  const Pixel channels = (pixel & 0x7C00U) << 6 | (pixel & 0x03E0U) << 3 | (pixel & 0x001FU);
  return channels << 3 | (channels & 0x070707);
}

constexpr uint16_t NarrowPixel(Pixel pixel) {
  // Keeps the top five bits of each channel and drops the rest without rounding: 0xFF8040 becomes
  // 0x7E08.
  return static_cast<uint16_t>((pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x03E0) | (pixel >> 3 & 0x1F));
}

/// Where row `y`, counted from the top, lies in a DIB's bits.
size_t RowOffset(const BitmapInfoHeader& header, int32_t y) {
  // A negative height marks a DIB stored top row first. Otherwise the bottom row comes first: with
  // a height of 10, row 0 lies 9 rows into the bits.
  return header.RowBytes() * (header.biHeight < 0 ? y : header.biHeight - 1 - y);
}

/// The bits of an uncompressed DIB, read as device pixels.
struct DibPixels {
  // ReadRow checks no bounds itself, so this must have accepted an area before a row of it is
  // read.
  bool Holds(const Rect& area) const;
  void ReadRow(int32_t x, int32_t y, int32_t count, Pixel* __restrict to) const;
  Pixel Lookup(const uint8_t* row, int32_t x) const;

  std::span<const uint8_t> bits;
  // Refers to the caller's header, which has to outlive this object and stay unchanged once Holds
  // has checked it.
  const BitmapInfoHeader& header;
  std::span<const RgbQuad> colors;
};

bool DibPixels::Holds(const Rect& area) const {
  const uint16_t depth = header.biBitCount;
  const bool known = depth == 1 || depth == 4 || (depth % 8 == 0 && depth >= 8 && depth <= 32);
  // Widened before abs, because the lowest 32-bit height has no positive counterpart in 32 bits.
  const int64_t rows = std::abs(int64_t{header.biHeight});
  const size_t rowBytes = header.RowBytes();
  if (!known || header.biCompression != BI_RGB || rowBytes == 0) return false;
  // Dividing avoids a product of row size and height that could overflow. With rows of 16 bytes,
  // 100 bytes hold 6 whole rows, so a height of 7 is refused.
  return !area.IsEmpty() && area.left >= 0 && area.top >= 0 && area.right <= header.biWidth &&
         area.bottom <= rows && std::cmp_greater_equal(bits.size() / rowBytes, rows);
}

Pixel DibPixels::Lookup(const uint8_t* row, int32_t x) const {
  const size_t depth = header.biBitCount;
  const size_t bit = x * depth;
  // The leftmost pixel sits in the highest bits of its byte. At depth 4, x = 3 starts at bit 12:
  // byte 1, shifted by 8 - 4 - 4 = 0, which is its low half.
  const size_t index = row[bit / 8] >> (8 - depth - bit % 8) & ((1U << depth) - 1);
  // An index past the end of the colour table gives pixel value 0 instead of a read beyond the
  // table.
  if (index >= colors.size()) return 0;
  return MakePixel(colors[index].red, colors[index].green, colors[index].blue);
}

void DibPixels::ReadRow(int32_t x, int32_t y, int32_t count, Pixel* __restrict to) const {
  const uint8_t* const row = bits.data() + RowOffset(header, y);
  // At 1 and 4 bits the division gives 0, so this is just the row start; the default case works
  // from `row` and x instead.
  const uint8_t* from = row + static_cast<size_t>(x) * (header.biBitCount / 8);
  switch (header.biBitCount) {
    case 16:
      for (int32_t i = 0; i < count; ++i, from += 2) {
        uint16_t pixel = 0;
        // Copied rather than dereferenced, since the caller's bytes need not be aligned for 16-bit
        // reads.
        std::memcpy(&pixel, from, sizeof pixel);
        to[i] = WidenPixel(pixel);
      }
      break;
    case 24:
      for (int32_t i = 0; i < count; ++i, from += 3) to[i] = MakePixel(from[2], from[1], from[0]);
      break;
    case 32:
      // The fourth byte of each source pixel comes along unchanged.
      std::memcpy(to, from, count * sizeof(Pixel));
      break;
    default:
      for (int32_t i = 0; i < count; ++i) to[i] = Lookup(row, x + i);
  }
}

/// Which of `from` source pixels lies under the centre of pixel `index` out of `to`.
int32_t Sample(int32_t index, int32_t to, int32_t from) {
  // Doubling both sides keeps the half-pixel centre in whole numbers. Shrinking 4 pixels to 2
  // picks 1 and 3; growing 2 to 4 picks 0, 0, 1, 1. An index below `to` gives an answer below
  // `from`.
  return static_cast<int32_t>((2 * int64_t{index} + 1) * from / (2 * int64_t{to}));
}

void DrawAtSize(const Raster& raster, const Plane<Pixel>& plane, const Rect& destination,
                const Rect& source, const DibPixels& dib) {
  raster.DrawIn(destination, [&](const Rect& part) {
    for (int32_t y = part.top; y < part.bottom; ++y) {
      // A part can be smaller than the destination, so the source start moves by the part's
      // distance from the destination's corner.
      dib.ReadRow(source.left + (part.left - destination.left), source.top + (y - destination.top),
                  part.Width(), raster.At(plane, part.left, y));
    }
  });
}

template <typename PixelType>
void DrawStretched(const Raster& raster, const Plane<PixelType>& plane, const Rect& destination,
                   const Rect& source, const DibPixels& dib) {
  std::vector<Pixel> row(source.Width());
  raster.DrawIn(destination, [&](const Rect& part) {
    std::vector<int32_t> columns(part.Width());
    for (int32_t i = 0; i < part.Width(); ++i) {
      // Measured from the destination's edge, not the part's, so that the picture is sampled alike
      // however it is split into parts.
      columns[i] = Sample(part.left - destination.left + i, destination.Width(), source.Width());
    }
    for (int32_t y = part.top; y < part.bottom; ++y) {
      const int32_t line = Sample(y - destination.top, destination.Height(), source.Height());
      dib.ReadRow(source.left, source.top + line, source.Width(), row.data());
      std::ranges::transform(columns, raster.At(plane, part.left, y),
                             [&](int32_t column) { return plane.Nearest(row[column]); });
    }
  });
}

void Draw(const Raster& raster, const Rect& destination, const Rect& source, const DibPixels& dib) {
  const auto* const color = std::get_if<Plane<Pixel>>(&raster.Pixels());
  // Other planes need Nearest even at equal size, so they take the stretching path.
  if (color && destination.Width() == source.Width() && destination.Height() == source.Height()) {
    DrawAtSize(raster, *color, destination, source, dib);
    return;
  }
  std::visit([&](const auto& plane) { DrawStretched(raster, plane, destination, source, dib); },
             raster.Pixels());
}

bool Print(Printer& printer, const Rect& destination, const Rect& source, const DibPixels& dib) {
  const Size size{source.Width(), source.Height()};
  std::vector<Pixel> pixels(static_cast<size_t>(size.width) * size.height);
  const Plane<Pixel> plane{pixels.data(), size.width};
  // The source is first copied at its own size into a buffer, top row first; the stretching is
  // left to the printer.
  DrawAtSize(Raster(plane, size), plane, Rect::At({}, size), source, dib);
  return printer.DrawPicture(destination, pixels, size);
}

/// `to` is all zero.
template <typename PixelType>
void WriteRow(const PixelType* from, int32_t count, uint16_t depth, uint8_t* __restrict to) {
  const auto writeAll = [&](size_t size, auto encode) {
    for (int32_t i = 0; i < count; ++i) {
      const auto value = encode(ToPixel(from[i]));
      // Copies the low `size` bytes, so a size of 3 writes blue, green and red and leaves out the
      // top byte.
      std::memcpy(to + i * size, &value, size);
    }
  };
  const auto colorBits = [](Pixel pixel) { return pixel & kPixelColorBits; };
  switch (depth) {
    case 16:
      writeAll(2, [](Pixel pixel) { return NarrowPixel(pixel); });
      break;
    case 24:
      writeAll(3, colorBits);
      break;
    case 32:
      writeAll(4, colorBits);
      break;
    default:
      // The shift binds before the `&`, and pixel 10 lands in byte 1 at bit 0x20. Bits are only
      // ever added, hence the need for a cleared row.
      for (int32_t i = 0; i < count; ++i) to[i / 8] |= from[i] & 0x80 >> i % 8;
  }
}

}  // namespace

BitmapInfoHeader BitmapInfoHeader::Read(ByteReader& reader) {
  // Braced initialisers run from left to right, so the fields are read in the order they are
  // stored.
  return {.biSize = reader.Read<uint32_t>(),
          .biWidth = reader.Read<int32_t>(),
          .biHeight = reader.Read<int32_t>(),
          .biPlanes = reader.Read<uint16_t>(),
          .biBitCount = reader.Read<uint16_t>(),
          .biCompression = reader.Read<uint32_t>(),
          .biSizeImage = reader.Read<uint32_t>(),
          .biXPelsPerMeter = reader.Read<int32_t>(),
          .biYPelsPerMeter = reader.Read<int32_t>(),
          .biClrUsed = reader.Read<uint32_t>(),
          .biClrImportant = reader.Read<uint32_t>()};
}

void BitmapInfoHeader::Write(ByteWriter& writer) const {
  writer.Write<uint32_t>(biSize).Write<int32_t>(biWidth).Write<int32_t>(biHeight);
  writer.Write<uint16_t>(biPlanes).Write<uint16_t>(biBitCount);
  writer.Write<uint32_t>(biCompression).Write<uint32_t>(biSizeImage);
  writer.Write<int32_t>(biXPelsPerMeter).Write<int32_t>(biYPelsPerMeter);
  writer.Write<uint32_t>(biClrUsed).Write<uint32_t>(biClrImportant);
}

size_t BitmapInfoHeader::RowBytes() const {
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and occupy 16.
  // A width of 0 or less gives 0, which Holds refuses.
  return biWidth > 0 ? (static_cast<size_t>(biWidth) * biBitCount + 31) / 32 * 4 : 0;
}

int32_t StretchDIBits(DcHandle dc, const Rect& destination, const Rect& source,
                      std::span<const uint8_t> bits, const BitmapInfoHeader& header,
                      std::span<const RgbQuad> colors) {
  const auto context = FindDC(dc);
  const DibPixels dib{bits, header, colors};
  if (!context || !dib.Holds(source)) return 0;
  if (context->printer) {
    return Print(*context->printer, Confine(destination), source, dib) ? source.Height() : 0;
  }
  Draw(context->GetRaster(), Confine(destination), source, dib);
  // Counts source rows, whatever the height of the destination.
  return source.Height();
}

int32_t GetDIBits(DcHandle dc, BitmapHandle bitmap, std::span<uint8_t> bits,
                  BitmapInfoHeader& header, std::span<RgbQuad> colors) {
  const auto found = Bitmaps().Find(bitmap);
  if (!FindDC(dc) || !found) return 0;
  // The depth and the sign of the height are the caller's request; the rest of the header is
  // overwritten below.
  const uint16_t depth = header.biBitCount;
  const bool monochrome = depth == 1 && found->GetFormat() == DeviceBitmap::kMask;
  if (!monochrome && depth != 16 && depth != 24 && depth != 32) return 0;

  const Size size = found->GetSize();
  header = {.biWidth = size.width,
            .biHeight = header.biHeight < 0 ? -size.height : size.height,
            .biBitCount = depth};
  header.biSizeImage = static_cast<uint32_t>(header.RowBytes() * size.height);
  if (monochrome && colors.size() >= 2) {
    colors[0] = {};
    colors[1] = {255, 255, 255};
  }
  // Without a buffer the call just fills in the header, from which the caller can learn the size
  // to allocate.
  if (bits.empty()) return size.height;
  if (bits.size() < header.biSizeImage) return 0;

  // Clears the row padding too, and gives WriteRow the zero bytes its one-bit case builds on.
  std::ranges::fill(bits.first(header.biSizeImage), 0);
  std::visit(
      [&](const auto& plane) {
        for (int32_t y = 0; y < size.height; ++y) {
          WriteRow(plane.At(0, y), size.width, depth, bits.data() + RowOffset(header, y));
        }
      },
      found->GetRaster().Pixels());
  return size.height;
}

}  // namespace platform
