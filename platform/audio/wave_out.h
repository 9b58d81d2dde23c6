// The volume of this program's sound output. The desktop's own volume is never touched.
#pragma once

#include <cstdint>

namespace platform {

// The low word is the left side and the high word the right, each from 0 to 0xFFFF.
uint32_t waveOutGetVolume();
void waveOutSetVolume(uint32_t volume);

}  // namespace platform
