// The one seam between the platform layer and the outside: a host shows pixels, plays samples,
// reads input and tells the time. The program runs on the desktop's (desktop_host.h); the tests
// bring their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/handle.h"
#include "platform/host/sample_output.h"
#include "platform/windowing/message_box.h"

namespace platform {

struct DisplayMode {
  Size size;
  int32_t bitsPerPixel = 0;
};

/// Borrowed 32-bit XRGB pixels, top row first.
struct PixelView {
  const uint32_t* pixels = nullptr;
  Size size;
  ptrdiff_t stride = 0;  ///< In pixels.

  const uint32_t* Row(int32_t y) const { return pixels + y * stride; }
};

struct HostWindowOptions {
  WindowHandle handle;  ///< Names the window in its events.
  std::string className;
  std::string title;
  Rect bounds;  ///< The client area, on the screen.
  bool framed = false;
  bool resizable = false;
  bool topmost = false;
};

/// What the host shows of one top-level window: its client area. Hidden at first.
class HostWindow {
 public:
  virtual ~HostWindow() = default;

  /// A window without a frame that is as large as the display covers all else on it.
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual void SetVisible(bool visible) = 0;
  /// Brings the window to the front of its kind, topmost or not, and gives it the keyboard.
  virtual void Activate() = 0;
  /// The pixels lie within the window. They are on the screen when this returns.
  virtual void Present(Point at, const PixelView& view) = 0;
};

struct HostEvent {
  enum class Kind {
    kMouseMove,
    kButtonDown,
    kButtonUp,
    kKeyDown,  ///< Repeats while the key is held.
    kKeyUp,
    kActivated,    ///< One of the program's windows has been given the keyboard.
    kDeactivated,  ///< The keyboard has gone to another program.
    kBoundsChanged,
    kUncovered,  ///< The window's pixels must be presented again.
    kCloseRequest,
    kEndRequest,  ///< The whole program is asked to end.
  };

  Kind kind = Kind::kMouseMove;
  WindowHandle window{};
  Point position{};       ///< The mouse in `window`, or on the screen when that is null.
  int32_t key = 0;        ///< A virtual key or button; Shift, Ctrl and Alt come as left or right.
  uint8_t character = 0;  ///< The printable Latin-1 character that the key types, if any.
  Rect bounds{};          ///< The client area's new place on the screen.
};

struct MessageBoxRequest {
  WindowHandle owner;
  std::string text;
  std::string caption;
  uint32_t style = MB_OK;
};

/// Used on the program's thread only.
class Host {
 public:
  virtual ~Host() = default;

  virtual DisplayMode Display() = 0;
  /// Null when the host cannot show a window.
  virtual std::unique_ptr<HostWindow> OpenWindow(const HostWindowOptions& options) = 0;

  /// The oldest event not yet taken. Never waits.
  virtual std::optional<HostEvent> NextEvent() = 0;
  /// Returns when there is an event, or after `ms` at the latest.
  virtual void WaitForEvent(uint32_t ms) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void MoveCursor(Point onScreen) = 0;

  /// Milliseconds, wrapping.
  virtual uint32_t Now() = 0;
  virtual void Sleep(uint32_t ms) = 0;

  virtual SampleOutput& Sound() = 0;

  /// Nothing when the box is to be drawn, for the user to answer.
  virtual std::optional<Answer> AnswerMessageBox(const MessageBoxRequest& request) = 0;
  virtual void Beep() = 0;
  virtual void WriteDebugLine(std::string_view line) = 0;
};

/// The installed host. Without one there is a clock and standard error, but no display.
Host& CurrentHost();

/// Installs a host for as long as it lives. Windowing starts afresh both when it comes and when it
/// goes: classes, messages and input are forgotten, and windows vanish without being told.
class HostScope {
 public:
  explicit HostScope(Host& host);
  ~HostScope();

  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  Host* mPrevious;
};

}  // namespace platform
