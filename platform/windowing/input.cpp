/*
 * Answers for keys, cursor, capture and focus out of the one shared window system. While a message
 * is handled, its snapshot in beingHandled serves the key and cursor queries; otherwise host
 * events are taken in and the live state serves. IsKeyDownNow passes the snapshot by.
 */
#include "platform/windowing/input.h"

#include <limits>

#include "platform/windowing/input_queue.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

constexpr int16_t kKeyIsDown = std::numeric_limits<int16_t>::min();
constexpr int16_t kKeyWasPressed = 1;

// The cast makes a negative key huge, so one comparison rejects both ends.
bool IsKey(int32_t key) { return static_cast<size_t>(key) < kKeyCount; }

/// Whether the key has been pressed by the moment `serial` without that having been reported yet.
bool ReportPress(KeyPresses& presses, uint64_t serial) {
  if (presses.firstUnreported == 0 || presses.firstUnreported > serial) return false;
  // With presses at 5 and 9, a query at 7 reports one and leaves 9 for later; a query at 9 reports
  // both as one and leaves 0, meaning none.
  presses.firstUnreported = presses.last > serial ? presses.last : 0;
  return true;
}

}  // namespace

int16_t GetAsyncKeyState(int32_t key) {
  if (!IsKey(key)) return 0;
  InputQueue& input = System().input;
  if (!input.beingHandled) TakeInHostEvents();
  const InputState state = input.beingHandled.value_or(input.live);
  const bool pressed = ReportPress(input.presses[key], state.serial);
  return static_cast<int16_t>((state.down[key] ? kKeyIsDown : 0) | (pressed ? kKeyWasPressed : 0));
}

bool IsKeyDownNow(int32_t key) {
  TakeInHostEvents();
  return IsKey(key) && System().input.live.down[key];
}

Point GetCursorPos() {
  const InputQueue& input = System().input;
  if (input.beingHandled) return input.beingHandled->cursor;
  TakeInHostEvents();
  // A waiting button event holds the cursor at its own position; waiting moves do not.
  for (const auto& [event, state] : input.waiting) {
    if (IsMouseEvent(event) && event.kind != HostEvent::Kind::kMouseMove) return state.cursor;
  }
  return input.live.cursor;
}

void SetCursorPos(Point onScreen) {
  // Moves that came before this one must not undo it.
  TakeInHostEvents();
  InputQueue& input = System().input;
  input.live.cursor = onScreen;
  // The snapshot is changed too, or GetCursorPos would still answer the old position during this
  // message.
  if (input.beingHandled) input.beingHandled->cursor = onScreen;
  CurrentHost().MoveCursor(onScreen);
}

int32_t ShowCursor(bool show) {
  int32_t& count = System().cursorCount;
  const bool wasVisible = count >= 0;
  count += show ? 1 : -1;
  // The host hears only of crossings between 0 and -1; a second hide, to -2, just counts.
  if (wasVisible != (count >= 0)) CurrentHost().SetCursorVisible(count >= 0);
  return count;
}

bool SetCapture(WindowHandle window) {
  if (!IsWindow(window)) return false;
  System().capture = window;
  return true;
}

void ReleaseCapture() { System().capture = {}; }

WindowHandle GetCapture() { return System().capture; }

bool SetFocus(WindowHandle window) {
  Window* found = FindWindow(window);
  if (found == nullptr) return false;
  Window* focus = FindWindow(System().focus);
  if (focus == nullptr || &TopLevelOf(*focus) != &TopLevelOf(*found))
    ActivateWindow(TopLevelOf(*found));
  // Set after the activation, so that the requested window has the last word.
  System().focus = window;
  return true;
}

WindowHandle GetFocus() { return System().focus; }

}  // namespace platform
