// What a device context holds, and the objects that can be selected into one. For use inside the
// platform layer only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/dc.h"
#include "platform/graphics/device_bitmap.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/object_table.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/surface.h"

namespace platform {

struct Pen {
  PenStyle style = PS_SOLID;
  int32_t width = 1;
  ColorRef color = kBlack;
};

struct Brush {
  bool hollow = false;
  ColorRef color = kBlack;
  std::optional<HatchStyle> hatch{};
};

using Palette = std::vector<PaletteEntry>;

using BitmapTable = ObjectTable<BitmapHandle, DeviceBitmap>;
using PaletteTable = ObjectTable<PaletteHandle, Palette>;
using PenTable = ObjectTable<PenHandle, Pen>;
using BrushTable = ObjectTable<BrushHandle, Brush>;
using FontTable = ObjectTable<FontHandle, LogFont>;

// The tables are never destroyed, so that static objects can delete their handles at any time.
BitmapTable& Bitmaps();
PaletteTable& Palettes();
PenTable& Pens();
BrushTable& Brushes();
FontTable& Fonts();

/// The display or printer that a device context is for.
struct Device {
  Size size;
  int32_t bitsPerPixel = 0;
  int32_t pixelsPerInch = 0;

  bool HasPalette() const { return bitsPerPixel <= 8; }
};

class Printer {
 public:
  virtual ~Printer() = default;

  /// Stretches rows of pixels, top row first, over a part of the page. False when none is open.
  virtual bool DrawPicture(const Rect& destination, std::span<Pixel> pixels, Size size) = 0;
};

/// The tools, colours and modes of a device context. The defaults are those of a new one.
struct DrawingState {
  PenTable::Selection pen = Pens().Initial();
  BrushTable::Selection brush = Brushes().Initial();
  FontTable::Selection font = Fonts().Initial();
  ColorRef textColor = kBlack;
  ColorRef backgroundColor = kWhite;
  BackgroundMode backgroundMode = OPAQUE;
  FillMode fillMode = ALTERNATE;
  Point position;
};

/// Draws on its surface, on its printer, or with neither of them on its bitmap.
struct DeviceContext : DrawingState {
  Device GetDevice() const;
  bool IsInMemory() const { return !surface && !printer; }

  /// A printer's has no pixels.
  Raster GetRaster() const;
  Pixel Resolve(ColorRef color) const;

  /// For the gaps in text, hatches and dashes: none when they stay as they are.
  std::optional<Pixel> GapColor() const;

  std::shared_ptr<Surface> surface;
  std::unique_ptr<Printer> printer;
  BitmapTable::Selection bitmap = Bitmaps().Initial();
  PaletteTable::Selection palette = Palettes().Initial();
  /// Unused with a surface, which is asked instead.
  Device device;
};

DcHandle AddDC(std::shared_ptr<DeviceContext> context);

/// Null for a null or stale handle.
std::shared_ptr<DeviceContext> FindDC(DcHandle dc);

/// For calls that work on pixels: null for a printer too.
std::shared_ptr<DeviceContext> FindRasterDC(DcHandle dc);

}  // namespace platform
