// All that windowing remembers. For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/windowing/input_queue.h"
#include "platform/windowing/pixel_block.h"
#include "platform/windowing/windows.h"

namespace platform {

struct Window {
  WindowHandle handle{};
  WindowClass windowClass;
  WindowProcedure procedure = nullptr;
  std::vector<intptr_t> extraLongs;

  Window* parent = nullptr;
  std::vector<Window*> children{};  ///< Back to front.
  Rect client;                      ///< In the parent's client area, or on the screen.
  int32_t captionHeight = 0;
  bool topmost = false;
  bool shown = false;
  bool dying = false;

  PixelBlock pixels{};
  Rect invalid{};
  Rect toErase{};  ///< The part of `invalid` that is to be filled with the background.
  std::unique_ptr<HostWindow> onHost{};  ///< A top-level window's only.

  Rect Area() const { return {0, 0, client.Width(), client.Height()}; }
};

struct WindowSystem {
  std::map<std::string, WindowClass> classes;  ///< By their names with the case folded.
  std::vector<Window*> topLevel;               ///< Back to front.

  std::deque<Message> posted;
  std::optional<Message> quit;
  InputQueue input;

  WindowHandle capture;
  WindowHandle focus;
  bool active = false;
  WParam lastSystemKey = 0;
  int32_t cursorCount = 0;
};

WindowSystem& System();
/// Forgets everything. No window procedure runs.
void ResetWindowSystem();

/// Gives the window its handle and puts it in front of its siblings.
Window& AddWindow(Window window);
/// Takes the window and its children away without a word to them.
void RemoveWindow(Window& window);
/// Null for a null or stale handle. A window procedure may destroy any window, so look again after
/// calling one.
Window* FindWindow(WindowHandle handle);

Window& TopLevelOf(Window& window);
bool IsOnScreen(const Window& window);

/// Brings a top-level window to the front and gives it the keyboard.
void ActivateWindow(Window& window);
/// The same for a window that the host has activated by itself.
void NoteActivation(Window& window);

/// Gives the pixels the client area's size. What that adds has the class's background.
void FitPixels(Window& window);
/// Records a new place and size of the client area, and keeps the pixels in step.
void PlaceWindow(Window& window, const Rect& client);

}  // namespace platform
