// Device contexts: what every drawing call draws on, with the colours and modes it draws in.
//
// Those of windows and the screen come from GetDC, a printer's from CreateDC. A new one holds a
// black pen, a white brush, the system font and the default palette, and draws black text on an
// opaque white background.
#pragma once

#include <cstdint>

#include "platform/graphics/color.h"
#include "platform/handle.h"

namespace platform {

/// A memory device context for the display of `dc`. It draws on the bitmap selected into it.
DcHandle CreateCompatibleDC(DcHandle dc);
bool DeleteDC(DcHandle dc);

enum DeviceCapability {
  HORZRES,
  VERTRES,
  BITSPIXEL,
  PLANES,
  /// The entries of the default palette on a palette display, else all its colours (at most 2^24).
  NUMCOLORS,
  RASTERCAPS,
  LOGPIXELSX,
  LOGPIXELSY,
  /// 0 on a display without a palette.
  SIZEPALETTE,
};

/// The bit of RASTERCAPS that a display with a system palette has.
inline constexpr int32_t RC_PALETTE = 0x0100;

/// 0 for a null or stale handle.
int32_t GetDeviceCaps(DcHandle dc, DeviceCapability capability);

/// What calls that answer a colour give when they fail.
inline constexpr ColorRef CLR_INVALID = 0xFFFFFFFF;

/// The setters answer the previous colour.
ColorRef GetBkColor(DcHandle dc);
ColorRef SetBkColor(DcHandle dc, ColorRef color);
ColorRef GetTextColor(DcHandle dc);
ColorRef SetTextColor(DcHandle dc, ColorRef color);

/// Whether the background colour fills the gaps of text, hatches and dashes.
enum BackgroundMode { TRANSPARENT = 1, OPAQUE = 2 };

bool SetBkMode(DcHandle dc, BackgroundMode mode);

/// Which parts of crossing or nested polygons are inside: those within an odd number of outlines,
/// or those that the outlines wind around.
enum FillMode { ALTERNATE = 1, WINDING = 2 };

/// value x numerator / denominator, rounded to the nearest. -1 when there is no such 32-bit number.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

}  // namespace platform
