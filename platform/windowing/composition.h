// Putting windows together as the user sees them. For use inside the platform layer only.
#pragma once

#include <memory>

#include "platform/graphics/surface.h"
#include "platform/windowing/window_system.h"

namespace platform {

/// Hands an area of a window to the host, together with the windows that lie over it.
void PresentWindow(Window& window, const Rect& area);
inline void PresentWindow(Window& window) { PresentWindow(window, window.Area()); }

/// A surface on the host's display.
class DisplaySurface : public Surface {
 public:
  Size DisplaySize() const override { return CurrentHost().Display().size; }
  int32_t DisplayBitsPerPixel() const override { return CurrentHost().Display().bitsPerPixel; }
};

/// What is drawn on these is presented at once.
std::shared_ptr<Surface> MakeWindowSurface(WindowHandle window);
std::shared_ptr<Surface> MakeScreenSurface();

}  // namespace platform
