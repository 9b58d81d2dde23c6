/*
 * Packs the host's two 16-bit volumes into one word and back: left 0xFFFF with right 0x8000 makes
 * 0x8000FFFF.
 */
#include "platform/audio/wave_out.h"

#include "platform/host/host.h"

namespace platform {

uint32_t waveOutGetVolume() {
  const Volume volume = CurrentHost().Sound().GetVolume();
  return uint32_t{volume.right} << 16 | volume.left;
}

void waveOutSetVolume(uint32_t volume) {
  CurrentHost().Sound().SetVolume(
      {.left = static_cast<uint16_t>(volume), .right = static_cast<uint16_t>(volume >> 16)});
}

}  // namespace platform
