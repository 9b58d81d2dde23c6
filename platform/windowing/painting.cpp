/*
 * Keeps two rectangles for each window, what needs repainting and what of that needs erasing, and
 * gives out device contexts to draw with. InvalidateRect grows them; BeginPaint reports the first,
 * fills the second and then clears both. ScrollWindow feeds the strips it lays bare back into
 * InvalidateRect.
 */
#include "platform/windowing/painting.h"

#include <algorithm>

#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "platform/windowing/composition.h"
#include "platform/windowing/window_system.h"

namespace platform {

DcHandle GetDC(WindowHandle window) {
  if (!window) return CreateSurfaceDC(MakeScreenSurface());
  return IsWindow(window) ? CreateSurfaceDC(MakeWindowSurface(window)) : DcHandle{};
}

bool ReleaseDC(WindowHandle /*window*/, DcHandle dc) { return DeleteDC(dc); }

bool InvalidateRect(WindowHandle window, std::optional<Rect> area, bool erase) {
  Window* found = FindWindow(window);
  if (found == nullptr) return false;
  // Clipping keeps `invalid` within the client area. Only one surrounding rectangle is kept, so
  // invalidating two opposite corners invalidates everything between them.
  const Rect inside = area.value_or(found->Area()).Intersection(found->Area());
  found->invalid = found->invalid.Union(inside);
  if (erase) found->toErase = found->toErase.Union(inside);
  return true;
}

bool ValidateRect(WindowHandle window) {
  Window* found = FindWindow(window);
  if (found == nullptr) return false;
  found->invalid = {};
  found->toErase = {};
  return true;
}

std::optional<Rect> GetUpdateRect(WindowHandle window) {
  const Window* found = FindWindow(window);
  if (found == nullptr || found->invalid.IsEmpty()) return std::nullopt;
  return found->invalid;
}

PaintStruct BeginPaint(WindowHandle window) {
  const Window* found = FindWindow(window);
  if (found == nullptr) return {};
  // The update rectangle is copied and the background filled before ValidateRect empties both
  // rectangles.
  const PaintStruct paint{GetDC(window), found->invalid};
  FillRect(paint.dc, found->toErase, found->windowClass.background);
  ValidateRect(window);
  return paint;
}

void EndPaint(WindowHandle window, const PaintStruct& paint) { ReleaseDC(window, paint.dc); }

bool ScrollWindow(WindowHandle window, int32_t dx, int32_t dy) {
  Window* found = FindWindow(window);
  if (found == nullptr) return false;
  const Rect all = found->Area();
  // A longer shift would also move everything out, so clamping loses nothing and keeps the sums
  // small.
  dx = std::clamp(dx, -all.right, all.right);
  dy = std::clamp(dy, -all.bottom, all.bottom);

  // A copy, since source and target overlap in the same buffer.
  const PixelBlock before = found->pixels;
  found->pixels.Copy(before, {dx, dy});
  PresentWindow(*found);

  const Rect kept = all.Moved(dx, dy);
  // At width 100 and dx 10, the left strip covers 0 to 10; the right one would start at 110, past
  // the edge.
  for (const Rect& bare :
       {Rect{0, 0, kept.left, all.bottom}, Rect{kept.right, 0, all.right, all.bottom},
        Rect{0, 0, all.right, kept.top}, Rect{0, kept.bottom, all.right, all.bottom}}) {
    InvalidateRect(window, bare, true);
  }
  return true;
}

}  // namespace platform
