/*
 * Keeps an SDL window in step with the bounds, visibility and pixels that the program asks for.
 * Bounds are in the program's coordinates: Open and MoveTo add the main display's corner on the
 * way to SDL, and CurrentBounds takes it off again. Present copies pixels into the window's
 * surface and sends on the rows that changed, or the whole surface once after MarkStale. The
 * windows find one another through the list in the shared Desktop, which must outlive them.
 */
#include "platform/host/desktop_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <SDL.h>

#include "platform/host/x11_extras.h"

namespace platform {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The desktop has no empty windows.
int AtLeastOne(int32_t length) { return std::max(length, 1); }

/// The view's pixels in the target's format. They are copied only if that is another.
SurfacePtr InFormatOf(const SDL_Surface& target, const PixelView& view) {
  // Borrows the view's pixels, which must outlive this surface; freeing it leaves them alone.
  SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(
                        const_cast<uint32_t*>(view.pixels), view.size.width, view.size.height, 32,
                        static_cast<int>(view.stride * sizeof(uint32_t)), SDL_PIXELFORMAT_XRGB8888),
                    SDL_FreeSurface);
  if (source && target.format->format != SDL_PIXELFORMAT_XRGB8888) {
    source.reset(SDL_ConvertSurface(source.get(), target.format, 0));
  }
  return source;
}

/// Answers the rectangle around the rows that the copy changed.
Rect CopyChangedRows(const SDL_Surface& source, SDL_Surface& target, Point at) {
  // Clips what reaches past the target: a 100 by 50 view at (10, 5) on a 60 by 40 target leaves
  // columns 10 to 59 and rows 5 to 39, so 50 pixels a row are compared and copied.
  const Rect area = Rect::At(at, {source.w, source.h}).Intersection({0, 0, target.w, target.h});
  const ptrdiff_t pixelSize = target.format->BytesPerPixel;
  const auto rowSize = static_cast<size_t>(area.Width() * pixelSize);
  Rect changed;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    const auto* from = static_cast<const uint8_t*>(source.pixels) + (y - at.y) * source.pitch;
    auto* to = static_cast<uint8_t*>(target.pixels) + y * target.pitch + at.x * pixelSize;
    // The target still holds what was copied into it before, so an equal row needs no update.
    if (std::memcmp(to, from, rowSize) == 0) continue;
    std::memcpy(to, from, rowSize);
    changed = changed.Union({area.left, y, area.right, y + 1});
  }
  return changed;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(Desktop& desktop,
                                                   const HostWindowOptions& options) {
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if (!options.framed) flags |= SDL_WINDOW_BORDERLESS;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const Rect place = options.bounds.Moved(desktop.screen.left, desktop.screen.top);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), place.left, place.top, AtLeastOne(place.Width()),
                       AtLeastOne(place.Height()), flags);
  return window != nullptr ? std::make_unique<DesktopWindow>(desktop, options, window) : nullptr;
}

DesktopWindow::DesktopWindow(Desktop& desktop, HostWindowOptions options, SDL_Window* window)
    : mDesktop(desktop), mOptions(std::move(options)), mWindow(window) {
  mDesktop.windows.push_back(this);
  SetWindowClassName(mWindow, mOptions.className);
  if (CoversScreen()) SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

DesktopWindow::~DesktopWindow() {
  // Leaves the list first, so that no other window's walk through it meets a destroyed SDL window.
  std::erase(mDesktop.windows, this);
  SDL_DestroyWindow(mWindow);
}

void DesktopWindow::SetBounds(const Rect& bounds) {
  // Must come before the new bounds are stored, because CoversScreen and CurrentBounds both answer
  // from the stored ones.
  if (CoversScreen()) SDL_SetWindowFullscreen(mWindow, 0);
  const Rect old = CurrentBounds();
  mOptions.bounds = bounds;
  if (bounds.Width() != old.Width() || bounds.Height() != old.Height()) {
    SDL_SetWindowSize(mWindow, AtLeastOne(bounds.Width()), AtLeastOne(bounds.Height()));
  }
  if (bounds.left != old.left || bounds.top != old.top) MoveTo({bounds.left, bounds.top});
  TieTopmostToFullScreen();
  // Size alone does not put a window over the desktop's panels.
  if (CoversScreen()) SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  KeepTopmostInFront();
  MarkStale();
}

void DesktopWindow::SetVisible(bool visible) {
  // Set before TieTopmostToFullScreen, which accepts only a visible window as owner.
  mVisible = visible;
  if (visible) {
    const Rect wanted = CurrentBounds();
    TieTopmostToFullScreen();
    SDL_ShowWindow(mWindow);
    // A window manager puts the frame's corner where the client area's was meant to be.
    SDL_PumpEvents();  // Brings word of the frame.
    int frameTop = 0;
    SDL_GetWindowBordersSize(mWindow, &frameTop, nullptr, nullptr, nullptr);
    if (frameTop > 0) MoveTo({wanted.left, wanted.top});
    KeepTopmostInFront();
    MarkStale();
  } else {
    SDL_HideWindow(mWindow);
  }
}

void DesktopWindow::Activate() {
  SDL_RaiseWindow(mWindow);
  TakeFocus(mWindow);
  KeepTopmostInFront();
}

void DesktopWindow::Present(Point at, const PixelView& view) {
  // Comes before the surface is fetched, since a resize handled in there would make an earlier
  // surface invalid.
  mDesktop.attend();
  SDL_Surface* target = SDL_GetWindowSurface(mWindow);
  if (target == nullptr) return;
  const SurfacePtr source = InFormatOf(*target, view);
  if (!source) return;

  Rect changed = CopyChangedRows(*source, *target, at);
  // Reached only with a surface and a source in hand, so a failed attempt leaves the mark for the
  // next call.
  if (std::exchange(mStale, false)) changed = {0, 0, target->w, target->h};
  if (changed.IsEmpty()) return;
  const SDL_Rect update{changed.left, changed.top, changed.Width(), changed.Height()};
  SDL_UpdateWindowSurfaceRects(mWindow, &update, 1);
}

// A window that is not resizable reports the size asked for, not SDL's: one of 0 by 0 stays empty
// here although SDL was given 1 by 1.
Rect DesktopWindow::CurrentBounds() const {
  if (CoversScreen()) return mOptions.bounds;
  Point corner;
  SDL_GetWindowPosition(mWindow, &corner.x, &corner.y);
  Size size{mOptions.bounds.Width(), mOptions.bounds.Height()};
  if (mOptions.resizable) SDL_GetWindowSize(mWindow, &size.width, &size.height);
  return Rect::At(corner, size).Moved(-mDesktop.screen.left, -mDesktop.screen.top);
}

void DesktopWindow::MoveTo(Point corner) {
  SDL_SetWindowPosition(mWindow, corner.x + mDesktop.screen.left, corner.y + mDesktop.screen.top);
}

// Judges by the stored bounds, not by SDL's state. On a 1920 by 1080 display, a frameless window
// at {0, 0, 1920, 1080} covers the screen wherever that display lies on the desktop.
bool DesktopWindow::CoversScreen() const {
  return !mOptions.framed &&
         mOptions.bounds == Rect{0, 0, mDesktop.screen.Width(), mDesktop.screen.Height()};
}

/// A window manager sees to this by itself, where there is one.
void DesktopWindow::KeepTopmostInFront() const {
  if (mOptions.topmost) return;
  for (const DesktopWindow* other : mDesktop.windows) {
    if (other->mOptions.topmost && other->mVisible) RaiseWithoutFocus(other->mWindow);
  }
}

/// A window manager lets nothing lie over a full-screen window but what belongs to it. Some do not
/// even show anything else, and the program would wait for ever on a message box that nobody sees.
void DesktopWindow::TieTopmostToFullScreen() const {
  const auto owner = std::ranges::find_if(mDesktop.windows, [](const DesktopWindow* window) {
    return window->mVisible && window->CoversScreen();
  });
  if (owner == mDesktop.windows.end()) return;
  for (const DesktopWindow* other : mDesktop.windows) {
    // Hidden windows are tied as well, ready for when they are shown. The second test also keeps
    // the owner from being tied to itself.
    if (other->mOptions.topmost && !other->CoversScreen())
      SetOwner(other->mWindow, (*owner)->mWindow);
  }
}

}  // namespace platform
