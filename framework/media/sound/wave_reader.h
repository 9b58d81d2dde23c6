// Reads a RIFF or RF64 WAVE file: a "fmt " chunk and a "data" chunk, in any order and among any
// others. The chunks are read as the mixer reads them, so that what it plays is read here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/file.h"
#include "framework/media/sound/sound_data.h"
#include "platform/audio/riff.h"

/// Holds only the file's name. Each call answers nothing for a file that is missing or invalid, or
/// when the heap has no room, and leaves nothing open.
class TWave {
 public:
  struct Summary {
    tWAVEFORMATEX format;
    uint32_t dataSize = 0;
  };

  TWave(std::string_view name, TFileMode mode) : mFileName(name), mFileMode(mode) {}

  std::optional<Summary> WaveReadFormat() const;
  std::optional<TSoundData> WaveLoadFile() const;

 private:
  struct OpenWave {
    platform::File file;
    platform::RiffChunk riff;
    tWAVEFORMATEX format;
  };

  std::optional<OpenWave> WaveOpenFile() const;
  /// Moves to the samples, and answers their size.
  static std::optional<uint32_t> WaveStartDataRead(OpenWave& wave);

  std::string mFileName;
  TFileMode mFileMode;
};
