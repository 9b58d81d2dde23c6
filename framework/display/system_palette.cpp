// TPalette's dealings with the system palette, on the displays that have one.

#include <array>
#include <optional>

#include "framework/base/debug_output.h"
#include "framework/base/fatal_error.h"
#include "framework/display/palette.h"
#include "framework/display/screen_dc.h"
#include "platform/graphics/dc.h"

namespace {

using enum platform::DisplayElement;
using platform::kBlack;
using platform::kWhite;

// One desktop element with its colour, the pair that CurrentScheme reads and Apply writes.
struct ElementColor {
  platform::DisplayElement element;
  platform::ColorRef color;
};

using Scheme = std::array<ElementColor, 19>;

/// A desktop that needs no colour but the two which every palette keeps.
constexpr Scheme kBlackAndWhite{{
    {COLOR_ACTIVEBORDER, kBlack},    {COLOR_ACTIVECAPTION, kWhite}, {COLOR_APPWORKSPACE, kWhite},
    {COLOR_BACKGROUND, kWhite},      {COLOR_BTNFACE, kWhite},       {COLOR_BTNSHADOW, kBlack},
    {COLOR_BTNTEXT, kBlack},         {COLOR_CAPTIONTEXT, kBlack},   {COLOR_GRAYTEXT, kBlack},
    {COLOR_HIGHLIGHT, kBlack},       {COLOR_HIGHLIGHTTEXT, kWhite}, {COLOR_INACTIVEBORDER, kWhite},
    {COLOR_INACTIVECAPTION, kWhite}, {COLOR_MENU, kWhite},          {COLOR_MENUTEXT, kBlack},
    {COLOR_SCROLLBAR, kWhite},       {COLOR_WINDOW, kWhite},        {COLOR_WINDOWFRAME, kBlack},
    {COLOR_WINDOWTEXT, kBlack},
}};

/// The user's colours, once Init has replaced them.
constinit std::optional<Scheme> sSavedScheme;

Scheme CurrentScheme() {
  // The constant serves as the list of elements; the loop replaces the colours in it.
  Scheme scheme = kBlackAndWhite;
  for (ElementColor& entry : scheme) entry.color = platform::GetSysColor(entry.element);
  return scheme;
}

void Apply(const Scheme& scheme) {
  for (const ElementColor& entry : scheme) {
    // One element a call, because the scheme stores pairs, while SetSysColors wants the elements
    // and the colours as two separate runs.
    platform::SetSysColors({&entry.element, 1}, {&entry.color, 1});
  }
}

}  // namespace

void TPalette::Init() {
  const TScreenDC screen;
  const bool hasPalette =
      (platform::GetDeviceCaps(screen, platform::RASTERCAPS) & platform::RC_PALETTE) != 0;
  if (!hasPalette || !sUseAllColors) return;
  // Once the switch below has succeeded, a further call stops here and does not save black and
  // white over the user's colours.
  if (platform::GetSystemPaletteUse(screen) != platform::SYSPAL_STATIC) return;

  TError::OutputWindow("NEW SYSTEM COLORS %d", sUseAllColors);
  // Must come before Apply, which changes what GetSysColor returns.
  sSavedScheme = CurrentScheme();
  SetPaletteCleanup(&Cleanup);
  // A failure is logged and goes no further. The scheme is already saved by then, so Cleanup
  // restores the colours in either case.
  if (platform::SetSystemPaletteUse(screen, platform::SYSPAL_NOSTATIC) == platform::SYSPAL_ERROR) {
    TError::OutputWindow("unable to set system palette use");
  }
  Apply(kBlackAndWhite);
}

void TPalette::Cleanup() {
  // Nothing saved means that Init changed nothing, so there is nothing to put back.
  if (!sSavedScheme) return;
  // The static entries return first, then the colours that are shown with them. The temporary
  // context lives until the end of this statement, which is as long as the call needs it.
  platform::SetSystemPaletteUse(TScreenDC(), platform::SYSPAL_STATIC);
  Apply(*sSavedScheme);
}
