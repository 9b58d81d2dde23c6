// The input is a WAVE file, read by the framework's reader and by the mixer.
#include "framework/media/sound/wave_reader.h"
#include "platform/audio/wave_mix.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/av_files.h"

namespace {

constexpr const char* kFile = "input.wav";

void OpenInMixer() {
  const platform::MixSession session = platform::WaveMixConfigureInit({});
  Check(static_cast<bool>(session), "the mixer starts");
  // Whether the wave opens is not checked, as bad input may be refused; the session is closed
  // either way.
  platform::WaveMixOpenWave(session, kFile);
  platform::WaveMixCloseSession(session);
}

class WaveFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    constexpr uint16_t kMuLaw = 7;
    const std::string data = Chunk("data", "0123456789abcdef");
    const std::string twoExtraBytes{2, 0, 'a', 'b'};
    // Three 64-bit fields, low byte first. The middle one is 0x10, the 16 bytes of data. The zeros
    // are made by count, since a literal would end at the first of them.
    const std::string sizes = Chunk("ds64", std::string(8, 0) + "\x10" + std::string(15, 0));
    return {WaveOfChunks(Chunk("fmt ", WaveFormat(2, 44100, 16)) + data),
            "RF64\xFF\xFF\xFF\xFFWAVE" + sizes + Chunk("fmt ", WaveFormat(1, 8000, 8)) + data,
            WaveOfChunks(data + Chunk("LIST", "INFOa") + Chunk("fmt ", WaveFormat(1, 22050, 8))),
            WaveOfChunks(Chunk("fmt ", WaveFormat(1, 11025, 8, kMuLaw) + twoExtraBytes) + data)};
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    OpenInMixer();

    const TWave wave(kFile, kF_None);
    const std::optional<TWave::Summary> summary = wave.WaveReadFormat();
    const std::optional<TSoundData> sound = wave.WaveLoadFile();
    // The format alone and the whole file must lead to the same verdict. This also lets the lines
    // below use summary once sound is there.
    Check(summary.has_value() == sound.has_value(), "both ways of reading accept the same files");
    if (!sound) return false;
    Check(sound->samples.size() == summary->dataSize, "the samples are as many as announced");
    // The samples must stand in the input in one piece, so they are compared as raw bytes, before
    // any conversion; an empty run of samples is found at the start.
    Check(input.find(platform::AsText(sound->samples)) != std::string_view::npos,
          "the samples come from the file");
    return true;
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<WaveFuzzer>(); }
