#include "platform/audio/wave_mix.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/base/text.h"
#include "platform/byte_order.h"
#include "platform/windowing/windows.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace platform {
namespace {

constexpr int64_t kMegabyte = 1 << 20;

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class WaveMixTest : public HostTest {
 protected:
  WaveMixTest() {
    RegisterClass({.name = "Notify"});
    window = CreateWindowEx(0, "Notify", "", WS_POPUP, {}, {1, 1});
    host.HoldClock();
    wave = Open(SteadyWave({100, 300}, 200));
  }

  ~WaveMixTest() override { WaveMixCloseSession(session); }

  MixWave Open(const std::string& contents) {
    drives.Write("sound.wav", contents);
    return WaveMixOpenWave(session, "sound.wav");
  }

  bool Play(int32_t channel, uint16_t loops = 0) {
    return WaveMixOpenChannel(session, channel) &&
           WaveMixPlay({session, channel, wave, window, loops});
  }

  /// The channels that are reported as done once the time has passed.
  std::vector<WParam> EndsAfter(TestHost::Duration time) {
    host.Advance(time);
    std::vector<WParam> channels;
    while (const auto message = PeekMessage(PM_REMOVE)) {
      if (message->message == MM_WOM_DONE) channels.push_back(message->wParam);
    }
    return channels;
  }

  MixSession session = WaveMixConfigureInit({});
  WindowHandle window;
  MixWave wave;
};

TEST_F(WaveMixTest, WavesEndOnTimeAfterTheirLoops) {
  ASSERT_TRUE(Play(0) && Play(3, 2) && Play(7, kLoopForEver));
  EXPECT_THAT(EndsAfter(199ms), IsEmpty());
  EXPECT_THAT(EndsAfter(1ms), ElementsAre(0));
  EXPECT_THAT(EndsAfter(399ms), IsEmpty());
  EXPECT_THAT(EndsAfter(1ms), ElementsAre(3));
  EXPECT_THAT(EndsAfter(24h), IsEmpty());
}

TEST_F(WaveMixTest, AnInactiveSessionStandsStill) {
  Play(0);
  EndsAfter(150ms);
  WaveMixActivate(session, false);
  Play(1);
  EXPECT_THAT(EndsAfter(1s), IsEmpty());
  WaveMixActivate(session, true);
  EXPECT_THAT(EndsAfter(49ms), IsEmpty());
  EXPECT_THAT(EndsAfter(1ms), ElementsAre(0));
  EXPECT_THAT(EndsAfter(150ms), ElementsAre(1));
}

TEST_F(WaveMixTest, NoEndIsReportedForAChannelClosedMeanwhile) {
  Play(0);
  Play(1);
  host.Advance(200ms);
  WaveMixPump();
  WaveMixCloseChannel(session, 0);
  Play(0);
  EXPECT_THAT(EndsAfter(0ms), ElementsAre(1));
}

TEST_F(WaveMixTest, WavesAreBroughtToTheSessionsFormat) {
  Play(0);
  EXPECT_THAT(*host.sound.started[0], Each(Sample{200, 200}));

  wave = Open(WaveOfChunks(Chunk("data", std::string(11025, '\xC0')) +
                           Chunk("fmt ", WaveFormat(1, 11025, 8))));
  ASSERT_TRUE(Play(1));
  const Samples& samples = *host.sound.started[1];
  EXPECT_EQ(std::ssize(samples), kSampleRate);
  EXPECT_NEAR(samples[kSampleRate / 2].left, 0x4000, 8);
}

TEST_F(WaveMixTest, RefusesWhatItCannotUse) {
  EXPECT_FALSE(Open(RunLengthMovie("0")));
  EXPECT_FALSE(Open(SteadyWave({}, 0)));
  EXPECT_FALSE(Open(WaveOfChunks(Chunk("fmt ", WaveFormat(1, 1, 8)) + Chunk("data", "abcd"))));
  EXPECT_FALSE(Play(-1) || Play(8));
  EXPECT_FALSE(WaveMixPlay({session, 0, wave, window}));
  EXPECT_FALSE(WaveMixCloseChannel(session, 0));
  EXPECT_TRUE(Play(0));
  EXPECT_FALSE(WaveMixOpenChannel(session, 0));

  EXPECT_TRUE(WaveMixCloseSession(session));
  EXPECT_FALSE(host.sound.IsPlaying(0));
  EXPECT_FALSE(Play(0));
}

/// 8-bit mono: silence, and a quarter of the full level in its last 10 ms.
std::string LowWave(uint32_t rate, int64_t ms) {
  std::string data(ms * rate / 1000, '\x80');
  std::fill(data.end() - rate / 100, data.end(), '\xC0');
  return WaveOfChunks(Chunk("fmt ", WaveFormat(1, rate, 8)) + Chunk("data", data));
}

TEST_F(WaveMixTest, AWaveMayLastThreeMinutes) {
  wave = Open(LowWave(11025, kLongestWaveMs));
  ASSERT_TRUE(Play(0));
  const Samples& samples = *host.sound.started[0];
  EXPECT_EQ(std::ssize(samples), SamplesIn(kLongestWaveMs));
  EXPECT_NEAR(samples[samples.size() - SamplesIn(5)].left, 0x4000, 8);

  EXPECT_FALSE(Open(LowWave(11025, kLongestWaveMs + 1000)));
}

TEST_F(WaveMixTest, ALongWaveOfFewBytesIsRefusedBeforeItIsHeld) {
  SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
  const std::string file = LowWave(100, 1760 * 1000);
  ASSERT_EQ(file.size(), 176'044U);
  drives.Write("sound.wav", file);
  WaveOpening opening = WaveOpening::kOpened;
  const AllocationMeter meter;
  EXPECT_FALSE(WaveMixOpenWave(session, "sound.wav", &opening));
  EXPECT_EQ(opening, WaveOpening::kTooLong);
  EXPECT_LT(meter.Peak(), kMegabyte);
}

TEST_F(WaveMixTest, AWaveIsDecodedIntoABlockOfItsOwnSize) {
  wave = Open(WaveOfChunks(Chunk("fmt ", WaveFormat(1, 22050, 16)) +
                           Chunk("data", std::string(22050 * 2 * 30, '\0'))));
  ASSERT_TRUE(Play(0));
  const Samples& samples = *host.sound.started[0];
  EXPECT_EQ(std::ssize(samples), SamplesIn(30'000));
  EXPECT_LE(samples.capacity() - samples.size(), SamplesIn(5));
}

// MPEG sound with no "fact" chunk: only its packets tell how long it is.
TEST_F(WaveMixTest, AWaveThatDoesNotSayHowLongItIsIsCountedFirst) {
  const auto mpeg = [](int32_t seconds) {
    const std::string sound =
        RunFfmpeg("-f lavfi -i sine=sample_rate=22050:duration=" + std::to_string(seconds) +
                  " -c:a mp2 -b:a 32k -f mp2");
    return WaveOfChunks(Chunk("fmt ", WaveFormat(1, 22050, 0, 0x50) + std::string(2, '\0')) +
                        Chunk("data", sound));
  };
  wave = Open(mpeg(2));
  ASSERT_TRUE(Play(0));
  const Samples& samples = *host.sound.started[0];
  EXPECT_NEAR(std::ssize(samples), SamplesIn(2000), SamplesIn(100));
  EXPECT_LE(samples.capacity() - samples.size(), samples.size() / 10);

  EXPECT_FALSE(Open(mpeg(kLongestWaveMs / 1000 + 1)));
}

TEST_F(WaveMixTest, AChunkThatClaimsAGigabyteIsNotGivenIt) {
  SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
  ByteWriter list;
  list.Append("LIST").Write<uint32_t>(2U << 30).Append("INFOINAM").Write<uint32_t>(1 << 30);

  const AllocationMeter meter;
  EXPECT_FALSE(Open(WaveOfChunks(std::string(AsText(list.Bytes())))));
  EXPECT_LT(meter.Peak(), kMegabyte);
}

// A file in WAVE_FORMAT_EXTENSIBLE names the speaker of each channel in a mask, and each channel is
// mixed where ffmpeg puts that speaker. A mask that does not name one speaker for each channel
// names none, and the usual speakers for so many channels stand in.
TEST_F(WaveMixTest, EachChannelIsMixedAsTheSpeakerThatItsMaskNames) {
  WaveMixCloseSession(session);
  session = WaveMixConfigureInit({.outputChannels = 2});
  constexpr uint32_t kLeft = 0x1;
  constexpr uint32_t kRight = 0x2;
  constexpr uint32_t kCentre = 0x4;
  constexpr uint32_t kLowFrequency = 0x8;
  constexpr uint32_t kBackLeft = 0x10;
  constexpr uint32_t kBackRight = 0x20;
  constexpr uint32_t kBackCentre = 0x100;
  struct Layout {
    const char* name;
    uint16_t channels;
    uint32_t speakers;
  };
  const std::array<Layout, 7> layouts{{
      {"FC | LFE", 2, kCentre | kLowFrequency},
      {"FL | FR | BC", 3, kLeft | kRight | kBackCentre},
      {"FL | FR | BL | BR", 4, kLeft | kRight | kBackLeft | kBackRight},
      {"5.1", 6, kLeft | kRight | kCentre | kLowFrequency | kBackLeft | kBackRight},
      {"FL | FR", 2, kLeft | kRight},
      {"three speakers for two channels", 2, kLeft | kRight | kCentre},
      {"none for three channels", 3, 0},
  }};
  for (const auto& [name, channels, speakers] : layouts) {
    SCOPED_TRACE(name);
    // Each channel at a level of its own, the odd ones below zero.
    ByteWriter data;
    for (int64_t i = 0; i < SamplesIn(100); ++i) {
      for (int32_t channel = 0; channel < channels; ++channel) {
        data.Write<int16_t>(
            static_cast<int16_t>((channel % 2 == 0 ? 1 : -1) * 3000 * (channel + 1)));
      }
    }
    const std::string file =
        WaveOfChunks(Chunk("fmt ", ExtensibleFormat(channels, kSampleRate, speakers)) +
                     Chunk("data", std::string(AsText(data.Bytes()))));
    WaveMixFreeWave(session, wave);
    wave = Open(file);
    ASSERT_TRUE(Play(0));
    const Samples& samples = *host.sound.started[0];
    const Samples expected = DownmixedByFfmpeg(file);
    ASSERT_EQ(samples.size(), expected.size());
    EXPECT_EQ(samples[0], expected[0]);
    EXPECT_TRUE(samples == expected);
    WaveMixCloseChannel(session, 0);
  }
}

/// The file with its "fact" chunk made one that nothing reads.
std::string WithoutFact(std::string file) {
  const size_t fact = file.find("fact");
  if (fact == std::string::npos) throw std::invalid_argument("no fact chunk");
  file.replace(fact, 4, "JUNK");
  return file;
}

// An open holds the sound about once, whether its header says how long it is, says nothing, or
// says more than it holds: the block is sized before the first sample goes in, for what the
// decoder will make, and never copied. At 61 s the last MPEG frame is padded out by more than a
// few milliseconds.
TEST_F(WaveMixTest, AnOpenHoldsLittleMoreThanTheSound) {
  SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
  const auto tone = [](int32_t rate, int32_t channels, int32_t seconds, const char* coding) {
    return RunFfmpeg(
        Format("-f lavfi -i sine=f=440:sample_rate=%d:duration=%d -ac %d -c:a %s -f wav", rate,
               seconds, channels, coding));
  };
  std::string overstated = tone(44100, 2, 61, "libmp3lame -b:a 128k");
  SetChunkField(overstated, "fact", 8, 44100 * 122);
  struct File {
    const char* name;
    std::string file;
  };
  const std::array<File, 8> files{{
      {"MP3", tone(44100, 2, 61, "libmp3lame -b:a 128k")},
      {"MP3 at 48 kHz", tone(48000, 2, 61, "libmp3lame -b:a 128k")},
      {"MP3 whose fact claims twice its length", overstated},
      {"MS-ADPCM", tone(22050, 1, 61, "adpcm_ms")},
      {"MS-ADPCM without fact", WithoutFact(tone(22050, 1, 61, "adpcm_ms"))},
      {"IMA-ADPCM without fact", WithoutFact(tone(22050, 2, 61, "adpcm_ima_wav"))},
      {"PCM", tone(44100, 2, 61, "pcm_s16le")},
      {"PCM at 22,050 Hz", tone(22050, 1, 61, "pcm_u8")},
  }};
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    drives.Write("sound.wav", file);
    WaveMixFreeWave(session, wave);
    int64_t peak = 0;
    {
      const AllocationMeter meter;
      wave = WaveMixOpenWave(session, "sound.wav");
      peak = meter.Peak();
    }
    ASSERT_TRUE(Play(0));
    const Samples& samples = *host.sound.started[0];
    EXPECT_NEAR(std::ssize(samples), SamplesIn(61'000), SamplesIn(100));
    const auto sound = std::ssize(samples) * static_cast<int64_t>(sizeof(Sample));
    EXPECT_LT(peak, sound * 11 / 10);
    WaveMixCloseChannel(session, 0);
  }
}

// One second of a tone in each coding, with one of its lengths changed: however the file lies,
// the sound is what ffmpeg decodes from the honest file, and what is held is of its size.
TEST_F(WaveMixTest, ALyingLengthNeitherCutsNorStretchesASound) {
  SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
  const struct {
    const char* coding;  ///< With any further options.
    int32_t rate;
    int32_t channels;
  } codings[] = {
      {"adpcm_ms", 44100, 1},
      {"adpcm_ms", 22050, 2},
      {"adpcm_ima_wav", 44100, 1},
      {"adpcm_ima_wav", 11025, 2},
      {"libmp3lame -b:a 128k", 44100, 1},
      {"libmp3lame -b:a 64k", 22050, 2},
      {"mp2 -b:a 32k", 22050, 1},
      {"libgsm_ms", 8000, 1},
      {"pcm_u8", 8000, 1},
      {"pcm_s16le", 44100, 2},
      {"pcm_s24le", 48000, 1},
      {"pcm_s32le", 96000, 2},
      {"pcm_f32le", 32000, 1},
      {"pcm_mulaw", 8000, 1},
      {"pcm_s16le -rf64 always", 22050, 1},
  };
  // Each changes the file, or answers false where the file has no such length.
  using Lie = std::function<bool(std::string & file, int32_t rate)>;
  using Value = uint64_t (*)(uint64_t honest, int32_t rate);
  const auto field = [](const char* chunk, size_t offset, size_t width, Value value) -> Lie {
    return [=](std::string& file, int32_t rate) {
      const std::optional<uint64_t> honest = ChunkField(file, chunk, offset, width);
      // An RF64 file leaves the size of its data to the ds64 chunk.
      if (!honest || (width == 4 && *honest == UINT32_MAX)) return false;
      SetChunkField(file, chunk, offset, value(*honest, rate), width);
      return true;
    };
  };
  const Value shorter = [](uint64_t honest, int32_t) { return honest * 8 / 10; };
  const Value longer = [](uint64_t honest, int32_t) { return honest * 3 / 2; };
  const Value zero = [](uint64_t, int32_t) -> uint64_t { return 0; };
  const Value almostThreeMinutes = [](uint64_t, int32_t rate) -> uint64_t { return rate * 179; };
  const Value absurd32 = [](uint64_t, int32_t) -> uint64_t { return UINT32_MAX; };
  const Value absurd64 = [](uint64_t, int32_t) -> uint64_t { return 0x6000'0000'0000'0000; };
  const Lie ds64Samples = field("ds64", 24, 8, absurd64);
  const Lie ds64Data = field("ds64", 16, 8, absurd64);
  const struct {
    const char* name;
    Lie lie;
    /// The data chunk's size is where the next chunk begins, so the sound ends there.
    bool cuts = false;
  } lies[] = {
      {"fact short", field("fact", 8, 4, shorter)},
      {"fact long", field("fact", 8, 4, longer)},
      {"fact zero", field("fact", 8, 4, zero)},
      {"fact almost 3 min", field("fact", 8, 4, almostThreeMinutes)},
      {"fact absurd", field("fact", 8, 4, absurd32)},
      {"data short", field("data", 4, 4, shorter), true},
      {"data long", field("data", 4, 4, longer)},
      {"data zero", field("data", 4, 4, zero)},
      {"data absurd", field("data", 4, 4, absurd32)},
      {"ds64 samples absurd", ds64Samples},
      {"ds64 data absurd", ds64Data},
      {"ds64 both absurd",
       [&](std::string& file, int32_t rate) {
         return ds64Samples(file, rate) && ds64Data(file, rate);
       }},
  };

  // Opens the file, and answers what it allocated meanwhile at most.
  const auto open = [&](const std::string& file) {
    drives.Write("sound.wav", file);
    WaveMixCloseChannel(session, 0);
    WaveMixFreeWave(session, wave);
    const AllocationMeter meter;
    wave = WaveMixOpenWave(session, "sound.wav");
    return meter.Peak();
  };
  // The honest file's peak, which the table of AnOpenHoldsLittleMoreThanTheSound bounds. Most of
  // it is what the libraries hold while they decode, which is more than a short sound itself.
  int64_t honestPeak = 0;
  const auto check = [&](const Samples& expected, int64_t peak) {
    if (!Play(0)) {
      ADD_FAILURE() << "refused";
      return;
    }
    const Samples& samples = *host.sound.started[0];
    EXPECT_EQ(samples.size(), expected.size());
    EXPECT_TRUE(samples == expected);
    const auto sound = std::ssize(expected) * static_cast<int64_t>(sizeof(Sample));
    // A block is cut to size only where a tenth of it and a quarter of a second are left unused.
    EXPECT_LE(samples.capacity() - samples.size(),
              std::max<size_t>(samples.size() / 10, SamplesIn(250)));
    // However the file lies, the open costs what the truth does.
    EXPECT_LE(peak, honestPeak + sound / 10);
  };

  for (const auto& coding : codings) {
    const auto tone = [&](const char* seconds) {
      return RunFfmpeg(
          Format("-f lavfi -i sine=f=440:sample_rate=%d:duration=%s -ac %d -c:a %s -f wav",
                 coding.rate, seconds, coding.channels, coding.coding));
    };
    const std::string honest = tone("1");
    const Samples whole = DecodedByFfmpeg(honest, coding.channels);
    {
      SCOPED_TRACE(Format("%s, as written", coding.coding));
      honestPeak = open(honest);
      check(whole, honestPeak);
    }
    for (const auto& lie : lies) {
      std::string file = honest;
      if (!lie.lie(file, coding.rate)) continue;
      SCOPED_TRACE(Format("%s, %s", coding.coding, lie.name));
      const int64_t peak = open(file);
      check(lie.cuts ? DecodedByFfmpeg(file, coding.channels) : whole, peak);
    }
  }
}

}  // namespace
}  // namespace platform
