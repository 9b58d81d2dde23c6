// Copies between device contexts.
#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"

namespace platform {
namespace {

/// The colours by which pixels pass between a colour bitmap and a mask.
struct Conversion {
  // Taken from the source's context, whereas the two below come from the destination's.
  Pixel sourceBackground = 0;
  Pixel background = 0;
  Pixel text = 0;

  template <typename To, typename From>
  To Convert(From pixel) const {
    if constexpr (std::is_same_v<To, From>) {
      return pixel;
    } else if constexpr (std::is_same_v<To, MaskPixel>) {
      // The pixel's top byte may hold anything, so it is masked off; sourceBackground comes from
      // Resolve, which leaves that byte zero.
      return (pixel & kPixelColorBits) == sourceBackground ? kMaskWhite : kMaskBlack;
    } else {
      // Widening the sign spreads the mask's bits over the word, so the choice needs no branch.
      return text ^ ((text ^ background) & static_cast<Pixel>(static_cast<int8_t>(pixel)));
    }
  }
};

/// `colors` is taken by value, or every store would force it to be read again.
template <typename To, typename From>
void CombineRow(To* __restrict to, const From* __restrict from, int32_t count, RasterOp op,
                const Conversion colors) {
  // The rows must not overlap, as __restrict promises; Copy sees to that with a snapshot.
  switch (op) {
    case SRCCOPY:
      for (int32_t i = 0; i < count; ++i) to[i] = colors.Convert<To>(from[i]);
      break;
    case SRCAND:
      // Between colours, a white source pixel leaves the target's colour as it is and a black one
      // clears it. With SRCPAINT black leaves it and white covers it.
      for (int32_t i = 0; i < count; ++i) to[i] &= colors.Convert<To>(from[i]);
      break;
    case SRCPAINT:
      for (int32_t i = 0; i < count; ++i) to[i] |= colors.Convert<To>(from[i]);
      break;
  }
}

/// The source's area, which begins at `corner`, lies within its pixels and apart from the target's.
void Combine(const Raster& target, const Rect& area, const Raster& source, Point corner,
             RasterOp op, const Conversion& colors) {
  // Leads from a target column to its source column: with the area at 10 and the corner at 3 it is
  // -7, so column 12 reads column 5. This holds wherever a part begins.
  const int32_t dx = corner.x - area.left;
  const int32_t dy = corner.y - area.top;
  std::visit(
      [&](const auto& to, const auto& from) {
        target.DrawIn(area, [&](const Rect& part) {
          for (int32_t y = part.top; y < part.bottom; ++y) {
            CombineRow(target.At(to, part.left, y), source.At(from, part.left + dx, y + dy),
                       part.Width(), op, colors);
          }
        });
      },
      target.Pixels(), source.Pixels());
}

struct Mirror {
  bool x = false;
  bool y = false;
};

// `area` must lie within the source, as nothing is clipped here. The copy keeps the source's
// format, so conversion is left to Combine.
DeviceBitmap Snapshot(const Raster& source, const Rect& area, Mirror mirror) {
  return std::visit(
      [&]<typename PixelType>(const Plane<PixelType>& from) {
        constexpr bool kIsMask = std::is_same_v<PixelType, MaskPixel>;
        DeviceBitmap copy({area.Width(), area.Height()},
                          kIsMask ? DeviceBitmap::kMask : DeviceBitmap::kColor);
        // Names the same pixel type as the format chosen above, or std::get would throw.
        const auto to = std::get<Plane<PixelType>>(copy.GetRaster().Pixels());
        for (int32_t y = 0; y < area.Height(); ++y) {
          // Of three rows, source row 0 lands in row 2 when mirrored.
          PixelType* const row = to.At(0, mirror.y ? area.Height() - 1 - y : y);
          std::copy_n(source.At(from, area.left, area.top + y), area.Width(), row);
          if (mirror.x) std::reverse(row, row + area.Width());
        }
        return copy;
      },
      source.Pixels());
}

void Copy(const DeviceContext& to, Point corner, const DeviceContext& from, const Rect& wanted,
          Mirror mirror, RasterOp op) {
  const Raster target = to.GetRaster();
  const Raster source = from.GetRaster();
  const Rect found = wanted.Intersection(source.Bounds());
  if (found.IsEmpty()) return;

  // What the source lacks on one side is missing on the other side of its mirror image.
  corner.x += mirror.x ? wanted.right - found.right : found.left - wanted.left;
  // With rows -5 to 15 wanted of a taller source, 0 to 15 are found: the corner moves 5 down, but
  // stays put when mirrored, as the missing rows then fall at the bottom.
  corner.y += mirror.y ? wanted.bottom - found.bottom : found.top - wanted.top;
  const Rect area = Rect::At(corner, {found.Width(), found.Height()});
  const Conversion colors{from.Resolve(from.backgroundColor), to.Resolve(to.backgroundColor),
                          to.Resolve(to.textColor)};

  // Within one set of pixels, rows written early could be read again later as source.
  if (mirror.x || mirror.y || target.SharesPixelsWith(source)) {
    DeviceBitmap snapshot = Snapshot(source, found, mirror);
    // The snapshot holds only the found area, so reading starts at its own corner, 0, 0.
    Combine(target, area, snapshot.GetRaster(), {}, op, colors);
  } else {
    Combine(target, area, source, {found.left, found.top}, op, colors);
  }
}

}  // namespace

bool BitBlt(DcHandle dc, int32_t x, int32_t y, int32_t width, int32_t height, DcHandle source,
            int32_t sourceX, int32_t sourceY, RasterOp op) {
  const auto to = FindRasterDC(dc);
  const auto from = FindRasterDC(source);
  if (!to || !from) return false;
  const Size size{std::abs(Confine(width)), std::abs(Confine(height))};
  Copy(*to, Confine(Point{x, y}), *from, Rect::At(Confine(Point{sourceX, sourceY}), size),
       {width < 0, height < 0}, op);
  // Also true when clipping left nothing to copy.
  return true;
}

ColorRef GetPixel(DcHandle dc, int32_t x, int32_t y) {
  const auto context = FindRasterDC(dc);
  if (!context) return CLR_INVALID;
  const Raster raster = context->GetRaster();
  if (!raster.Bounds().Contains({x, y})) return CLR_INVALID;
  // ToPixel lets a mask answer a colour too, and ToColorRef swaps the byte order: pixel
  // 0x00FF0000, which is red, becomes 0x000000FF.
  return ToColorRef(std::visit([&](const auto& plane) { return ToPixel(*raster.At(plane, x, y)); },
                               raster.Pixels()));
}

}  // namespace platform
