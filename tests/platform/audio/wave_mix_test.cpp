#include "platform/audio/wave_mix.h"

#include <algorithm>
#include <vector>

#include <sys/resource.h>

#include "platform/byte_order.h"
#include "platform/windowing/windows.h"
#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace platform {
namespace {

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

int64_t PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss >> 10;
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

TEST_F(WaveMixTest, ALongWaveOfFewBytesIsRefusedBeforeItIsDecoded) {
  const std::string file = LowWave(100, 1760 * 1000);
  ASSERT_EQ(file.size(), 176'044U);
  const auto before = PeakMegabytes();
  EXPECT_FALSE(Open(file));
  EXPECT_LT(PeakMegabytes() - before, 32);
}

TEST_F(WaveMixTest, AWaveIsDecodedIntoABlockOfItsOwnSize) {
  wave = Open(WaveOfChunks(Chunk("fmt ", WaveFormat(1, 22050, 16)) +
                           Chunk("data", std::string(22050 * 2 * 30, '\0'))));
  ASSERT_TRUE(Play(0));
  const Samples& samples = *host.sound.started[0];
  EXPECT_EQ(std::ssize(samples), SamplesIn(30'000));
  EXPECT_LE(samples.capacity() - samples.size(), SamplesIn(5));
}

// MPEG sound with no "fact" chunk: only decoding it tells how long it is.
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
  EXPECT_LE(samples.capacity() - samples.size(), SamplesIn(5));

  EXPECT_FALSE(Open(mpeg(kLongestWaveMs / 1000 + 1)));
}

TEST_F(WaveMixTest, AChunkThatClaimsAGigabyteIsNotGivenIt) {
  const auto peakMegabytes = PeakMegabytes;
  ByteWriter list;
  list.Append("LIST").Write<uint32_t>(2U << 30).Append("INFOINAM").Write<uint32_t>(1 << 30);

  const auto before = peakMegabytes();
  EXPECT_FALSE(Open(WaveOfChunks(std::string(AsText(list.Bytes())))));
  EXPECT_LT(peakMegabytes() - before, 500);
}

}  // namespace
}  // namespace platform
