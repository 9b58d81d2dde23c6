/*
 * Creates, shows, moves and destroys windows on top of the window system and the host. Creation
 * adds a hidden window, opens its host window if it is top-level, fits its pixels and then sends
 * WM_CREATE; destruction announces WM_DESTROY through the family before anything is removed.
 * Callers give places and sizes with the caption, whereas `client` leaves it out. A window
 * procedure may destroy windows, so handles are what is kept across SendMessage.
 */
#include "platform/windowing/windows.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "platform/windowing/composition.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

/// The room left above a framed window for the desktop's title bar.
constexpr int32_t kCaptionHeight = 24;
constexpr int32_t kLargestSide = 16384;
constexpr int32_t kFarthestPosition = 32767;

/// The client area of a window at that place. Nothing when it would be too large.
std::optional<Rect> ClientArea(Point position, Size size, int32_t captionHeight) {
  if (size.width > kLargestSide || size.height > kLargestSide) return std::nullopt;
  // Far positions are pulled in, not refused as large sizes are, which keeps the edges computed
  // from them far from overflowing.
  const auto near = [](int32_t at) {
    return std::clamp(at, -kFarthestPosition, kFarthestPosition);
  };
  // With a caption of 24, position (10, 10) and size 200 by 100 give a client area at (10, 34) of
  // 200 by 76. A negative width or a height below the caption's gives 0.
  return Rect::At({near(position.x), near(position.y) + captionHeight},
                  {std::max(size.width, 0), std::max(size.height, captionHeight) - captionHeight});
}

/// Lets a child's parent show again where the child was.
void Uncover(Window* parent, const Rect& area) {
  if (parent == nullptr) return;
  // The parent kept its own pixels while it was covered, so they can be shown at once, and the
  // repaint asks for no erasing.
  PresentWindow(*parent, area);
  InvalidateRect(parent->handle, area);
}

// Parent and area are read first, because RemoveWindow ends the window's life. A hidden window
// covered nothing, so its parent is left alone.
void Discard(WindowHandle handle) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return;
  Window* parent = window->shown ? window->parent : nullptr;
  const Rect area = window->client;
  RemoveWindow(*window);
  Uncover(parent, area);
}

/// Sends WM_DESTROY to each window of a family that has not had it yet, parents first.
void AnnounceDestruction(WindowHandle handle) {
  Window* window = FindWindow(handle);
  if (window == nullptr) return;
  // The mark is set before sending, so that DestroyWindow called on this window from its own
  // WM_DESTROY returns false and the message is not sent twice.
  if (!std::exchange(window->dying, true)) SendMessage(handle, WM_DESTROY);

  window = FindWindow(handle);
  if (window == nullptr) return;
  // Handles are collected first, since a child's procedure may change the list during the walk. A
  // child that is gone by its turn is skipped.
  std::vector<WindowHandle> children;
  children.reserve(window->children.size());
  for (const Window* child : window->children) children.push_back(child->handle);
  for (const WindowHandle child : children) AnnounceDestruction(child);
}

/// A desktop hands the keyboard to any window that appears.
void KeepKeyboard() {
  // System().focus still names the earlier window at this point, so activating its top-level
  // window takes the keyboard back, and brings that window to the front too.
  if (Window* focus = FindWindow(System().focus)) ActivateWindow(TopLevelOf(*focus));
}

intptr_t* FindExtraLong(WindowHandle handle, int32_t index) {
  Window* window = FindWindow(handle);
  // A negative index turns into a huge size_t, so this one comparison rejects both ends of the
  // range.
  if (window == nullptr || static_cast<size_t>(index) >= window->extraLongs.size()) return nullptr;
  return &window->extraLongs[index];
}

}  // namespace

bool RegisterClass(const WindowClass& windowClass) {
  // A negative count is refused here because it becomes a vector's size when a window is created.
  if (windowClass.procedure == nullptr || windowClass.windowExtraLongs < 0) return false;
  return System().classes.emplace(FoldCase(windowClass.name), windowClass).second;
}

WindowHandle CreateWindowEx(uint32_t extendedStyle, std::string_view className,
                            std::string_view title, uint32_t style, Point position, Size size,
                            WindowHandle parent) {
  const bool isChild = (style & WS_CHILD) != 0;
  const bool framed = !isChild && (style & WS_CAPTION) != 0;
  const int32_t captionHeight = framed ? kCaptionHeight : 0;
  const auto found = System().classes.find(FoldCase(className));
  const auto client = ClientArea(position, size, captionHeight);
  // All refusals come before AddWindow, so they leave nothing to undo.
  if (found == System().classes.end() || !client || (isChild && !IsWindow(parent))) return {};

  const WindowClass& windowClass = found->second;
  Window& window = AddWindow({.windowClass = windowClass,
                              .procedure = windowClass.procedure,
                              .extraLongs = std::vector<intptr_t>(windowClass.windowExtraLongs),
                              .parent = isChild ? FindWindow(parent) : nullptr,
                              .client = *client,
                              .captionHeight = captionHeight,
                              .topmost = !isChild && (extendedStyle & WS_EX_TOPMOST) != 0});
  const WindowHandle handle = window.handle;
  if (!isChild) {
    window.onHost =
        CurrentHost().OpenWindow({handle, windowClass.name, std::string(title), *client, framed,
                                  (style & WS_THICKFRAME) != 0, window.topmost});
    // Without a host window the new entry is taken out again. It has had no WM_CREATE, so it gets
    // no WM_DESTROY either.
    if (!window.onHost) {
      Discard(handle);
      return {};
    }
  }
  // Comes before WM_CREATE, so the procedure already has pixels of the right size to draw on.
  FitPixels(window);

  try {
    SendMessage(handle, WM_CREATE);
  } catch (...) {
    Discard(handle);
    throw;
  }
  // The procedure may have destroyed its own window during WM_CREATE.
  return IsWindow(handle) ? handle : WindowHandle{};
}

bool DestroyWindow(WindowHandle window) {
  const Window* found = FindWindow(window);
  if (found == nullptr || found->dying) return false;
  // An exception from a procedure cuts the announcements short, but the family is still removed
  // before it travels on.
  try {
    AnnounceDestruction(window);
  } catch (...) {
    Discard(window);
    throw;
  }
  Discard(window);
  return true;
}

bool IsWindow(WindowHandle window) { return FindWindow(window) != nullptr; }

bool ShowWindow(WindowHandle window, ShowCommand command) {
  Window* found = FindWindow(window);
  if (found == nullptr) return false;
  const bool show = command != SW_HIDE;
  // Showing a window that is already shown skips this block, yet SW_SHOWNORMAL still activates it
  // below.
  if (std::exchange(found->shown, show) != show) {
    if (found->onHost) found->onHost->SetVisible(show);
    if (show) {
      PresentWindow(*found);
      InvalidateRect(window);
      if (command == SW_SHOWNOACTIVATE && found->onHost) KeepKeyboard();
    } else {
      Uncover(found->parent, found->client);
    }
  }
  if (command == SW_SHOWNORMAL && found->onHost) ActivateWindow(*found);
  return true;
}

bool IsWindowVisible(WindowHandle window) {
  const Window* found = FindWindow(window);
  return found != nullptr && IsOnScreen(*found);
}

bool SetWindowPos(WindowHandle window, Point position, Size size, uint32_t flags) {
  Window* found = FindWindow(window);
  if (found == nullptr) return false;
  const Rect old = found->client;
  // The caption is added back because ClientArea takes it off again: with a caption of 24, a
  // client top of 34 becomes 10 here and 34 once more there.
  if ((flags & SWP_NOMOVE) != 0) position = {old.left, old.top - found->captionHeight};
  if ((flags & SWP_NOSIZE) != 0) size = {old.Width(), old.Height() + found->captionHeight};
  const auto client = ClientArea(position, size, found->captionHeight);
  if (!client) return false;
  // This also returns before SWP_NOCOPYBITS is looked at, so an unchanged place invalidates
  // nothing.
  if (*client == old) return true;

  if (found->onHost) found->onHost->SetBounds(*client);
  PlaceWindow(*found, *client);
  // PlaceWindow presents only after a change of size, so a child that merely moved is presented
  // here, after its parent has been restored at the old place.
  if (found->parent != nullptr && found->shown) {
    Uncover(found->parent, old);
    PresentWindow(*found);
  }
  if ((flags & SWP_NOCOPYBITS) != 0) InvalidateRect(window, found->Area(), true);
  return true;
}

Rect GetWindowRect(WindowHandle window) {
  const Window* found = FindWindow(window);
  if (found == nullptr) return {};
  const Point corner = ClientToScreen(window, {});
  Rect whole = found->Area().Moved(corner.x, corner.y);
  whole.top -= found->captionHeight;
  return whole;
}

Rect GetClientRect(WindowHandle window) {
  const Window* found = FindWindow(window);
  return found != nullptr ? found->Area() : Rect{};
}

Point ClientToScreen(WindowHandle window, Point point) {
  // Each client area is relative to its parent's, so the corners add up. In a child at (5, 5) of a
  // window at (100, 124), the point (1, 1) is (106, 130) on the screen.
  for (const Window* each = FindWindow(window); each != nullptr; each = each->parent) {
    point = {point.x + each->client.left, point.y + each->client.top};
  }
  return point;
}

Point ScreenToClient(WindowHandle window, Point point) {
  // The mapping is a plain shift, so the screen position of (0, 0) is enough to reverse it.
  const Point corner = ClientToScreen(window, {});
  return {point.x - corner.x, point.y - corner.y};
}

// The enum's type alone selects this overload; a plain integer index reaches the extra values.
bool SetWindowLong(WindowHandle window, WindowProcedureIndex /*index*/, WindowProcedure procedure) {
  Window* found = FindWindow(window);
  if (found == nullptr || procedure == nullptr) return false;
  found->procedure = procedure;
  return true;
}

bool SetWindowLong(WindowHandle window, int32_t index, intptr_t value) {
  intptr_t* extra = FindExtraLong(window, index);
  if (extra != nullptr) *extra = value;
  return extra != nullptr;
}

// A result of 0 may be a stored 0, a missing window or an index out of range.
intptr_t GetWindowLong(WindowHandle window, int32_t index) {
  const intptr_t* extra = FindExtraLong(window, index);
  return extra != nullptr ? *extra : 0;
}

int32_t GetSystemMetrics(SystemMetric metric) {
  const Size screen = CurrentHost().Display().size;
  switch (metric) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return screen.width;
    case SM_CYSCREEN:
      return screen.height;
    case SM_CYFULLSCREEN:
      return screen.height - kCaptionHeight;
    case SM_CYCAPTION:
      return kCaptionHeight;
    case SM_CXFRAME:
    case SM_CYFRAME:
      break;
  }
  return 0;
}

}  // namespace platform
