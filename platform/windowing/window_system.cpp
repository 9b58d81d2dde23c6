/*
 * Owns all windows and their order. The handle table keeps them alive, while `children`, `parent`
 * and `topLevel` are plain pointers to the same objects, so adding and removing must change both
 * sides together. Focus, capture and posted messages name windows by handle instead. PlaceWindow
 * changes a client area and has FitPixels rebuild the pixels before anything is presented.
 */
#include "platform/windowing/window_system.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/drawing.h"
#include "platform/graphics/surface.h"
#include "platform/handle_table.h"
#include "platform/windowing/composition.h"
#include "platform/windowing/painting.h"

namespace platform {
namespace {

// The table and the state are never destroyed, so that static objects may use windows to the end.
// The table also outlasts a reset, which keeps the handles of earlier windows stale.
HandleTable<WindowHandle, Window>& Windows() {
  static auto* const table = new HandleTable<WindowHandle, Window>;
  return *table;
}

std::vector<Window*>& SiblingsOf(const Window& window) {
  return window.parent != nullptr ? window.parent->children : System().topLevel;
}

// Keeps topmost windows at the end of the list, in front of ordinary ones. With A, B and a topmost
// T in that order, bringing A to the front gives B, A, T. A new window is not in the list yet, and
// erasing it does nothing.
void BringToFront(Window& window) {
  std::vector<Window*>& siblings = SiblingsOf(window);
  std::erase(siblings, &window);
  const auto behind = window.topmost ? siblings.end()
                                     : std::find_if(siblings.begin(), siblings.end(),
                                                    [](const Window* w) { return w->topmost; });
  siblings.insert(behind, &window);
}

}  // namespace

WindowSystem& System() {
  static auto* const system = new WindowSystem;
  return *system;
}

void ResetWindowSystem() {
  for (const WindowHandle handle : Windows().Handles()) Windows().Remove(handle);
  System() = {};
  ResetSystemPalette();
}

Window& AddWindow(Window window) {
  const auto added = std::make_shared<Window>(std::move(window));
  added->handle = Windows().Add(added);
  BringToFront(*added);
  return *added;
}

// Each child takes itself off `children`, which ends the loop. The reference is no longer valid on
// return.
void RemoveWindow(Window& window) {
  while (!window.children.empty()) RemoveWindow(*window.children.back());

  WindowSystem& system = System();
  const WindowHandle handle = window.handle;
  std::erase_if(system.posted, [handle](const Message& each) { return each.window == handle; });
  if (system.capture == handle) system.capture = {};
  // As children go first, a focus deep in the family climbs step by step to the parent of the
  // outermost window removed.
  if (system.focus == handle) {
    system.focus = window.parent != nullptr ? window.parent->handle : WindowHandle{};
  }
  std::erase(SiblingsOf(window), &window);
  Windows().Remove(handle);
}

Window* FindWindow(WindowHandle handle) { return Windows().Find(handle).get(); }

Window& TopLevelOf(Window& window) {
  return window.parent != nullptr ? TopLevelOf(*window.parent) : window;
}

bool IsOnScreen(const Window& window) {
  return window.shown && (window.parent == nullptr || IsOnScreen(*window.parent));
}

void ActivateWindow(Window& window) {
  if (window.shown) window.onHost->Activate();
  NoteActivation(window);
}

void NoteActivation(Window& window) {
  BringToFront(window);
  Window* focus = FindWindow(System().focus);
  // A descendant that already has the focus keeps it when its top-level window is activated.
  if (focus == nullptr || &TopLevelOf(*focus) != &window) System().focus = window.handle;
}

// The window must be in the table already, since GetDC looks it up by handle. The background goes
// on before the old pixels: growing from 100 to 120 wide keeps columns 0 to 99 and shows
// background in 100 to 119.
void FitPixels(Window& window) {
  const PixelBlock old =
      std::exchange(window.pixels, PixelBlock({window.client.Width(), window.client.Height()}));
  const DcHandle dc = GetDC(window.handle);
  FillRect(dc, window.Area(), window.windowClass.background);
  ReleaseDC(window.handle, dc);
  window.pixels.Copy(old, {});
}

void PlaceWindow(Window& window, const Rect& client) {
  const Rect old = std::exchange(window.client, client);
  const bool newWidth = client.Width() != old.Width();
  const bool newHeight = client.Height() != old.Height();
  if (!newWidth && !newHeight) return;

  FitPixels(window);
  window.invalid = window.invalid.Intersection(window.Area());
  PresentWindow(window);

  const uint32_t style = window.windowClass.style;
  if ((newWidth && (style & CS_HREDRAW) != 0) || (newHeight && (style & CS_VREDRAW) != 0)) {
    InvalidateRect(window.handle, window.Area(), true);
  } else {
    // Growing from 200 to 300 wide invalidates columns 200 to 299. After shrinking, the strip's
    // left edge lies beyond its right one and it covers nothing.
    InvalidateRect(window.handle, Rect{old.Width(), 0, client.Width(), client.Height()}, true);
    InvalidateRect(window.handle, Rect{0, old.Height(), client.Width(), client.Height()}, true);
  }
}

}  // namespace platform
