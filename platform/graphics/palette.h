// Logical palettes, the system palette of displays that have one, and the system's own colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/handle.h"

namespace platform {

/// Marks an entry that AnimatePalette may change.
inline constexpr uint8_t PC_RESERVED = 1;

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;

  bool operator==(const PaletteEntry&) const = default;
};

/// Null unless there are 1 to 256 entries.
PaletteHandle CreatePalette(std::span<const PaletteEntry> entries);
bool DeleteObject(PaletteHandle palette);

enum StockPalette { DEFAULT_PALETTE };

PaletteHandle GetStockObject(StockPalette which);

/// None for a null or stale handle.
std::vector<PaletteEntry> GetPaletteEntries(PaletteHandle palette);

/// Answers how many of the entries had room.
size_t SetPaletteEntries(PaletteHandle palette, size_t start,
                         std::span<const PaletteEntry> entries);

/// Replaces only entries marked PC_RESERVED. The system palette follows at once when `palette` is
/// the one realized in it.
bool AnimatePalette(PaletteHandle palette, size_t start, std::span<const PaletteEntry> entries);

/// Answers the palette that was selected before, null on failure.
PaletteHandle SelectPalette(DcHandle dc, PaletteHandle palette);

/// Loads the selected palette into the system palette, entry for entry, leaving out the static
/// ones. Answers how many were loaded: none on a display without a palette.
size_t RealizePalette(DcHandle dc);

/// None on a display without a palette.
std::vector<PaletteEntry> GetSystemPaletteEntries(DcHandle dc);

/// How many entries the system keeps for itself: ten at each end, or only black and white.
enum SystemPaletteUse { SYSPAL_ERROR, SYSPAL_STATIC, SYSPAL_NOSTATIC };

/// Both answer SYSPAL_ERROR on a display without a palette; the setter else the previous use.
SystemPaletteUse GetSystemPaletteUse(DcHandle dc);
SystemPaletteUse SetSystemPaletteUse(DcHandle dc, SystemPaletteUse use);

enum DisplayElement {
  COLOR_SCROLLBAR,
  COLOR_BACKGROUND,
  COLOR_ACTIVECAPTION,
  COLOR_INACTIVECAPTION,
  COLOR_MENU,
  COLOR_WINDOW,
  COLOR_WINDOWFRAME,
  COLOR_MENUTEXT,
  COLOR_WINDOWTEXT,
  COLOR_CAPTIONTEXT,
  COLOR_ACTIVEBORDER,
  COLOR_INACTIVEBORDER,
  COLOR_APPWORKSPACE,
  COLOR_HIGHLIGHT,
  COLOR_HIGHLIGHTTEXT,
  COLOR_BTNFACE,
  COLOR_BTNSHADOW,
  COLOR_GRAYTEXT,
  COLOR_BTNTEXT,
};

ColorRef GetSysColor(DisplayElement element);

/// One colour for each element; false, changing nothing, when the counts differ.
bool SetSysColors(std::span<const DisplayElement> elements, std::span<const ColorRef> colors);

}  // namespace platform
