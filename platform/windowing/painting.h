// Device contexts onto windows and the screen, and the bookkeeping of what needs repainting.
// Whatever is drawn on a visible window is on the screen when the drawing call returns.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

/// A context onto the client area, which may be kept for as long as the window lives. A null window
/// means the screen: that context shows and changes what the program's windows show there. Null
/// for a window that is gone.
DcHandle GetDC(WindowHandle window = {});
bool ReleaseDC(WindowHandle window, DcHandle dc);

/// Asks for a WM_PAINT. No rectangle means the whole client area; `erase` has BeginPaint fill the
/// area with the class's background.
bool InvalidateRect(WindowHandle window, std::optional<Rect> area = {}, bool erase = false);
/// Marks the whole window as needing no repaint.
bool ValidateRect(WindowHandle window);
/// The rectangle around all that needs repainting, if anything does.
std::optional<Rect> GetUpdateRect(WindowHandle window);

struct PaintStruct {
  DcHandle dc;
  Rect area;
};

/// Takes over the update rectangle, which leaves the window validated.
PaintStruct BeginPaint(WindowHandle window);
void EndPaint(WindowHandle window, const PaintStruct& paint);

/// Shifts the client area's pixels and invalidates what that lays bare.
bool ScrollWindow(WindowHandle window, int32_t dx, int32_t dy);

}  // namespace platform
