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
  /// Of a "RIFF", "RF64", "BW64" or "LIST" chunk, whose data begins with it.
  std::string formType;
  int64_t dataOffset = 0;  ///< In the file.
  uint32_t size = 0;       ///< Of the data, without the byte that pads an odd size.
  /// Of an RF64 or BW64 form: the size of its "data" chunk, as its "ds64" chunk gives it.
  std::optional<uint64_t> dataSize;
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

/// Enters the outer chunk of a WAVE file, "RIFF", or "RF64" or "BW64" for sizes beyond 32 bits, of
/// form type "WAVE", as the sound decoder reads it: its chunks are looked for up to the end of the
/// file, whatever size it claims, since a writer that could not go back leaves 0 or a guess there.
/// An RF64 or BW64 form must begin with its "ds64" chunk. Nothing when the file is not WAVE.
std::optional<RiffChunk> mmioDescendWave(File& file);

/// Enters the "data" chunk of a WAVE form from mmioDescendWave, with the size that the sound
/// decoder takes: in RF64 and BW64, what the "ds64" chunk says; else, where the chunk says 0, the
/// rest of the file. Cut to what the file holds, as any chunk is.
std::optional<RiffChunk> mmioDescendData(File& file, const RiffChunk& wave);

/// Leaves the chunk: the position ends up at whatever follows it.
bool mmioAscend(File& file, const RiffChunk& chunk);

/// False unless the whole of `buffer` is filled.
bool mmioRead(File& file, std::span<uint8_t> buffer);
/// To an offset from the start of the file.
bool mmioSeek(File& file, int64_t offset);

}  // namespace platform
