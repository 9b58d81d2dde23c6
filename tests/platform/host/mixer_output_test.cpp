// The real mixer, heard through SDL's "disk" driver. The driver writes into a pipe of the least
// size the system allows, so it gets on only as fast as a test listens, and never more than a
// buffer or two ahead of it.
#include "platform/host/mixer_output.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/audio/wave_mix.h"
#include "platform/audio/wave_out.h"
#include "platform/byte_order.h"
#include "platform/files/descriptor.h"
#include "platform/video/mci.h"
#include "platform/windowing/messages.h"
#include "platform/windowing/windows.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/av_files.h"
#include "tests/support/host_fixture.h"

namespace platform {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// The name that SDL gives the thread that calls the mixer.
constexpr std::string_view kAudioThread = "SDLAudioP";

/// The names of the process's threads.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::getline(comm, names.emplace_back());
  }
  return names;
}

Sample operator+(Sample a, Sample b) {
  return {static_cast<int16_t>(a.left + b.left), static_cast<int16_t>(a.right + b.right)};
}

class MixerOutputTest : public HostTest {
 protected:
  /// Many times what the pipe and the driver hold between them.
  static constexpr int64_t kPatience = SamplesIn(5000);

  MixerOutputTest() {
    const std::string path = drives.HostPath("speaker");
    mkfifo(path.c_str(), 0600);
    mSpeaker = Descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK));
    fcntl(mSpeaker.Get(), F_SETFL, 0);
    fcntl(mSpeaker.Get(), F_SETPIPE_SZ, 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    host.PlayOn(mOutput.get());
    session = WaveMixConfigureInit({.outputChannels = 2});
  }

  ~MixerOutputTest() override {
    WaveMixCloseSession(session);
    host.PlayOn(nullptr);
    DeviceClosesDuring([this] { mOutput.reset(); });
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
      unsetenv(name);
    }
  }

  void Play(int32_t channel, Sample level, uint16_t loops = kLoopForEver) {
    drives.Write("sound.wav", SteadyWave(level, 100));
    WaveMixOpenChannel(session, channel);
    ASSERT_TRUE(WaveMixPlay({session, channel, WaveMixOpenWave(session, "sound.wav"), {}, loops}));
  }

  /// How many samples the pipe holds.
  int64_t PipeSamples() const {
    return fcntl(mSpeaker.Get(), F_GETPIPE_SZ) / static_cast<int64_t>(sizeof(Sample));
  }

  /// Nothing while the driver does not have the pipe open.
  std::optional<Sample> Next() {
    Sample sample;
    if (read(mSpeaker.Get(), &sample, sizeof sample) != sizeof sample) return std::nullopt;
    return sample;
  }

  bool Hears(Sample wanted) {
    for (int64_t i = 0; i < kPatience; ++i) {
      if (Next() == wanted) return true;
    }
    return false;
  }

  /// Listens meanwhile, since the driver cannot close while it waits for the pipe.
  bool DeviceClosesDuring(const std::function<void()>& action) {
    std::atomic<bool> over = false;
    auto closed = std::async(std::launch::async, [&] {
      for (int64_t heardSince = 0; heardSince < kPatience; heardSince += over ? 1 : 0) {
        if (!Next()) return true;
      }
      return false;
    });
    action();
    over = true;
    return closed.get();
  }

  MixSession session;

 private:
  std::unique_ptr<SampleOutput> mOutput = MakeMixerOutput();
  Descriptor mSpeaker;
};

TEST_F(MixerOutputTest, EightChannelsAreMixedAndTheVolumeScalesThem) {
  Play(0, {1000, -2000});
  Play(1, {300, 400});
  EXPECT_TRUE(Hears({1300, -1600}));
  for (int32_t channel = 2; channel < 8; ++channel) Play(channel, {50, 100});
  EXPECT_TRUE(Hears({1600, -1000}));

  waveOutSetVolume(0x4000'8000);
  EXPECT_TRUE(Hears({800, -250}));
  WaveMixCloseChannel(session, 0);
  EXPECT_TRUE(Hears({300, 250}));
}

TEST_F(MixerOutputTest, AHeldSoundComesOutWholeOnceTheSessionIsActive) {
  Play(0, {1, 1});
  ASSERT_TRUE(Hears({1, 1}));
  WaveMixActivate(session, false);
  ASSERT_TRUE(Hears({0, 0}));
  Play(1, {20, 20}, 1);
  EXPECT_FALSE(Hears({20, 20}));
  EXPECT_TRUE(host.Sound().IsPlaying(1));

  WaveMixActivate(session, true);
  ASSERT_TRUE(Hears({21, 21}));
  int64_t length = 1;
  while (length < kPatience && Next() == Sample{21, 21}) ++length;
  EXPECT_EQ(length, SamplesIn(200));
  EXPECT_FALSE(host.Sound().IsPlaying(1));
}

// Paused at once, so that the device may not have mixed a single sample yet, and then let go: the
// sound comes out once, each sample in its place. Until the test listens, the device can mix no
// more than the pipe and its own buffer hold, which is a small part of the sound, so the pause
// lands in the middle of it however late it comes.
TEST_F(MixerOutputTest, ASoundPausedAtOnceIsHeldWhereItIs) {
  constexpr int16_t kLength = SamplesIn(500);
  ASSERT_LT(PipeSamples() * 4, kLength);
  ByteWriter counting;
  for (int16_t i = 1; i <= kLength; ++i) counting.Write<int16_t>(i).Write<int16_t>(i);
  drives.Write("counting.wav", WaveOfChunks(Chunk("fmt ", WaveFormat(2, kSampleRate, 16)) +
                                            Chunk("data", std::string(AsText(counting.Bytes())))));
  WaveMixOpenChannel(session, 0);
  ASSERT_TRUE(WaveMixPlay({session, 0, WaveMixOpenWave(session, "counting.wav"), {}, 0}));
  WaveMixActivate(session, false);

  std::vector<int16_t> heard;
  const auto listen = [&] {
    for (int64_t quiet = 0; quiet < kPatience;) {
      const std::optional<Sample> sample = Next();
      ASSERT_TRUE(sample);
      ++quiet;
      if (*sample == Sample{}) continue;
      heard.push_back(sample->left);
      quiet = 0;
    }
  };
  listen();
  EXPECT_LT(std::ssize(heard), kLength) << "the sound went on while paused";
  EXPECT_TRUE(host.Sound().IsPlaying(0));

  WaveMixActivate(session, true);
  listen();
  std::vector<int16_t> counted(kLength);
  std::iota(counted.begin(), counted.end(), 1);
  EXPECT_EQ(heard, counted);
  EXPECT_FALSE(host.Sound().IsPlaying(0));
}

TEST_F(MixerOutputTest, AMoviesTrackIsHeard) {
  drives.Write("movie.avi", TestMovie{.sound = true}.Encode());
  MciOpen movie{"avivideo", "movie.avi", {}};
  mciSendCommand(movie);
  WaveMixActivate(session, false);
  mciSendCommand(movie.device, MciPlay{});

  EXPECT_TRUE(Hears(TestMovie::TrackSample(0)));
  int64_t position = 1;
  while (Next() == TestMovie::TrackSample(position)) ++position;
  EXPECT_EQ(position, SamplesIn(800));
  mciSendCommand(movie.device, MciClose{});
}

// The pictures end long before the test has listened to the sound. The play is over, and the
// movie closed as soon as it says so, only once its sound has been heard to its end; a stop after
// the last picture still cuts the sound off, and a device that stands still is not waited for.
TEST_F(MixerOutputTest, AMoviesTrackIsHeardToItsEndOnceThePicturesHaveEnded) {
  RegisterClass({.name = "Notify"});
  const WindowHandle window = CreateWindowEx(0, "Notify", "", WS_POPUP, {}, {1, 1});
  drives.Write("movie.avi", TestMovie{.sound = true}.Encode());
  const int64_t length = SamplesIn(800);
  // A silent sound keeps the device open however far the clock moves, or it would close while its
  // thread waits for the test to listen.
  Play(0, {});
  enum After { kClosedOnTheNotice, kStopped, kStalled };
  for (const After after : {kClosedOnTheNotice, kStopped, kStalled}) {
    SCOPED_TRACE(after);
    MciOpen movie{"avivideo", "movie.avi", {}};
    ASSERT_EQ(mciSendCommand(movie), MCIERR_NONE);
    mciSendCommand(movie.device, MciPlay{window});
    ASSERT_TRUE(Hears(TestMovie::TrackSample(0)));
    host.Advance(1s);

    std::vector<WParam> outcomes;
    // Reads the messages that have come meanwhile; the movie is closed as soon as it is over.
    const auto handleMessages = [&] {
      while (const auto message = PeekMessage(PM_REMOVE)) {
        if (message->message != MM_MCINOTIFY) continue;
        outcomes.push_back(message->wParam);
        mciSendCommand(movie.device, MciClose{});
      }
    };
    handleMessages();
    EXPECT_THAT(outcomes, IsEmpty());
    if (after == kStopped) mciSendCommand(movie.device, MciStop{});
    if (after == kStalled) {
      host.Advance(4s);
      handleMessages();
    }
    int64_t position = 1;
    for (; position < length && Next() == TestMovie::TrackSample(position); ++position) {
      if (position % 1024 == 0) handleMessages();
    }
    handleMessages();
    if (after == kClosedOnTheNotice) {
      EXPECT_EQ(position, length);
      EXPECT_THAT(outcomes, ElementsAre(MCI_NOTIFY_SUCCESSFUL));
    } else {
      EXPECT_LT(position, length / 2);
      EXPECT_THAT(outcomes,
                  ElementsAre(after == kStopped ? MCI_NOTIFY_ABORTED : MCI_NOTIFY_SUCCESSFUL));
    }
    mciSendCommand(movie.device, MciClose{});
    EXPECT_TRUE(Hears(Sample{}));
  }
}

// The track holds only so much; the rest is offered again as it plays, and none of it is lost.
TEST_F(MixerOutputTest, ATrackLongerThanThereIsRoomForIsTakenAsItPlays) {
  Samples track(SamplesIn(5000));
  for (size_t i = 0; i < track.size(); ++i) {
    const size_t count = i + 1;
    track[i] = {static_cast<int16_t>(count & 0x7FFF), static_cast<int16_t>(count >> 15)};
  }
  SampleOutput& output = host.Sound();
  std::span<const Sample> rest = track;
  rest = rest.subspan(output.QueueTrack(rest));
  ASSERT_FALSE(rest.empty());
  ASSERT_LT(rest.size(), track.size());

  std::optional<Sample> heard = Next();
  for (int64_t quiet = 0; heard == Sample{} && quiet < kPatience; ++quiet) heard = Next();
  for (size_t i = 0; i < track.size(); ++i) {
    ASSERT_EQ(heard, track[i]) << i;
    rest = rest.subspan(output.QueueTrack(rest));
    heard = Next();
  }
  EXPECT_EQ(heard, Sample{});
}

// From the first sample of a movie's track to its last, while eight sounds play. The watch begins
// once the device runs, since the disk driver makes its file's buffer on that thread as it first
// writes.
TEST_F(MixerOutputTest, NothingOnTheAudioThreadAllocatesOrFrees) {
  const Sample channels{8, 16};
  drives.Write("movie.avi", TestMovie{.sound = true}.Encode());
  MciOpen movie{"avivideo", "movie.avi", {}};
  mciSendCommand(movie);
  for (int32_t channel = 0; channel < kMixChannels; ++channel) Play(channel, {1, 2});
  ASSERT_TRUE(Hears(channels));

  SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
  const AllocationMeter allocations(kAudioThread);
  mciSendCommand(movie.device, MciPlay{});
  EXPECT_TRUE(Hears(TestMovie::TrackSample(0) + channels));
  int64_t position = 1;
  while (Next() == TestMovie::TrackSample(position) + channels) ++position;
  EXPECT_EQ(position, SamplesIn(800));
  EXPECT_THAT(ThreadNames(), Contains(StartsWith(kAudioThread)));
  EXPECT_GT(allocations.Calls(), 0);
  EXPECT_EQ(allocations.CallsOnThread(), 0);
  mciSendCommand(movie.device, MciClose{});
}

TEST_F(MixerOutputTest, TheDeviceIsGivenBackOnceAllIsQuiet) {
  Play(0, {1, 1});
  host.Advance(10s);
  PumpMessages();
  EXPECT_TRUE(Hears({1, 1}));

  WaveMixCloseChannel(session, 0);
  host.Advance(10s);
  EXPECT_TRUE(DeviceClosesDuring([this] { PumpMessages(); }));
  Play(0, {2, 2});
  EXPECT_TRUE(Hears({2, 2}));
}

TEST_F(MixerOutputTest, WithoutADeviceSoundsEndOnTimeAndNothingIsSaid) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "nowhere", 1);
  testing::internal::CaptureStderr();
  Play(0, {1, 1}, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("AUDIODEV");

  host.Advance(99ms);
  EXPECT_TRUE(host.Sound().IsPlaying(0));
  host.Advance(1ms);
  EXPECT_FALSE(host.Sound().IsPlaying(0));
}

}  // namespace
}  // namespace platform
