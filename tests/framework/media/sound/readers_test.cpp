/*
 * Feeds hand-built and ffmpeg-made WAVE and AIFF files to TWave and TAiff and checks the samples
 * and format that come back, or that the file is refused. Small helpers assemble chunks as
 * strings, little-endian for WAVE and big-endian for AIFF, so that a test can damage a single
 * field. LoadWave and LoadAiff write the bytes to the file "sound" and read them at once. The
 * fixture also checks after each test that neither heap memory nor open files were left behind.
 */
#include <array>
#include <filesystem>
#include <string>

#include "framework/media/sound/aiff_reader.h"
#include "framework/media/sound/wave_mix_sound.h"
#include "framework/media/sound/wave_reader.h"
#include "platform/byte_order.h"
#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace std::string_literals;

// An 80-bit big-endian float. The exponent 0x400D less the bias 16383 is 14, and the mantissa
// 0xAC44 is 44100 / 32768, so the value is 44100 / 32768 * 16384 = 22050. The s suffix keeps the
// zero bytes, where a plain literal would end at the first.
const std::string kRate22050 = "\x40\x0D\xAC\x44\0\0\0\0\0\0"s;

std::string AiffChunk(std::string_view id, std::string_view data) {
  return Chunk(id, data, std::endian::big);
}

std::string Aiff(const std::string& chunks) { return AiffChunk("FORM", "AIFF" + chunks); }

/// Stereo, of 8 bits.
std::string Common(const std::string& rate = kRate22050, const std::string& rest = {}) {
  // Big-endian fields: 2 channels, 2 sample frames, 8 bits. That matches the four bytes SoundChunk
  // supplies by default.
  return AiffChunk("COMM", "\0\2\0\0\0\2\0\x08"s + rate + rest);
}

std::string SoundChunk(const std::string& samples = "\x80\0\x7F\1"s) {
  // The eight zero bytes are the offset and block size that precede the samples in an SSND chunk.
  return AiffChunk("SSND", std::string(8, '\0') + samples);
}

std::string Text(const THeapArray<uint8_t>& bytes) { return std::string(platform::AsText(bytes)); }

class SoundReaderTest : public HostTest {
 protected:
  // The test's own locals are gone by now while the host still stands, as it did when the two
  // counts were first taken, so a difference is something a reader kept.
  ~SoundReaderTest() override {
    EXPECT_EQ(HeapBytesInUse(), mBytesInUse);
    EXPECT_EQ(OpenFiles(), mOpenFiles);
  }

  std::optional<TSoundData> LoadWave(const std::string& contents) {
    // The file stays in place after loading, and later calls of TWave("sound", ...) in the same
    // test read these same contents again.
    drives.Write("sound", contents);
    return TWave("sound", kF_None).WaveLoadFile();
  }

  std::optional<TSoundData> LoadAiff(const std::string& contents) {
    drives.Write("sound", contents);
    return TAiff("sound", kF_None).AiffLoadFile();
  }

 private:
  static ptrdiff_t OpenFiles() {
    // The iterator's own descriptor may be in the listing too, but it is there in both counts and
    // so cancels out.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  }

  int64_t mBytesInUse = HeapBytesInUse();
  ptrdiff_t mOpenFiles = OpenFiles();
};

TEST_F(SoundReaderTest, WaveAndAiffFilesOfOneSignalReadTheSame) {
  const struct {
    const char* wave;
    const char* aiff;
    // AIFF stores 16-bit samples big-endian and 8-bit ones signed, while WAVE has them
    // little-endian and unsigned, so equal results mean that the AIFF samples were converted.
    uint16_t bits;
  } cases[] = {{"pcm_s16le", "pcm_s16be", 16}, {"pcm_u8", "pcm_s8", 8}};
  const std::string signal = "-f lavfi -i 'aevalsrc=sin(900*t)|cos(400*t)/2:s=22050:d=1' -c:a ";
  for (const auto& coding : cases) {
    drives.Write("a.WAV", RunFfmpeg(signal + coding.wave + " -f wav"));
    drives.Write("a.Aif", RunFfmpeg(signal + coding.aiff + " -f aiff"));
    std::vector<std::string> samples;
    for (const char* name : {"a.WAV", "a.Aif"}) {
      TMSWaveMixSound sound(100, 50);
      samples.push_back(Text(sound.LoadData(name, kF_None)));
      ASSERT_TRUE(sound.GetFormat());
      const tWAVEFORMATEX& format = *sound.GetFormat();
      EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
      EXPECT_EQ(format.nChannels, 2);
      EXPECT_EQ(format.nSamplesPerSec, 22050U);
      EXPECT_EQ(format.wBitsPerSample, coding.bits);
      // Two channels of bits / 8 bytes make bits / 4 bytes a frame: 4 for 16 bits, 2 for 8. The
      // signal lasts one second, so the sample bytes equal the average bytes per second, 88200 or
      // 44100.
      EXPECT_EQ(format.nBlockAlign, coding.bits / 4);
      EXPECT_EQ(format.nAvgBytesPerSec, 22050U * coding.bits / 4);
      EXPECT_EQ(samples.back().size(), format.nAvgBytesPerSec);
    }
    EXPECT_TRUE(samples[0] == samples[1]);
  }
}

TEST_F(SoundReaderTest, WaveChunksAreFoundInAnyOrderAndExtraFormatBytesAreKept) {
  // The data chunk comes before the format, and both it and the unknown chunk have odd lengths.
  // The "\2\0" after the format fields is the count of extra bytes, 2, for "XY".
  const auto wave = LoadWave(WaveOfChunks(Chunk("odd ", "x") + Chunk("data", "abc") +
                                          Chunk("fmt ", WaveFormat(1, 8000, 4, 17) + "\2\0XY"s)));
  ASSERT_TRUE(wave);
  EXPECT_EQ(Text(wave->samples), "abc");
  EXPECT_EQ(Text(wave->format.extraBytes), "XY");
}

TEST_F(SoundReaderTest, InvalidWaveFilesAreRefused) {
  const std::string format = Chunk("fmt ", WaveFormat(1, 8000, 8));
  const std::string data = Chunk("data", "abcd");
  // In turn: an empty file, a wrong form type, no data, no format, RF64 without its ds64 chunk, a
  // format cut to 14 bytes, an extra-byte count beyond its chunk, and a junk chunk of size
  // 0xFFFFFFF8. That size plus the 8-byte header is 2^32, which would wrap to a step of 0 in 32
  // bits.
  for (const std::string& contents : {
           ""s,
           Chunk("RIFF", "AVI " + format + data),
           WaveOfChunks(format),
           WaveOfChunks(data),
           Chunk("RF64", "WAVE" + format + data),
           WaveOfChunks(Chunk("fmt ", WaveFormat(1, 8000, 8).substr(0, 14)) + data),
           WaveOfChunks(Chunk("fmt ", WaveFormat(1, 8000, 4, 17) + "\xFF\xFF") + data),
           WaveOfChunks("junk\xF8\xFF\xFF\xFF" + format + data),
       }) {
    EXPECT_FALSE(LoadWave(contents)) << testing::PrintToString(contents);
    EXPECT_FALSE(TWave("sound", kF_None).WaveReadFormat());
  }
  EXPECT_THAT(host.boxes, testing::IsEmpty());
}

/// A little-endian field of four bytes.
std::string Field(uint32_t value) {
  platform::ByteWriter writer;
  writer.Write<uint32_t>(value);
  return std::string(platform::AsText(writer.Bytes()));
}

// As the mixer reads them: to the end of the file, whatever the outer chunk claims; with the sizes
// of an RF64 file from its ds64 chunk; and with samples to the end where the data chunk says 0.
TEST_F(SoundReaderTest, WaveChunksAreReadAsTheMixerReadsThem) {
  const std::string format = Chunk("fmt ", WaveFormat(1, 8000, 8));
  const std::string data = Chunk("data", "abcd");
  const std::string wave = WaveOfChunks(format + data);
  const auto withRiffSize = [&](uint32_t size) {
    return wave.substr(0, 4) + Field(size) + wave.substr(8);
  };
  platform::ByteWriter sizes;
  // The second number is the data size, 4 for "abcd". At one byte a sample, the third, the sample
  // count, is 4 as well.
  sizes.Write<uint64_t>(0).Write<uint64_t>(4).Write<uint64_t>(4);
  const std::string ds64 = Chunk("ds64", std::string(platform::AsText(sizes.Bytes())));
  struct File {
    const char* name;
    std::string file;
  };
  // In the case with Field(2), the 4 from ds64 still wins over the size in the data chunk, so all
  // four bytes are read.
  const std::array<File, 7> files{{
      {"RIFF size 0", withRiffSize(0)},
      {"RIFF size 4", withRiffSize(4)},
      {"RIFF that ends before its data", WaveOfChunks(format) + data},
      {"RF64",
       "RF64" + Field(UINT32_MAX) + "WAVE" + ds64 + format + "data" + Field(UINT32_MAX) + "abcd"},
      {"BW64", Chunk("BW64", "WAVE" + ds64 + format + "data" + Field(UINT32_MAX) + "abcd")},
      {"RF64 whose data chunk gives a size of its own",
       Chunk("RF64", "WAVE" + ds64 + format + "data" + Field(2) + "abcd")},
      {"data size 0", WaveOfChunks(format + "data" + Field(0) + "abcd")},
  }};
  for (const auto& [name, file] : files) {
    const auto loaded = LoadWave(file);
    ASSERT_TRUE(loaded) << name;
    EXPECT_EQ(Text(loaded->samples), "abcd") << name;
    const auto summary = TWave("sound", kF_None).WaveReadFormat();
    ASSERT_TRUE(summary) << name;
    EXPECT_EQ(summary->dataSize, 4U) << name;
    EXPECT_EQ(summary->format.nSamplesPerSec, 8000U) << name;
  }
}

// As in a file cut short, or one written where its sizes could not be filled in afterwards.
TEST_F(SoundReaderTest, AWaveThatClaimsMoreSamplesThanItHoldsIsReadForWhatItHolds) {
  const std::string format = Chunk("fmt ", WaveFormat(1, 8000, 8));
  // One byte too many, then two sizes near the 32-bit limit. Only the data chunk is cut to what is
  // there; an unknown chunk that runs past the end gets the file refused.
  for (const std::string& size : {"\5\0\0\0"s, "\xF0\xFF\xFF\xFF"s, "\xFF\xFF\xFF\xFF"s}) {
    const auto wave = LoadWave(WaveOfChunks(format + "data" + size + "wxyz"));
    ASSERT_TRUE(wave) << testing::PrintToString(size);
    EXPECT_EQ(Text(wave->samples), "wxyz");
    const auto summary = TWave("sound", kF_None).WaveReadFormat();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->dataSize, 4U);
  }
}

TEST_F(SoundReaderTest, AiffChunksMayBeOddLongRepeatedOrInAnyOrder) {
  // Of two chunks with the same id the last one counts: "first!" gives way to the default samples,
  // and the rate with exponent 0x400C, which is 11025, to 22050. A "NONE" compression type is
  // accepted, and so is a single stray byte after the rate.
  for (const std::string& chunks : {
           AiffChunk("NAME", "odd") + Common() + SoundChunk(),
           SoundChunk("first!") + SoundChunk() + Common(),
           Common("\x40\x0C\xAC\x44\0\0\0\0\0\0"s) + Common() + SoundChunk(),
           Common(kRate22050, "NONE\x0Enot compressed") + SoundChunk(),
           Common(kRate22050, "x") + SoundChunk(),
       }) {
    const auto aiff = LoadAiff(Aiff(chunks));
    ASSERT_TRUE(aiff) << testing::PrintToString(chunks);
    // Signed samples become unsigned by adding 0x80 to each byte, so 80 00 7F 01 turns into 00 80
    // FF 81.
    EXPECT_EQ(Text(aiff->samples), "\0\x80\xFF\x81"s);
    EXPECT_EQ(aiff->format.nSamplesPerSec, 22050U);
  }
}

TEST_F(SoundReaderTest, InvalidAiffFilesAreRefused) {
  const auto withRate = [](const std::string& exponent) {
    // Swaps just the sign and exponent, keeping the mantissa of about 1.35: 0x3FFE gives 0.67, and
    // 0x401E gives 1.35 * 2^31.
    return Aiff(SoundChunk() + Common(exponent + kRate22050.substr(2)));
  };
  // One bad chunk spoils the file even where a good one of the same id follows, as with the
  // four-byte SSND. Unlike WAVE data, an SSND chunk that claims more than the file holds is
  // refused, not shortened.
  for (const std::string& contents : {
           AiffChunk("XORM", "AIFF" + Common() + SoundChunk()),
           AiffChunk("FORM", "AIFC" + Common() + SoundChunk()), Aiff(Common()),
           Aiff(Common(kRate22050, "ima4") + SoundChunk()),
           Aiff(Common(kRate22050.substr(0, 8)) + SoundChunk()),
           Aiff(Common() + AiffChunk("SSND", "1234") + SoundChunk()),
           Aiff(Common() + "SSND\x7F\xFF\xFF\xF0" + std::string(20, 'x')),
           Aiff("JUNK\xFF\xFF\xFF\xF8" + Common() + SoundChunk()),
           withRate("\xC0\x0D"),  // Negative.
           withRate("\x3F\xFE"),  // Below 1.
           withRate("\x40\x1E"),  // Over 31 bits.
           withRate("\x7F\xFF"),  // Not a number.
       }) {
    EXPECT_FALSE(LoadAiff(contents)) << testing::PrintToString(contents);
  }
  EXPECT_THAT(host.boxes, testing::IsEmpty());
}

}  // namespace
