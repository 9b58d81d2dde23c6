/*
 * Turns a queued event into the message that a window procedure receives. A mouse event goes to
 * the capture window, or else to the innermost shown window under the pointer; a key event goes to
 * the focus window. Capture and focus are read at call time, while cursor, serial and held keys
 * come from the snapshot stored with the event.
 */
#include "platform/windowing/input_messages.h"

#include <ranges>

#include "platform/windowing/input.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

using Kind = HostEvent::Kind;

/// The innermost of the window and its shown descendants at a point of its client area.
WindowHandle InnermostAt(const Window& window, Point point) {
  // The last child in the list wins where two overlap. A child's area is in its parent's client
  // coordinates, so with a child at (100, 50) the point (130, 60) goes on as (30, 10).
  for (const Window* child : std::views::reverse(window.children)) {
    const Rect& area = child->client;
    if (child->shown && area.Contains(point)) {
      return InnermostAt(*child, {point.x - area.left, point.y - area.top});
    }
  }
  return window.handle;
}

WindowHandle MouseTarget(const HostEvent& event) {
  if (GetCapture()) return GetCapture();
  Window* window = FindWindow(event.window);
  if (window == nullptr || !window->Area().Contains(event.position)) return {};
  return InnermostAt(*window, event.position);
}

uint32_t MouseMessage(const HostEvent& event) {
  if (event.kind == Kind::kMouseMove) return WM_MOUSEMOVE;
  const bool down = event.kind == Kind::kButtonDown;
  if (event.key == VK_LBUTTON) return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (event.key == VK_RBUTTON) return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
}

uint32_t KeyMessage(const QueuedInput& input) {
  const auto& down = input.state.down;
  const int32_t key = PlainKey(input.event.key);
  // The snapshot already counts Alt as up when its own release comes, hence the separate test of
  // the key. With Ctrl also held, only F10 is still a system key.
  const bool system = key == VK_F10 || ((key == VK_MENU || down[VK_MENU]) && !down[VK_CONTROL]);
  if (input.event.kind == Kind::kKeyDown) return system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  return system ? WM_SYSKEYUP : WM_KEYUP;
}

uint8_t TypedCharacter(const QueuedInput& input) {
  const int32_t key = input.event.key;
  if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
    return static_cast<uint8_t>(key);
  }
  // Ctrl with a letter types a control code: Ctrl+C gives 67 - 65 + 1 = 3.
  if (input.state.down[VK_CONTROL] && key >= 'A' && key <= 'Z') {
    return static_cast<uint8_t>(key - 'A' + 1);
  }
  return input.event.character;
}

}  // namespace

std::optional<Message> MakeInputMessage(const QueuedInput& input) {
  Message message{.point = input.state.cursor, .inputSerial = input.state.serial};
  if (IsMouseEvent(input.event)) {
    message.window = MouseTarget(input.event);
    message.message = MouseMessage(input.event);
  } else if (IsKeyEvent(input.event)) {
    message.window = GetFocus();
    message.message = KeyMessage(input);
    message.wParam = static_cast<WParam>(PlainKey(input.event.key));
    message.character = TypedCharacter(input);
  }
  return message.window ? std::optional(message) : std::nullopt;
}

}  // namespace platform
