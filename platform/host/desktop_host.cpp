#include "platform/host/desktop_host.h"

#include <deque>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/debug.h"
#include "platform/host/desktop_keys.h"
#include "platform/host/desktop_window.h"
#include "platform/host/process_host.h"
#include "platform/host/x11_extras.h"

namespace platform {
namespace {

using Kind = HostEvent::Kind;

/// How often a program that only draws, or rests, still reads the desktop's events.
constexpr uint32_t kBusyReadIntervalMs = 50;

/// Takes over a started video subsystem.
class DesktopHost final : public ProcessHost {
 public:
  DesktopHost();
  ~DesktopHost() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  DisplayMode Display() override {
    return {{mDesktop.screen.Width(), mDesktop.screen.Height()}, mBitsPerPixel};
  }
  std::unique_ptr<HostWindow> OpenWindow(const HostWindowOptions& options) override {
    return DesktopWindow::Open(mDesktop, options);
  }

  std::optional<HostEvent> NextEvent() override;
  void WaitForEvent(uint32_t ms) override;
  void SetCursorVisible(bool visible) override {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
  void MoveCursor(Point onScreen) override {
    SDL_WarpMouseGlobal(onScreen.x + mDesktop.screen.left, onScreen.y + mDesktop.screen.top);
  }
  void Beep() override {
    if (!mDesktop.windows.empty()) RingBell(mDesktop.windows.front()->Native());
  }

 private:
  void ReadEventsIfOlderThan(uint32_t ms);
  void TakeQueuedEvents();
  void Translate(const SDL_Event& event);
  void TranslateWindowEvent(const SDL_WindowEvent& event);
  void AddMouseEvent(Kind kind, uint32_t windowId, Point position, int32_t button = 0);
  void AddMoveOnScreen();
  DesktopWindow* FindWindow(uint32_t id) const;

  Desktop mDesktop;
  int32_t mBitsPerPixel = 0;
  std::deque<HostEvent> mEvents;
  uint32_t mLastRead = 0;
  uint32_t mLastQuiet = 0;  ///< When a wait last ended with nothing to read.
};

DesktopHost::DesktopHost() {
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(0, &bounds);
  mDesktop.screen = Rect::At({bounds.x, bounds.y}, {bounds.w, bounds.h});
  mDesktop.attend = [this] { ReadEventsIfOlderThan(kBusyReadIntervalMs); };
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(0, &mode);
  mBitsPerPixel = static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format));
  AddMoveOnScreen();
}

std::optional<HostEvent> DesktopHost::NextEvent() {
  // One pass of the main loop asks many times over, and each reading costs system calls.
  if (mEvents.empty() && Now() != mLastQuiet) ReadEventsIfOlderThan(1);
  if (mEvents.empty()) return std::nullopt;
  HostEvent event = mEvents.front();
  mEvents.pop_front();
  // Looked up this late because the program may have moved the window since.
  for (const DesktopWindow* window : mDesktop.windows) {
    if (window->GetHandle() == event.window) event.bounds = window->CurrentBounds();
  }
  return event;
}

void DesktopHost::WaitForEvent(uint32_t ms) {
  TakeQueuedEvents();
  if (!mEvents.empty()) return;

  // A program at rest spends its time here, and SDL takes a dozen system calls for each wait.
  const auto timeout = static_cast<int>(ms);
  const auto& windows = mDesktop.windows;
  if (const auto heard =
          windows.empty() ? std::nullopt : WaitForServer(windows.front()->Native(), timeout)) {
    ReadEventsIfOlderThan(*heard ? 0 : kBusyReadIntervalMs);
    if (!*heard) mLastQuiet = Now();
    return;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout) != 0) Translate(event);
  TakeQueuedEvents();
}

void DesktopHost::ReadEventsIfOlderThan(uint32_t ms) {
  if (Now() - mLastRead < ms) return;
  SDL_PumpEvents();
  TakeQueuedEvents();
  mLastRead = Now();
}

void DesktopHost::TakeQueuedEvents() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Translate(event);
  }
}

void DesktopHost::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      AddMouseEvent(Kind::kMouseMove, event.motion.windowID, {event.motion.x, event.motion.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int32_t button = VirtualKeyOfButton(event.button.button)) {
        AddMouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::kButtonDown : Kind::kButtonUp,
                      event.button.windowID, {event.button.x, event.button.y}, button);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const int32_t key = VirtualKeyOf(event.key.keysym.sym, event.key.keysym.scancode)) {
        mEvents.push_back(
            {.kind = event.type == SDL_KEYDOWN ? Kind::kKeyDown : Kind::kKeyUp, .key = key});
      }
      break;
    case SDL_TEXTINPUT:
      // What a key types follows its press directly.
      if (!mEvents.empty() && mEvents.back().kind == Kind::kKeyDown) {
        mEvents.back().character = Latin1Of(event.text.text);
      }
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window);
      break;
    case SDL_QUIT:
      mEvents.push_back({Kind::kEndRequest});
      break;
    default:
      break;
  }
}

void DesktopHost::TranslateWindowEvent(const SDL_WindowEvent& event) {
  DesktopWindow* window = FindWindow(event.windowID);
  if (window == nullptr) return;
  const auto add = [&](Kind kind) { mEvents.push_back({kind, window->GetHandle()}); };
  switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
      add(Kind::kBoundsChanged);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      add(Kind::kBoundsChanged);
      [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
      window->MarkStale();
      add(Kind::kUncovered);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      add(Kind::kActivated);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (SDL_GetKeyboardFocus() == nullptr) add(Kind::kDeactivated);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (SDL_GetMouseFocus() == nullptr) AddMoveOnScreen();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      add(Kind::kCloseRequest);
      break;
    default:
      break;
  }
}

void DesktopHost::AddMouseEvent(Kind kind, uint32_t windowId, Point position, int32_t button) {
  if (const DesktopWindow* window = FindWindow(windowId)) {
    mEvents.push_back({kind, window->GetHandle(), position, button});
  } else if (kind == Kind::kButtonUp) {
    // A button must not stay down because its window has gone.
    AddMoveOnScreen();
    mEvents.push_back({kind, {}, mEvents.back().position, button});
  }
}

/// The desktop reports moves only within the program's windows.
void DesktopHost::AddMoveOnScreen() {
  Point at;
  SDL_GetGlobalMouseState(&at.x, &at.y);
  mEvents.push_back(
      {Kind::kMouseMove, {}, {at.x - mDesktop.screen.left, at.y - mDesktop.screen.top}});
}

DesktopWindow* DesktopHost::FindWindow(uint32_t id) const {
  for (DesktopWindow* window : mDesktop.windows) {
    if (SDL_GetWindowID(window->Native()) == id) return window;
  }
  return nullptr;
}

std::unique_ptr<Host> NoDisplay(std::string_view reason) {
  OutputDebugString("There is no display to open a window on: " + std::string(reason));
  return nullptr;
}

}  // namespace

std::unique_ptr<Host> OpenDesktopHost() {
  // SDL_QUIT is to mean a signal and nothing else.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());

  // SDL falls back on drivers that show nothing, and the program would run unseen for ever.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return NoDisplay("check that DISPLAY or WAYLAND_DISPLAY names a running desktop.");
  }
  // The plain window surface presents many times faster than a texture, in a third of the memory.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return std::make_unique<DesktopHost>();
}

}  // namespace platform
