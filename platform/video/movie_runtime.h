// The question a program asks before it counts on movies: is the movie runtime there?
#pragma once

#include <cstdint>

namespace platform {

/// 0 when movies can be read and decoded, else not 0. `version` receives the runtime's version.
int32_t QTInitialize(int32_t* version = nullptr);

/// The runtime holds nothing between movies. Those that are open stay for their owners to close.
void QTTerminate();

}  // namespace platform
