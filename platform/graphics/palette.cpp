/*
 * Keeps logical palettes in a handle table, and beside them one system palette and one set of
 * element colours that all device contexts share. Selecting a palette only puts it in a device
 * context; realizing it copies its entries into the system palette, index for index, between the
 * static entries at both ends. The handle realized last is remembered, so that animating that
 * palette can load it again. Calls that reach the system palette through a device context first
 * ask whether its display has one.
 */
#include "platform/graphics/palette.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/graphics/device_context.h"

namespace platform {
namespace {

constexpr size_t kMaxEntries = 256;

/// The default palette. Its halves are the two ends of the system palette.
constexpr std::array<PaletteEntry, 20> kStaticEntries{{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// Elements not named here, such as COLOR_WINDOWFRAME and the text of menus, windows and buttons,
// stay zero, which is black. The array's length relies on COLOR_BTNTEXT being the last element.
constexpr std::array<ColorRef, COLOR_BTNTEXT + 1> DefaultSystemColors() {
  std::array<ColorRef, COLOR_BTNTEXT + 1> colors{};
  for (const auto element : {COLOR_INACTIVECAPTION, COLOR_MENU, COLOR_WINDOW, COLOR_CAPTIONTEXT,
                             COLOR_APPWORKSPACE, COLOR_HIGHLIGHTTEXT}) {
    colors[element] = kWhite;
  }
  for (const auto element : {COLOR_SCROLLBAR, COLOR_BACKGROUND, COLOR_ACTIVEBORDER,
                             COLOR_INACTIVEBORDER, COLOR_BTNFACE}) {
    colors[element] = RGB(192, 192, 192);
  }
  colors[COLOR_BTNSHADOW] = colors[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  colors[COLOR_ACTIVECAPTION] = colors[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
  return colors;
}

struct SystemPalette {
  constexpr SystemPalette() { LoadStatic(); }

  // Ten of the twenty static entries at each end, or one, which leaves black first and white last.
  constexpr size_t StaticAtEachEnd() const {
    return use == SYSPAL_STATIC ? kStaticEntries.size() / 2 : 1;
  }

  // Fills indices 0 to 9 and 246 to 255, or just 0 and 255 under SYSPAL_NOSTATIC. The entries
  // between are left as they are.
  constexpr void LoadStatic() {
    const auto count = static_cast<ptrdiff_t>(StaticAtEachEnd());
    std::copy_n(kStaticEntries.begin(), count, entries.begin());
    std::copy_n(kStaticEntries.end() - count, count, entries.end() - count);
  }

  // Answers the number of entries copied. With ten static ones at each end, a palette of 256 fills
  // 10 to 245 and answers 236, one of 16 answers 6, and one of 5 answers 0 because its entries all
  // fall on static places.
  size_t Load(const Palette& palette) {
    const size_t first = StaticAtEachEnd();
    const size_t end = std::clamp(palette.size(), first, kMaxEntries - first);
    for (size_t i = first; i < end; ++i) entries[i] = palette[i];
    return end - first;
  }

  SystemPaletteUse use = SYSPAL_STATIC;
  // Null until a palette is realized. Compared by AnimatePalette.
  PaletteHandle realized;
  std::array<PaletteEntry, kMaxEntries> entries{};
  std::array<ColorRef, COLOR_BTNTEXT + 1> elementColors = DefaultSystemColors();
};

// Initialised at compile time, so it is ready before any code runs.
constinit SystemPalette gSystem;

bool HasSystemPalette(DcHandle dc) { return (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0; }

/// At most `count` entries from `start` on; none of a palette that may not be changed.
std::span<PaletteEntry> EntriesToChange(PaletteHandle palette, size_t start, size_t count) {
  const auto found = Palettes().Find(palette);
  // The start is checked first, since the subtraction below would wrap around if it lay past the
  // end. In a palette of 256, a start of 250 and a count of 10 give 6 entries. The span points
  // into the table's object, so it must not be kept past the palette's deletion.
  if (!found || Palettes().IsStock(palette) || start >= found->size()) return {};
  return std::span(*found).subspan(start, std::min(count, found->size() - start));
}

}  // namespace

// The table is never destroyed, so handles still work while the program shuts down.
PaletteTable& Palettes() {
  static auto* const table =
      new PaletteTable{Palette(kStaticEntries.begin(), kStaticEntries.end())};
  return *table;
}

PaletteHandle CreatePalette(std::span<const PaletteEntry> entries) {
  if (entries.empty() || entries.size() > kMaxEntries) return {};
  return Palettes().Add(Palette(entries.begin(), entries.end()));
}

// Answers true for a stock palette too, but leaves it in place. A deleted palette lives on in the
// device contexts that have it selected.
bool DeleteObject(PaletteHandle palette) { return Palettes().Delete(palette); }

PaletteHandle GetStockObject(StockPalette which) { return PaletteTable::Stock(which); }

std::vector<PaletteEntry> GetPaletteEntries(PaletteHandle palette) {
  const auto found = Palettes().Find(palette);
  return found ? *found : Palette{};
}

// Leaves the system palette alone, even when this palette is the realized one; the new colours get
// there when it is realized or animated.
size_t SetPaletteEntries(PaletteHandle palette, size_t start,
                         std::span<const PaletteEntry> entries) {
  const std::span<PaletteEntry> changed = EntriesToChange(palette, start, entries.size());
  std::ranges::copy(entries.first(changed.size()), changed.begin());
  return changed.size();
}

bool AnimatePalette(PaletteHandle palette, size_t start, std::span<const PaletteEntry> entries) {
  const std::span<PaletteEntry> changed = EntriesToChange(palette, start, entries.size());
  if (changed.empty()) return false;
  for (size_t i = 0; i < changed.size(); ++i) {
    // The flags are replaced along with the colour, so an entry that arrives without PC_RESERVED
    // cannot be animated again.
    if ((changed[i].flags & PC_RESERVED) != 0) changed[i] = entries[i];
  }
  // Some entries were found above, so the palette exists and the pointer is not null.
  if (palette == gSystem.realized) gSystem.Load(*Palettes().Find(palette));
  return true;
}

PaletteHandle SelectPalette(DcHandle dc, PaletteHandle palette) {
  const auto context = FindDC(dc);
  return context ? Palettes().Select(context->palette, palette) : PaletteHandle{};
}

size_t RealizePalette(DcHandle dc) {
  if (!HasSystemPalette(dc)) return 0;
  const auto context = FindDC(dc);
  // The default palette's colours have their places already.
  if (Palettes().IsStock(context->palette.handle)) return 0;
  gSystem.realized = context->palette.handle;
  // Places past the end of a short palette keep what was loaded there before.
  return gSystem.Load(*context->palette);
}

std::vector<PaletteEntry> GetSystemPaletteEntries(DcHandle dc) {
  if (!HasSystemPalette(dc)) return {};
  return {gSystem.entries.begin(), gSystem.entries.end()};
}

SystemPaletteUse GetSystemPaletteUse(DcHandle dc) {
  return HasSystemPalette(dc) ? gSystem.use : SYSPAL_ERROR;
}

SystemPaletteUse SetSystemPaletteUse(DcHandle dc, SystemPaletteUse use) {
  if (!HasSystemPalette(dc) || use == SYSPAL_ERROR) return SYSPAL_ERROR;
  const SystemPaletteUse previous = std::exchange(gSystem.use, use);
  // Must follow the change of use, which decides how many entries are written. Going back to
  // SYSPAL_STATIC thus restores all twenty; the other way, 18 old ones stay until a palette is
  // loaded over them.
  gSystem.LoadStatic();
  return previous;
}

ColorRef GetSysColor(DisplayElement element) {
  return element <= COLOR_BTNTEXT ? gSystem.elementColors[element] : kBlack;
}

bool SetSysColors(std::span<const DisplayElement> elements, std::span<const ColorRef> colors) {
  if (elements.size() != colors.size()) return false;
  for (size_t i = 0; i < elements.size(); ++i) {
    // Unknown elements are skipped without failing the call. For an element listed twice, the
    // later colour holds.
    if (elements[i] <= COLOR_BTNTEXT) gSystem.elementColors[elements[i]] = colors[i];
  }
  return true;
}

// Also forgets the realized palette and restores the element colours. Logical palettes are not
// touched.
void ResetSystemPalette() { gSystem = {}; }

}  // namespace platform
