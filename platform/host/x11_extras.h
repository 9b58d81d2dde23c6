// The few things that only the X server can do for a window. On any other desktop they do nothing.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace platform {

/// The class by which other programs know the window.
void SetWindowClassName(SDL_Window* window, std::string name);
/// Tells the window manager that the window is a dialog of `owner`, to be kept in front of it.
void SetOwner(SDL_Window* window, SDL_Window* owner);
/// Brings the window to the front and leaves the keyboard where it is.
void RaiseWithoutFocus(SDL_Window* window);
/// Takes the keyboard without asking a window manager, since there may be none.
void TakeFocus(SDL_Window* window);
void RingBell(SDL_Window* window);
/// True as soon as there is something to read or a signal comes, false when `ms` have passed in
/// quiet. Nothing, at once, on any other desktop.
std::optional<bool> WaitForServer(SDL_Window* window, int ms);

}  // namespace platform
