// What the readers make of a sound file, whichever kind it is: a WAVE format and WAVE samples.
#pragma once

#include <cstdint>

#include "framework/base/heap_array.h"

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct tWAVEFORMATEX {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  /// Whatever else a format other than PCM has to say.
  THeapArray<uint8_t> extraBytes;
};

struct TSoundData {
  tWAVEFORMATEX format;
  /// PCM samples are unsigned at 8 bits, and signed and little-endian at 16.
  THeapArray<uint8_t> samples;
};
