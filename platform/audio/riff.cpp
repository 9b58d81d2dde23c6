#include "platform/audio/riff.h"

#include <algorithm>
#include <array>

#include "platform/byte_order.h"

namespace platform {
namespace {

constexpr size_t kIdSize = 4;
constexpr size_t kHeaderSize = 8;

int64_t EndOf(const RiffChunk& chunk) { return chunk.dataOffset + chunk.size; }

}  // namespace

File mmioOpen(std::string_view path) { return OpenFile(path); }

std::optional<RiffChunk> mmioDescend(File& file) {
  std::array<uint8_t, kHeaderSize> header{};
  if (!mmioRead(file, header)) return std::nullopt;
  ByteReader reader(header);
  RiffChunk chunk;
  chunk.id = reader.TakeText(kIdSize);
  chunk.size = reader.Read<uint32_t>();
  chunk.dataOffset = file.Seek(0, SeekFrom::kCurrent).value_or(0);

  if (chunk.id == "RIFF" || chunk.id == "LIST") {
    std::array<uint8_t, kIdSize> formType{};
    if (!mmioRead(file, formType)) return std::nullopt;
    chunk.formType = AsText(formType);
  }
  return chunk;
}

std::optional<RiffChunk> mmioDescend(File& file, const RiffChunk& parent, std::string_view id) {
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

bool mmioAscend(File& file, const RiffChunk& chunk) {
  return mmioSeek(file, EndOf(chunk) + chunk.size % 2);
}

bool mmioRead(File& file, std::span<uint8_t> buffer) { return file.Read(buffer) == buffer.size(); }

bool mmioSeek(File& file, int64_t offset) { return file.Seek(offset).has_value(); }

}  // namespace platform
