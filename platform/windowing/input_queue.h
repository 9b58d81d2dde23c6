// Input on its way from the host to the message queue. For use inside the platform layer only.
//
// Events are kept as they came and become messages only when their turn comes, because handling one
// may move the capture or the focus and so decide who gets the next.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/host/host.h"

namespace platform {

inline constexpr size_t kKeyCount = 256;

/// The longest that the layer waits on the host before the polled services get another turn.
inline constexpr uint32_t kLongestWaitMs = 4;

/// The mouse and the keyboard at one moment.
struct InputState {
  uint64_t serial = 0;  ///< How many events had come by then.
  Point cursor;
  std::bitset<kKeyCount> down;
};

struct QueuedInput {
  HostEvent event;
  InputState state;  ///< With the event taken into account.
};

/// When a key was pressed, as serials; 0 for never.
struct KeyPresses {
  uint64_t firstUnreported = 0;
  uint64_t last = 0;
};

struct InputQueue {
  std::deque<QueuedInput> waiting;
  InputState live;
  InputState lastTaken;                    ///< Of the last input message that left the queue.
  std::optional<InputState> beingHandled;  ///< Of the input message that is being dispatched.
  std::array<KeyPresses, kKeyCount> presses{};
};

/// Queues what the host has to tell, and acts at once on what concerns only a window's place and
/// pixels. No window procedure runs.
void TakeInHostEvents();

/// Shift, Ctrl or Alt for its left or right key; any other key is its own.
int32_t PlainKey(int32_t key);

bool IsMouseEvent(const HostEvent& event);
bool IsKeyEvent(const HostEvent& event);

}  // namespace platform
