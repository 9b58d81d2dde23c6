/*
 * Walks RIFF chunks by moving one file position: descending leaves it at a chunk's data, ascending
 * moves it past that data. The wave functions build on this, the outer form first and then its
 * data chunk, with a 64-bit data size handed from one to the other inside the form's chunk. A
 * search starts at the current position, so chunks behind it are not found.
 */
#include "platform/audio/riff.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/byte_order.h"

namespace platform {
namespace {

constexpr size_t kIdSize = 4;
constexpr size_t kHeaderSize = 8;
/// The sizes of the whole form, of its data chunk and its count of samples.
constexpr size_t kSizesOfRf64 = 24;

int64_t EndOf(const RiffChunk& chunk) { return chunk.dataOffset + chunk.size; }

/// What the file holds from `offset` on, in a chunk's size.
uint32_t HeldFrom(File& file, int64_t offset) {
  return static_cast<uint32_t>(std::clamp<int64_t>(file.Size().value_or(0) - offset, 0,
                                                   std::numeric_limits<uint32_t>::max()));
}

}  // namespace

File mmioOpen(std::string_view path) { return OpenFile(path); }

std::optional<RiffChunk> mmioDescend(File& file) {
  std::array<uint8_t, kHeaderSize> header{};
  if (!mmioRead(file, header)) return std::nullopt;
  ByteReader reader(header);
  RiffChunk chunk;
  chunk.id = reader.TakeText(kIdSize);
  chunk.size = reader.Read<uint32_t>();
  // Taken before the form type is read, so EndOf counts those four bytes as part of the data.
  chunk.dataOffset = file.Seek(0, SeekFrom::kCurrent).value_or(0);

  if (chunk.id == "RIFF" || chunk.id == "RF64" || chunk.id == "BW64" || chunk.id == "LIST") {
    std::array<uint8_t, kIdSize> formType{};
    if (!mmioRead(file, formType)) return std::nullopt;
    chunk.formType = AsText(formType);
  }
  return chunk;
}

std::optional<RiffChunk> mmioDescend(File& file, const RiffChunk& parent, std::string_view id) {
  // Each turn moves on by at least the 8 bytes of a header, so the loop ends even among empty
  // chunks.
  for (;;) {
    std::optional<RiffChunk> chunk = mmioDescend(file);
    if (!chunk || chunk->dataOffset > EndOf(parent)) return std::nullopt;
    const int64_t held = std::max<int64_t>(file.Size().value_or(0) - chunk->dataOffset, 0);
    if (chunk->id == id) {
      chunk->size = static_cast<uint32_t>(std::min<int64_t>(chunk->size, held));
      return chunk;
    }
    // Nothing can follow a chunk that runs past the end.
    if (chunk->size > held || !mmioAscend(file, *chunk)) return std::nullopt;
  }
}

std::optional<RiffChunk> mmioDescendWave(File& file) {
  std::optional<RiffChunk> wave = mmioDescend(file);
  const bool large = wave && (wave->id == "RF64" || wave->id == "BW64");
  if (!wave || (wave->id != "RIFF" && !large) || wave->formType != "WAVE") return std::nullopt;
  wave->size = HeldFrom(file, wave->dataOffset);
  if (large) {
    const std::optional<RiffChunk> sizes = mmioDescend(file);
    std::array<uint8_t, kSizesOfRf64> fields{};
    if (!sizes || sizes->id != "ds64" || sizes->size < fields.size() || !mmioRead(file, fields)) {
      return std::nullopt;
    }
    ByteReader reader(fields);
    // The whole form's size is passed over, as the file's own length has already taken its place.
    reader.Skip(sizeof(uint64_t));
    wave->dataSize = reader.Read<uint64_t>();
    // Goes by the chunk's own size, so whatever follows the 24 bytes just read is passed over too.
    if (!mmioAscend(file, *sizes)) return std::nullopt;
  }
  return wave;
}

std::optional<RiffChunk> mmioDescendData(File& file, const RiffChunk& wave) {
  std::optional<RiffChunk> data = mmioDescend(file, wave, "data");
  if (!data) return std::nullopt;
  const uint32_t held = HeldFrom(file, data->dataOffset);
  if (wave.dataSize) {
    data->size = static_cast<uint32_t>(std::min<uint64_t>(*wave.dataSize, held));
  } else if (data->size == 0) {
    data->size = held;
  }
  return data;
}

bool mmioAscend(File& file, const RiffChunk& chunk) {
  // An odd size is padded: data at 20 of size 5 ends at 25, and the next chunk begins at 26.
  return mmioSeek(file, EndOf(chunk) + chunk.size % 2);
}

bool mmioRead(File& file, std::span<uint8_t> buffer) { return file.Read(buffer) == buffer.size(); }

bool mmioSeek(File& file, int64_t offset) { return file.Seek(offset).has_value(); }

}  // namespace platform
