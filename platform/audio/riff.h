// Reading RIFF files: nested chunks, each a four-letter identifier, a size and that many bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform {

struct RiffChunk {
  std::string id;
  std::string formType;    ///< Of a "RIFF" or "LIST" chunk, whose data begins with it.
  int64_t dataOffset = 0;  ///< In the file.
  uint32_t size = 0;       ///< Of the data, without the byte that pads an odd size.
};

/// For reading; null on failure. The file is closed when it is destroyed.
File mmioOpen(std::string_view path);

/// Enters the chunk at the position, which ends up at its data, or past its form type. Nothing
/// when no chunk begins there. The size is as the file claims it.
std::optional<RiffChunk> mmioDescend(File& file);

/// Enters the first chunk with that identifier between the position and the end of `parent`.
/// Nothing when there is none. A size that is more than the file holds is cut to what it holds,
/// as a file cut short, or written where its sizes could not be filled in, still holds that much.
std::optional<RiffChunk> mmioDescend(File& file, const RiffChunk& parent, std::string_view id);

/// Leaves the chunk: the position ends up at whatever follows it.
bool mmioAscend(File& file, const RiffChunk& chunk);

/// False unless the whole of `buffer` is filled.
bool mmioRead(File& file, std::span<uint8_t> buffer);
/// To an offset from the start of the file.
bool mmioSeek(File& file, int64_t offset);

}  // namespace platform
