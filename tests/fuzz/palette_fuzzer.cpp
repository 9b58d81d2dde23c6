// The input is a RIFF palette file.
#include "framework/display/palette.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/av_files.h"

namespace {

constexpr const char* kFile = "input.pal";

std::string DataChunk(uint16_t entries) {
  platform::ByteWriter record;
  record.Write<uint16_t>(0x300).Write<uint16_t>(entries);
  // Entry 0 is 0 and entry 2 is 0x020406; the factor is odd, so no two entries of a record are the
  // same.
  for (uint32_t i = 0; i < entries; ++i) record.Write<uint32_t>(i * 0x010203);
  return Chunk("data", ToString(record.Bytes()));
}

class PaletteFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    return {Chunk("RIFF", "PAL " + DataChunk(kPaletteSize)),
            Chunk("RIFF", "PAL " + DataChunk(2) + Chunk("note", "ab") + DataChunk(3))};
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    TPalette palette;
    if (!palette.LoadEntries(kFile, kF_None)) {
      // The palette is new, so being unchanged means that it still has no entries and no handle.
      Check(palette.GetNumEntries() == 0 && !palette.GetHandle(), "a refusal changes nothing");
      return false;
    }
    Check(palette.GetNumEntries() == kPaletteSize, "a palette is whole");
    const std::span<const RGBA> entries = palette.GetEntries();
    // The two ends are asked for whatever colours the file gives, so this must hold for each
    // accepted input and not for a grey ramp alone.
    Check(entries.front() == RGBA{0, 0, 0} && entries.back() == RGBA{255, 255, 255},
          "a palette runs from black to white");
    return true;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<PaletteFuzzer>(); }
