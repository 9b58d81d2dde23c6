// Reads an AIFF file, which is big-endian, and turns it into what a WAVE file would have given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/base/file.h"
#include "framework/media/sound/sound_data.h"

/// Holds only the file's name.
class TAiff {
 public:
  TAiff(std::string_view name, TFileMode mode) : mFileName(name), mFileMode(mode) {}

  /// Nothing for a file that is missing, compressed or invalid, or when the heap has no room. Only
  /// samples of 8 and 16 bits are converted. The byte that pads an odd size counts as a sample.
  std::optional<TSoundData> AiffLoadFile() const;

 private:
  std::string mFileName;
  TFileMode mFileMode;
};
