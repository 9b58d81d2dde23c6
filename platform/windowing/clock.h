// The millisecond clock, and waiting on it.
#pragma once

#include <cstdint>

namespace platform {

/// Milliseconds. The clock wraps, so compare differences, never two readings.
uint32_t timeGetTime();

/// What a busy wait calls on every turn. Rests for a millisecond, takes in input and runs the
/// polled services. No message is handled.
void YieldToHost();

}  // namespace platform
