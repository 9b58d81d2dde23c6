// The input is an AIFF file.
#include <bit>

#include "framework/media/sound/aiff_reader.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/av_files.h"

namespace {

constexpr const char* kFile = "input.aif";

std::string BigChunk(std::string_view id, std::string_view data) {
  return Chunk(id, data, std::endian::big);
}

/// At 22,050 samples a second.
std::string CommonChunk(int16_t channels, int16_t bits, std::string_view compression = "") {
  platform::ByteWriter fields(std::endian::big);
  fields.Write<int16_t>(channels).Write<uint32_t>(2).Write<int16_t>(bits);
  // The rate is an 80-bit float: the exponent is 0x400D - 0x3FFF = 14 and the mantissa begins with
  // 0xAC44, or 44,100, which gives 44,100 / 2^15 * 2^14 = 22,050.
  fields.Write<uint16_t>(0x400D).Write<uint64_t>(uint64_t{0xAC44} << 48).Append(compression);
  return BigChunk("COMM", ToString(fields.Bytes()));
}

class AiffFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    // Seven bytes of samples follow the eight of the chunk's own header. The first seed claims 2 *
    // 2 * 2 = 8 bytes, one more than there are, and must be accepted all the same.
    const std::string samples = BigChunk("SSND", std::string(8, '\0') + "0123456");
    return {BigChunk("FORM", "AIFF" + CommonChunk(2, 16) + samples),
            BigChunk("FORM", "AIFF" + BigChunk("NAME", "a") + samples + CommonChunk(1, 8, "NONE"))};
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    const std::optional<TSoundData> sound = TAiff(kFile, kF_None).AiffLoadFile();
    if (!sound) return false;
    const tWAVEFORMATEX& format = sound->format;
    // Multiplied in 64 bits, so a product that wrapped around in the reader would not match.
    Check(format.nAvgBytesPerSec == uint64_t{format.nBlockAlign} * format.nSamplesPerSec,
          "the byte rate follows from the format");
    // Strictly fewer, because the chunk headers take up part of the file.
    Check(sound->samples.size() < input.size(), "the samples come from the file");
    return true;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<AiffFuzzer>(); }
