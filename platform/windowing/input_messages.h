// Which window gets a mouse or key event, and as what. For use inside the platform layer only.
#pragma once

#include <optional>

#include "platform/windowing/input_queue.h"
#include "platform/windowing/messages.h"

namespace platform {

/// By the capture and the focus as they are now. Nothing for an event that no window gets.
std::optional<Message> MakeInputMessage(const QueuedInput& input);

}  // namespace platform
