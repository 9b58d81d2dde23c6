// Device bitmaps, copies between device contexts, and the way in and out for DIB pixels.
//
// A device bitmap is either 32-bit colour or a monochrome mask. Every copy is clipped to both its
// source and its destination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/byte_order.h"
#include "platform/geometry.h"
#include "platform/graphics/color.h"
#include "platform/handle.h"

namespace platform {

/// A black bitmap: a mask when `dc` has a mask selected, else colour. Null for a negative size,
/// for a side above 32,767 and when there is no memory for it.
BitmapHandle CreateCompatibleBitmap(DcHandle dc, int32_t width, int32_t height);

/// A black bitmap of one plane: a mask for 1 bit a pixel, colour for 32.
BitmapHandle CreateBitmap(int32_t width, int32_t height, int32_t planes, int32_t bitsPerPixel);

/// Memory device contexts only. Answers the bitmap that was selected before, null on failure.
BitmapHandle SelectObject(DcHandle dc, BitmapHandle bitmap);
bool DeleteObject(BitmapHandle bitmap);

struct BitmapDescription {
  int32_t width = 0;
  int32_t height = 0;
  int32_t planes = 1;
  int32_t bitsPerPixel = 0;
};

std::optional<BitmapDescription> GetObject(BitmapHandle bitmap);

enum RasterOp : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCAND = 0x008800C6,
  SRCPAINT = 0x00EE0086,
};

/// Combines an area of `source` into `dc`; the two may be the same. From colour into a mask, pixels
/// of the source's background colour become white and all others black. From a mask into colour,
/// white becomes the destination's background colour and black its text colour.
///
/// A negative width or height mirrors that axis in place: both areas still have their top-left
/// corner at the point given.
bool BitBlt(DcHandle dc, int32_t x, int32_t y, int32_t width, int32_t height, DcHandle source,
            int32_t sourceX, int32_t sourceY, RasterOp op);

/// CLR_INVALID where there is no pixel.
ColorRef GetPixel(DcHandle dc, int32_t x, int32_t y);

/// An entry of a DIB's colour table.
struct RgbQuad {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;
};

inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_RLE8 = 1;

/// Describes a DIB's bits. Rows are padded to 4 bytes, and stored bottom row first unless the
/// height is negative. 16-bit pixels are 5-5-5.
struct BitmapInfoHeader {
  static constexpr uint32_t kSize = 40;

  static BitmapInfoHeader Read(ByteReader& reader);
  void Write(ByteWriter& writer) const;

  /// Of an uncompressed row with its padding; 0 when the width is not positive.
  size_t RowBytes() const;

  uint32_t biSize = kSize;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 0;
  uint32_t biCompression = BI_RGB;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

/// Copies the area `source` of an uncompressed DIB (counted from the picture's top-left corner)
/// onto `destination`, repeating or dropping pixels when the sizes differ. `colors` serves DIBs of
/// 1, 4 and 8 bits. Answers the number of source rows; 0 when `source` leaves the picture or `bits`
/// is too short for it.
int32_t StretchDIBits(DcHandle dc, const Rect& destination, const Rect& source,
                      std::span<const uint8_t> bits, const BitmapInfoHeader& header,
                      std::span<const RgbQuad> colors = {});

/// Reads a whole bitmap, selected or not, as a DIB of `header`'s bit count (16, 24 or 32; for a
/// mask also 1) and row order. Fills in the rest of `header` and, for 1 bit, two `colors`. With no
/// `bits` it does only that. Answers the number of rows; 0 on failure, or when `bits` is too short.
int32_t GetDIBits(DcHandle dc, BitmapHandle bitmap, std::span<uint8_t> bits,
                  BitmapInfoHeader& header, std::span<RgbQuad> colors = {});

}  // namespace platform
