/*
 * Keeps 256 colours in a log palette record and mirrors them in a platform palette. Each loader
 * checks its input, fills the record and ends in Commit, which fixes the two ends and creates or
 * updates the handle. The getters for RGBA colours convert from the record, so they show what
 * Commit left there rather than what was passed in.
 */
#include "framework/display/palette.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

#include "framework/display/graphic.h"
#include "platform/byte_order.h"

namespace {

constexpr uint16_t kPaletteVersion = 0x300;
constexpr size_t kEntryBytes = 4;
// The record is a 2-byte version, a 2-byte count and 256 entries of 4 bytes, 1028 bytes in all.
constexpr size_t kRecordBytes = 4 + kPaletteSize * kEntryBytes;
constexpr size_t kTagBytes = 4;
constexpr size_t kChunkHeaderBytes = 8;

// The sum is taken in 64 bits, so large arguments cannot wrap into range. Start 250 with count 6
// fits and with count 7 does not; start 256 with count 0 passes as an empty range.
bool WithinPalette(int64_t start, int64_t count) {
  return start >= 0 && count >= 0 && start + count <= kPaletteSize;
}

struct Chunk {
  uint32_t position;
  uint32_t size;
};

/// Where the contents of the last "data" chunk are, if the file is a RIFF palette with one.
std::optional<Chunk> FindDataChunk(TFile& file) {
  std::array<uint8_t, kChunkHeaderBytes + kTagBytes> start{};
  if (file.Read(start) != start.size()) return std::nullopt;
  platform::ByteReader form(start);
  if (form.TakeText(kTagBytes) != "RIFF") return std::nullopt;
  // The RIFF size does not count the 8 bytes that hold the tag and the size itself, hence the
  // addition. The file's real size caps an overstated one.
  const uint64_t end =
      std::min<uint64_t>(kChunkHeaderBytes + form.Read<uint32_t>(), file.GetFileSize());
  if (form.TakeText(kTagBytes) != "PAL ") return std::nullopt;

  std::optional<Chunk> found;
  // The first chunk follows the 12 bytes already read. A chunk of size 0 still advances the
  // position by its 8-byte header, so it cannot stall the loop.
  for (uint64_t position = start.size(); position < end;) {
    std::array<uint8_t, kChunkHeaderBytes> bytes{};
    file.SetFilePosition(static_cast<uint32_t>(position));
    if (file.Read(bytes) != bytes.size()) break;
    platform::ByteReader header(bytes);
    // The tag must be taken before the size, because the reader moves through the header in order.
    const bool isData = header.TakeText(kTagBytes) == "data";
    const Chunk chunk{static_cast<uint32_t>(position + bytes.size()), header.Read<uint32_t>()};
    if (isData) found = chunk;
    // Chunks of an odd size have no pad byte here.
    position += bytes.size() + chunk.size;
  }
  return found;
}

}  // namespace

TPalette::~TPalette() {
  // TGraphic only borrows the palette and would otherwise keep a dangling pointer.
  if (TGraphic::GetPalette() == this) TGraphic::SetPalette(nullptr);
  platform::DeleteObject(mPalette);
}

bool TPalette::LoadEntries(std::span<const RGBA> entries, int32_t start) {
  if (entries.data() == nullptr || !WithinPalette(start, std::ssize(entries))) return false;
  // Dropping the handle makes Commit create a new one, whereas the file loaders update an existing
  // handle in place. It happens after the check, so a refused call leaves the old palette intact.
  platform::DeleteObject(std::exchange(mPalette, {}));
  StoreEntries(entries, start);
  return Commit();
}

bool TPalette::LoadEntries(TFile* file, int32_t count) {
  if (file == nullptr || !WithinPalette(0, count)) return false;
  // The whole table starts as zeros and is stored in full below. With a count of 16, 64 bytes are
  // read, entries 16 to 254 become black, and Commit turns 255 white.
  std::array<uint8_t, kPaletteSize * kEntryBytes> quads{};
  const std::span<uint8_t> wanted = std::span(quads).first(count * kEntryBytes);
  if (file->Read(wanted) != wanted.size()) return false;
  // Relies on RGBA being laid out as four bytes in the file's order. This also overwrites the
  // snapshot that GetEntries handed out.
  mRGBEntries = std::bit_cast<decltype(mRGBEntries)>(quads);
  StoreEntries(mRGBEntries, 0);
  return Commit();
}

bool TPalette::LoadEntries(std::string_view name, TFileMode mode) {
  const std::unique_ptr<TLogPalette> record = name.empty() ? nullptr : ReadRIFFPalette(name, mode);
  if (record == nullptr) return false;
  mLogPalette = *record;
  // The flags from the file are replaced, so entries get the same flag here as in StoreEntries.
  for (platform::PaletteEntry& entry : mLogPalette.entry) entry.flags = platform::PC_RESERVED;
  return Commit();
}

std::unique_ptr<TLogPalette> TPalette::ReadRIFFPalette(std::string_view name, TFileMode mode) {
  TFile file(name, mode, kF_Read);
  const std::optional<Chunk> chunk = file.Open() ? FindDataChunk(file) : std::nullopt;
  std::unique_ptr<TLogPalette> record = chunk ? TryMake<TLogPalette>() : nullptr;
  if (!chunk || record == nullptr) return nullptr;

  // Zeros stand in for whatever a chunk shorter than 1028 bytes lacks; a longer one is cut. All
  // 256 entries are decoded whatever count the record states.
  std::array<uint8_t, kRecordBytes> bytes{};
  file.SetFilePosition(chunk->position);
  file.Read(std::span(bytes).first(std::min<size_t>(chunk->size, bytes.size())));
  platform::ByteReader reader(bytes);
  record->version = reader.Read<uint16_t>();
  record->numEntries = reader.Read<uint16_t>();
  for (platform::PaletteEntry& entry : record->entry) {
    const std::span<const uint8_t> fields = reader.Take(kEntryBytes);
    entry = {.red = fields[0], .green = fields[1], .blue = fields[2], .flags = fields[3]};
  }
  return record;
}

RGBA TPalette::GetEntry(uint8_t index) const {
  const platform::PaletteEntry& entry = mLogPalette.entry[index];
  return {entry.blue, entry.green, entry.red};
}

std::span<const RGBA> TPalette::GetEntries() {
  CopyEntries(mRGBEntries);
  return mRGBEntries;
}

bool TPalette::CopyEntries(std::span<RGBA> out, int32_t start) const {
  if (!WithinPalette(start, std::ssize(out))) return false;
  for (RGBA& color : out) color = GetEntry(static_cast<uint8_t>(start++));
  return true;
}

// Does no range check of its own: the caller must have made sure that start plus the number of
// entries stays within 256.
void TPalette::StoreEntries(std::span<const RGBA> entries, int32_t start) {
  mLogPalette.version = kPaletteVersion;
  for (const RGBA& color : entries) {
    mLogPalette.entry[start++] = {color.red, color.green, color.blue, platform::PC_RESERVED};
  }
}

/// Fixes the two ends and brings the platform palette up to date, making one if there is none.
bool TPalette::Commit() {
  mLogPalette.numEntries = kPaletteSize;
  mLogPalette.entry.front() = {0, 0, 0};
  mLogPalette.entry.back() = {255, 255, 255};
  // Updating in place keeps the handle's value, so whoever already holds it need not fetch it
  // again.
  if (mPalette) {
    platform::SetPaletteEntries(mPalette, 0, mLogPalette.entry);
  } else {
    mPalette = platform::CreatePalette(mLogPalette.entry);
  }
  return static_cast<bool>(mPalette);
}
