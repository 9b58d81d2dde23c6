/*
 * Reads a WAVE file in two stages that both public calls share. WaveOpenFile finds the file,
 * enters its RIFF form and reads the format; WaveStartDataRead then moves the same open file to
 * its samples. WaveReadFormat stops there with the size, while WaveLoadFile goes on to read the
 * samples into heap memory. The file travels between the stages inside a local OpenWave, so a call
 * that gives up at any step keeps nothing.
 */
#include "framework/media/sound/wave_reader.h"

#include <array>
#include <utility>

#include "framework/base/debug_output.h"
#include "platform/byte_order.h"

namespace {

constexpr uint32_t kPcmFormatSize = 16;
constexpr int64_t kFormTypeSize = 4;

// The file must stand at the first byte of the chunk's data. Fields are read one at a time in file
// order, so the layout of tWAVEFORMATEX in memory does not matter.
std::optional<tWAVEFORMATEX> ReadFormat(platform::File& file) {
  std::array<uint8_t, kPcmFormatSize> record{};
  if (!platform::mmioRead(file, record)) return std::nullopt;
  platform::ByteReader reader(record);
  tWAVEFORMATEX format;
  format.wFormatTag = reader.Read<uint16_t>();
  format.nChannels = reader.Read<uint16_t>();
  format.nSamplesPerSec = reader.Read<uint32_t>();
  format.nAvgBytesPerSec = reader.Read<uint32_t>();
  format.nBlockAlign = reader.Read<uint16_t>();
  format.wBitsPerSample = reader.Read<uint16_t>();
  // For PCM the 16 bytes are enough. Any other tag is followed by a 16-bit count and then that
  // many extra bytes, which a decoder needs.
  if (format.wFormatTag == WAVE_FORMAT_PCM) return format;

  std::array<uint8_t, sizeof(uint16_t)> count{};
  if (!platform::mmioRead(file, count)) return std::nullopt;
  format.extraBytes =
      THeapArray<uint8_t>::TryAllocate(platform::ByteReader(count).Read<uint16_t>());
  if (!format.extraBytes || !platform::mmioRead(file, format.extraBytes)) return std::nullopt;
  return format;
}

}  // namespace

std::optional<TWave::Summary> TWave::WaveReadFormat() const {
  std::optional<OpenWave> wave = WaveOpenFile();
  if (!wave) return std::nullopt;
  const std::optional<uint32_t> size = WaveStartDataRead(*wave);
  if (!size) return std::nullopt;
  TError::OutputWindow("TWave::WaveReadFormat %u", *size);
  return Summary{std::move(wave->format), *size};
}

std::optional<TSoundData> TWave::WaveLoadFile() const {
  std::optional<OpenWave> wave = WaveOpenFile();
  if (!wave) return std::nullopt;
  const std::optional<uint32_t> size = WaveStartDataRead(*wave);
  if (!size) return std::nullopt;
  // The size comes from the file, so a heap that cannot hold it is an expected outcome and answers
  // nothing.
  auto samples = THeapArray<uint8_t>::TryAllocate(*size);
  if (!samples || !platform::mmioRead(wave->file, samples)) return std::nullopt;
  return TSoundData{std::move(wave->format), std::move(samples)};
}

std::optional<TWave::OpenWave> TWave::WaveOpenFile() const {
  const std::optional<std::string> path = TFile::FindFile(mFileName, mFileMode);
  if (!path) return std::nullopt;
  platform::File file = platform::mmioOpen(*path);

  const std::optional<platform::RiffChunk> riff = platform::mmioDescendWave(file);
  if (!riff) return std::nullopt;
  const std::optional<platform::RiffChunk> chunk = platform::mmioDescend(file, *riff, "fmt ");
  // A shorter chunk is refused here, since ReadFormat takes 16 bytes without looking at the
  // chunk's size and would run into what follows.
  if (!chunk || chunk->size < kPcmFormatSize) return std::nullopt;

  std::optional<tWAVEFORMATEX> format = ReadFormat(file);
  if (!format || !platform::mmioAscend(file, *chunk)) return std::nullopt;
  return OpenWave{std::move(file), *riff, std::move(*format)};
}

std::optional<uint32_t> TWave::WaveStartDataRead(OpenWave& wave) {
  // Goes back to the first chunk of the form, because "data" may stand before "fmt ". The form
  // type fills the first 4 bytes: with a dataOffset of 8 the search starts at 12.
  if (!platform::mmioSeek(wave.file, wave.riff.dataOffset + kFormTypeSize)) return std::nullopt;
  const std::optional<platform::RiffChunk> data = platform::mmioDescendData(wave.file, wave.riff);
  return data ? std::optional(data->size) : std::nullopt;
}
