/*
 * Drains the host's events, applying bounds changes and uncovering at once and queueing the rest.
 * Each queued event carries a copy of the live state, so a message made from it later sees the
 * keys and the cursor as they were at that moment. Presses are also recorded per key, and that
 * record stays when the key is up again.
 */
#include "platform/windowing/input_queue.h"

#include "platform/windowing/composition.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

using Kind = HostEvent::Kind;

struct KeyPair {
  int32_t plain;
  int32_t left;
  int32_t right;
};

constexpr std::array kKeyPairs{KeyPair{VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
                               KeyPair{VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                               KeyPair{VK_MENU, VK_LMENU, VK_RMENU}};

void SetKey(InputQueue& input, int32_t key, bool down) {
  // Only a change from up to down counts as a press, so auto-repeat leaves the serials alone.
  // `firstUnreported` keeps the earliest press until it is 0 again.
  if (down && !input.live.down[key]) {
    KeyPresses& presses = input.presses[key];
    presses.last = input.live.serial;
    if (presses.firstUnreported == 0) presses.firstUnreported = presses.last;
  }
  input.live.down[key] = down;
}

void TrackKey(InputQueue& input, int32_t key, bool down) {
  // The cast turns a negative key into a huge number, so one test rejects both ends of the range.
  if (static_cast<size_t>(key) >= kKeyCount) return;
  SetKey(input, key, down);
  for (const KeyPair& pair : kKeyPairs) {
    if (key != pair.left && key != pair.right) continue;
    // With both Shift keys down, letting go of the left one leaves VK_SHIFT down.
    SetKey(input, pair.plain, input.live.down[pair.left] || input.live.down[pair.right]);
  }
}

void Enqueue(const HostEvent& event) {
  InputQueue& input = System().input;
  // Counting before storing means that no event has serial 0, which stands for no press and for a
  // message that is not input.
  ++input.live.serial;
  if (IsMouseEvent(event) && (!event.window || IsWindow(event.window))) {
    input.live.cursor = ClientToScreen(event.window, event.position);
  }
  if (event.kind == Kind::kKeyDown || event.kind == Kind::kButtonDown) {
    TrackKey(input, event.key, true);
  } else if (event.kind == Kind::kKeyUp || event.kind == Kind::kButtonUp) {
    TrackKey(input, event.key, false);
  }

  // Of several moves in a row only the last matters.
  if (event.kind == Kind::kMouseMove && !input.waiting.empty() &&
      input.waiting.back().event.kind == Kind::kMouseMove) {
    input.waiting.pop_back();
  }
  input.waiting.push_back({event, input.live});
}

void TakeIn(const HostEvent& event) {
  Window* window = FindWindow(event.window);
  if (event.kind == Kind::kBoundsChanged) {
    if (window != nullptr) PlaceWindow(*window, event.bounds);
  } else if (event.kind == Kind::kUncovered) {
    if (window != nullptr) PresentWindow(*window);
    InvalidateRect(event.window);
  } else {
    Enqueue(event);
  }
}

}  // namespace

void TakeInHostEvents() {
  for (;;) {
    const std::optional<HostEvent> event = CurrentHost().NextEvent();
    if (!event) return;
    TakeIn(*event);
  }
}

int32_t PlainKey(int32_t key) {
  for (const KeyPair& pair : kKeyPairs) {
    if (key == pair.left || key == pair.right) return pair.plain;
  }
  return key;
}

bool IsMouseEvent(const HostEvent& event) {
  return event.kind == Kind::kMouseMove || event.kind == Kind::kButtonDown ||
         event.kind == Kind::kButtonUp;
}

bool IsKeyEvent(const HostEvent& event) {
  return event.kind == Kind::kKeyDown || event.kind == Kind::kKeyUp;
}

}  // namespace platform
