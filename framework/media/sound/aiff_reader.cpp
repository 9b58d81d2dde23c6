/*
 * Loads an AIFF file by walking its chunks until both the format and the samples have been found,
 * in whichever order they come. Each chunk's size is checked against the file before its contents
 * are read, and any failure ends the load with no result. The samples are converted last, because
 * their width is known only from the format chunk.
 */
#include "framework/media/sound/aiff_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <utility>

#include "platform/byte_order.h"

namespace {

using platform::ByteReader;

constexpr size_t kIdSize = 4;
constexpr size_t kFormHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kCommonSize = 18;
// The common chunk plus the four letters that name its compression.
constexpr uint32_t kCompressedCommonSize = 22;
/// An offset and a block size, neither of which is used.
constexpr uint32_t kSoundHeaderSize = 8;

bool ReadWhole(TFile& file, std::span<uint8_t> buffer) {
  return file.Read(buffer) == buffer.size();
}

bool AiffOpenFile(TFile& file) {
  std::array<uint8_t, kFormHeaderSize> header{};
  if (!file.Open() || !ReadWhole(file, header)) return false;
  const std::string_view text = platform::AsText(header);
  // The four bytes between the two words are the form's length, which is not checked.
  return text.starts_with("FORM") && text.ends_with("AIFF");
}

/// The whole part of an 80-bit extended number; 0 when that is negative or needs over 31 bits.
uint32_t ReadSampleRate(ByteReader& reader) {
  constexpr int32_t kExponentBias = 16383;
  // The sign is the word's top bit, so a negative number looks like a huge one.
  const int32_t exponent = reader.Read<uint16_t>() - kExponentBias;
  const auto mantissa = reader.Read<uint64_t>();
  if (exponent < 0 || exponent > 30) return 0;
  // The mantissa has its whole-number bit on top, so shifting by 63 - exponent drops the fraction.
  // For 44100 the exponent is 15 and the mantissa starts with 0xAC44; shifted by 48 it gives
  // 44100.
  return static_cast<uint32_t>(mantissa >> (63 - exponent));
}

std::optional<tWAVEFORMATEX> LoadFormatChunk(TFile& file, uint32_t size) {
  std::array<uint8_t, kCompressedCommonSize> storage{};
  // A longer chunk is read only as far as the compression name, and AiffLoadFile skips the rest.
  const std::span record = std::span(storage).first(std::min(size, kCompressedCommonSize));
  if (size < kCommonSize || !ReadWhole(file, record)) return std::nullopt;

  ByteReader reader(record, std::endian::big);
  const auto channels = reader.Read<int16_t>();
  reader.Skip(sizeof(uint32_t));  // The count of sample frames.
  const auto bits = reader.Read<int16_t>();
  const uint32_t rate = ReadSampleRate(reader);
  if (size >= kCompressedCommonSize && reader.TakeText(kIdSize) != "NONE") return std::nullopt;

  const auto blockAlign = static_cast<uint16_t>(static_cast<uint16_t>(channels * bits) >> 3);
  // Multiplied in 64 bits so that the range check below sees the true product. Two channels of 16
  // bits give a block of 4 bytes, and at 44100 a rate of 176400 bytes per second.
  const uint64_t byteRate = uint64_t{blockAlign} * rate;
  if (rate == 0 || byteRate > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return tWAVEFORMATEX{.wFormatTag = WAVE_FORMAT_PCM,
                       .nChannels = static_cast<uint16_t>(channels),
                       .nSamplesPerSec = rate,
                       .nAvgBytesPerSec = static_cast<uint32_t>(byteRate),
                       .nBlockAlign = blockAlign,
                       .wBitsPerSample = static_cast<uint16_t>(bits),
                       .extraBytes = {}};
}

/// No block on failure.
THeapArray<uint8_t> LoadData(TFile& file, uint32_t size) {
  if (size < kSoundHeaderSize) return {};
  file.MoveFilePosition(kSoundHeaderSize);
  // A chunk size of 1009 gives 1001 bytes of samples and one of padding, 1002 in all.
  auto samples = THeapArray<uint8_t>::TryAllocate(size - kSoundHeaderSize + size % 2);
  if (!samples || !ReadWhole(file, samples)) return {};
  return samples;
}

void AiffDataToWaveData(std::span<uint8_t> samples, uint16_t bits) {
  if (bits == 8) {
    // Moves signed samples to unsigned by wrapping in eight bits: -128 becomes 0, 0 becomes 128
    // and 127 becomes 255.
    for (uint8_t& sample : samples) sample += 128;
  } else if (bits == 16) {
    // The bound i + 1 leaves a last odd byte alone.
    for (size_t i = 0; i + 1 < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
  }
}

}  // namespace

std::optional<TSoundData> TAiff::AiffLoadFile() const {
  TFile file(mFileName, mFileMode);
  if (!AiffOpenFile(file)) return std::nullopt;
  const uint32_t fileSize = file.GetFileSize();

  std::optional<tWAVEFORMATEX> format;
  THeapArray<uint8_t> samples;
  while (!format || !samples) {
    std::array<uint8_t, kChunkHeaderSize> header{};
    if (!ReadWhole(file, header)) return std::nullopt;
    ByteReader reader(header, std::endian::big);
    const std::string_view id = reader.TakeText(kIdSize);
    const auto size = reader.Read<uint32_t>();
    // Taken in 64 bits, so a huge size cannot wrap round and pass the check. The odd byte of
    // padding is included.
    const uint64_t end = uint64_t{file.GetFilePosition()} + size + size % 2;
    if (end > fileSize) return std::nullopt;

    if (id == "COMM") {
      format = LoadFormatChunk(file, size);
      if (!format) return std::nullopt;
    } else if (id == "SSND") {
      samples = LoadData(file, size);
      if (!samples) return std::nullopt;
    }
    // Goes to the chunk's end however much of it was read, which also skips chunks of other kinds.
    file.SetFilePosition(static_cast<uint32_t>(end));
  }

  AiffDataToWaveData(samples, format->wBitsPerSample);
  return TSoundData{std::move(*format), std::move(samples)};
}
