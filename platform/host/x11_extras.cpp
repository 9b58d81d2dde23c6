/*
 * Sends requests straight to the X server through the display connection that SDL already holds.
 * The functions that change something go through AskServer, which looks up the X11 handles, runs
 * the request and flushes it; WaitForServer uses the same lookup but waits on the connection
 * instead.
 */
#include "platform/host/x11_extras.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace platform {
namespace {

std::optional<SDL_SysWMinfo> OnServer(SDL_Window* window) {
  SDL_SysWMinfo info{};
  // SDL reads the version from the record and refuses the call if it is not filled in beforehand.
  SDL_VERSION(&info.version);
  const bool known = SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
  return known && info.subsystem == SDL_SYSWM_X11 ? std::optional(info) : std::nullopt;
}

template <typename Request>
void AskServer(SDL_Window* window, Request request) {
  const auto info = OnServer(window);
  if (!info) return;
  request(info->info.x11.display, info->info.x11.window);
  // Xlib buffers requests, and without a flush one could sit there until the program next reads
  // events.
  XFlush(info->info.x11.display);
}

}  // namespace

void SetWindowClassName(SDL_Window* window, std::string name) {
  XClassHint hint{name.data(), name.data()};
  AskServer(window, [&hint](Display* display, ::Window id) { XSetClassHint(display, id, &hint); });
}

void SetOwner(SDL_Window* window, SDL_Window* owner) {
  // The calls are nested because the hint needs both ids; if either window is not on X11, nothing
  // is set.
  AskServer(owner, [window](Display* /*display*/, ::Window ownerId) {
    AskServer(window, [ownerId](Display* display, ::Window id) {
      XSetTransientForHint(display, id, ownerId);
      // Some window managers lift only dialogs into their owner's layer.
      const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
      XChangeProperty(display, id, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    });
  });
}

void RaiseWithoutFocus(SDL_Window* window) { AskServer(window, XRaiseWindow); }

void TakeFocus(SDL_Window* window) {
  AskServer(window, [](Display* display, ::Window id) {
    // Asking for a window that is not on the screen yet is a fatal error.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, id, &attributes);
    if (attributes.map_state == IsViewable)
      XSetInputFocus(display, id, RevertToParent, CurrentTime);
  });
}

void RingBell(SDL_Window* window) {
  AskServer(window, [](Display* display, ::Window /*id*/) { XBell(display, 0); });
}

std::optional<bool> WaitForServer(SDL_Window* window, int ms) {
  const auto info = OnServer(window);
  if (!info) return std::nullopt;
  Display* display = info->info.x11.display;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  // Events that Xlib has already read no longer make the socket readable, so its queue is checked
  // before the wait. A signal makes poll return -1, which counts as true.
  return XPending(display) > 0 || poll(&connection, 1, ms) != 0;
}

}  // namespace platform
