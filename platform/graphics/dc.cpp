/*
 * Keeps device contexts in one table and turns handles into shared pointers, which hold a context
 * alive for the length of a call. A context with a surface draws there and takes its device data
 * from it; one without draws on its selected bitmap and uses the data stored in it. Resolve turns
 * the colours that callers set into pixels.
 */
#include "platform/graphics/dc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics/device_context.h"
#include "platform/handle_table.h"

namespace platform {
namespace {

constexpr int32_t kDisplayPixelsPerInch = 96;

HandleTable<DcHandle, DeviceContext>& Contexts() {
  static auto* const table = new HandleTable<DcHandle, DeviceContext>;
  return *table;
}

ColorRef GetColor(DcHandle dc, ColorRef DrawingState::*field) {
  const auto context = FindDC(dc);
  return context ? (*context).*field : CLR_INVALID;
}

ColorRef SetColor(DcHandle dc, ColorRef DrawingState::*field, ColorRef color) {
  const auto context = FindDC(dc);
  return context ? std::exchange((*context).*field, color) : CLR_INVALID;
}

int32_t CountColors(const Device& device) {
  // The clamp leaves out the byte of a 32-bit pixel that carries no colour: 32 bits count as 24,
  // which makes 16,777,216 colours.
  const int32_t all = 1 << std::clamp(device.bitsPerPixel, 0, 24);
  if (!device.HasPalette()) return all;
  return std::min(all, static_cast<int32_t>(Palettes().Initial()->size()));
}

}  // namespace

Device DeviceContext::GetDevice() const {
  if (!surface) return device;
  return {surface->DisplaySize(), surface->DisplayBitsPerPixel(), kDisplayPixelsPerInch};
}

Raster DeviceContext::GetRaster() const { return surface ? Raster(surface) : bitmap->GetRaster(); }

Pixel DeviceContext::Resolve(ColorRef color) const {
  const auto low = static_cast<uint8_t>(color);
  // Any mark but that of a palette index means plain red, green and blue with the top byte
  // ignored: RGB(255, 0, 0), which is 0x000000FF, becomes pixel 0x00FF0000.
  if (color >> 24 != kPaletteIndexMark >> 24) {
    return MakePixel(low, static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16));
  }
  // An index past the end takes entry 0, so the palette must have at least one entry.
  const PaletteEntry& entry = (*palette)[low < palette->size() ? low : 0];
  return MakePixel(entry.red, entry.green, entry.blue);
}

std::optional<Pixel> DeviceContext::GapColor() const {
  if (backgroundMode != OPAQUE) return std::nullopt;
  return Resolve(backgroundColor);
}

DcHandle AddDC(std::shared_ptr<DeviceContext> context) {
  return Contexts().Add(std::move(context));
}

std::shared_ptr<DeviceContext> FindDC(DcHandle dc) { return Contexts().Find(dc); }

// For callers that go on to use pixels: a printer's context counts as not found.
std::shared_ptr<DeviceContext> FindRasterDC(DcHandle dc) {
  auto context = FindDC(dc);
  return context && !context->printer ? context : nullptr;
}

DcHandle CreateSurfaceDC(std::shared_ptr<Surface> surface) {
  // Without a surface the context would pass for one that draws on a bitmap.
  if (!surface) return {};
  auto context = std::make_shared<DeviceContext>();
  context->surface = std::move(surface);
  return AddDC(std::move(context));
}

DcHandle CreateCompatibleDC(DcHandle dc) {
  const auto model = FindDC(dc);
  if (!model) return {};
  auto context = std::make_shared<DeviceContext>();
  // Only the device data is copied, as it is now; colours, modes and selected objects start from
  // their defaults.
  context->device = model->GetDevice();
  return AddDC(std::move(context));
}

bool DeleteDC(DcHandle dc) { return Contexts().Remove(dc); }

int32_t GetDeviceCaps(DcHandle dc, DeviceCapability capability) {
  const auto context = FindDC(dc);
  if (!context) return 0;
  const Device device = context->GetDevice();
  switch (capability) {
    case HORZRES:
      return device.size.width;
    case VERTRES:
      return device.size.height;
    case BITSPIXEL:
      return device.bitsPerPixel;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return CountColors(device);
    case RASTERCAPS:
      return device.HasPalette() ? RC_PALETTE : 0;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return device.pixelsPerInch;
    case SIZEPALETTE:
      return device.HasPalette() ? 1 << device.bitsPerPixel : 0;
  }
  return 0;
}

ColorRef GetBkColor(DcHandle dc) { return GetColor(dc, &DrawingState::backgroundColor); }

ColorRef SetBkColor(DcHandle dc, ColorRef color) {
  return SetColor(dc, &DrawingState::backgroundColor, color);
}

ColorRef GetTextColor(DcHandle dc) { return GetColor(dc, &DrawingState::textColor); }

ColorRef SetTextColor(DcHandle dc, ColorRef color) {
  return SetColor(dc, &DrawingState::textColor, color);
}

bool SetBkMode(DcHandle dc, BackgroundMode mode) {
  const auto context = FindDC(dc);
  if (context) context->backgroundMode = mode;
  return context != nullptr;
}

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  const int64_t product = int64_t{value} * numerator;
  // Half the divisor, added away from zero, makes the truncating division round to the nearest: 7
  // x 1 / 2 is (7 + 1) / 2 = 4, and -7 gives -4. Widening comes before std::abs because the lowest
  // int32_t has no positive counterpart.
  const int64_t half = std::abs(int64_t{denominator}) / 2;
  const int64_t result = (product < 0 ? product - half : product + half) / denominator;
  // -1 can also be a true result, so it does not prove a failure by itself.
  return std::in_range<int32_t>(result) ? static_cast<int32_t>(result) : -1;
}

}  // namespace platform
