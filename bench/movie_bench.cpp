// Seeks back near the end of long movies, beside decoding forwards to the same frame: one whose key
// frames are true, one whose recovery points are no key pictures, and one whose index calls every
// frame a key frame.
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "platform/video/mci.h"
#include "tests/support/av_files.h"
#include "tests/support/temp_drives.h"

namespace {

/// Two minutes at 25 frames a second.
constexpr int32_t kFrames = 3'000;
constexpr const char* kSource = "-f lavfi -i testsrc=s=320x240:r=25:d=120 ";

/// A movie on drive D:, open for as long as the benchmarks run.
class LongMovie {
 public:
  LongMovie(const std::string& coding, const std::function<void(std::string&)>& change = {}) {
    std::string movie = RunFfmpeg(kSource + coding + " -f avi");
    if (change) change(movie);
    mDrives.Write("long.avi", movie);
    platform::MciOpen open{"avivideo", "LONG.AVI", {}};
    platform::mciSendCommand(open);
    mDevice = open.device;
  }

  ~LongMovie() { platform::mciSendCommand(mDevice, platform::MciClose{}); }

  /// Decodes up to a frame, as a seek does before it draws.
  bool Cue(int32_t frame) const {
    return platform::mciSendCommand(mDevice, platform::MciCue{frame}) == platform::MCIERR_NONE;
  }

 private:
  TempDrives mDrives;
  platform::MciDevice mDevice;
};

/// A key frame every second.
const LongMovie& Grouped() {
  static const LongMovie movie("-c:v mpeg4 -bf 2 -g 25 -sc_threshold 1000000000 -q:v 4");
  return movie;
}

/// A recovery point every ten seconds, and no key picture after the first.
const LongMovie& IntraRefresh() {
  static const LongMovie movie(
      "-c:v libx264 -threads 1 -x264-params bframes=0:keyint=250:intra-refresh=1");
  return movie;
}

/// A key frame every ten seconds, and an index that marks every frame as one.
const LongMovie& MarkedAllKey() {
  static const LongMovie movie("-c:v mpeg4 -bf 2 -g 250 -sc_threshold 1000000000 -q:v 4",
                               MarkEveryFrameKey);
  return movie;
}

/// Each time, decodes up to `target` from where `from` has left the movie.
void CueFrom(benchmark::State& state, const LongMovie& (*movie)(), int32_t from, int32_t target) {
  const LongMovie& opened = movie();
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    const bool placed = opened.Cue(from);
    state.ResumeTiming();
    if (!placed || !opened.Cue(target)) state.SkipWithError("The movie did not decode.");
  }
}

// The last frame of the group before the last. Backwards from the last frame, a seek goes to the
// key frame before the target; forwards from the frame before that key frame, it decodes the whole
// group without a seek.
constexpr int32_t kGroup = 25;
constexpr int32_t kTarget = kFrames - kGroup - 1;
BENCHMARK_CAPTURE(CueFrom, BackFromTheEnd, Grouped, kFrames - 1, kTarget);
BENCHMARK_CAPTURE(CueFrom, OneGroupOn, Grouped, kTarget - kGroup, kTarget);
const Registered kSeekBack(Comparison{"Seek back near the end of 3,000 frames, to one GOP on",
                                      "CueFrom/BackFromTheEnd", "CueFrom/OneGroupOn", 1.25});

constexpr int32_t kLongGroup = 250;
constexpr int32_t kRecovered = kFrames - kLongGroup - 1;
BENCHMARK_CAPTURE(CueFrom, RefreshBackFromTheEnd, IntraRefresh, kFrames - 1, kRecovered);
BENCHMARK_CAPTURE(CueFrom, RefreshOneGroupOn, IntraRefresh, kRecovered - kLongGroup, kRecovered);
const Registered kRefreshBack(Comparison{"The same, with intra refresh, to one refresh on",
                                         "CueFrom/RefreshBackFromTheEnd",
                                         "CueFrom/RefreshOneGroupOn", 1.25});

// The last key picture lies at frame 2,991, from the packet of frame 2,989, and the one before at
// frame 2,742, from 2,740.
constexpr int32_t kBeforeLastKey = 2'980;
BENCHMARK_CAPTURE(CueFrom, AllKeyBackFromTheEnd, MarkedAllKey, kFrames - 1, kBeforeLastKey);
BENCHMARK_CAPTURE(CueFrom, AllKeyFromTheKeyBefore, MarkedAllKey, 2'739, kBeforeLastKey);
const Registered kAllKeyBack(Comparison{"The same, every frame marked key, to decoding on",
                                        "CueFrom/AllKeyBackFromTheEnd",
                                        "CueFrom/AllKeyFromTheKeyBefore", 1.25});

}  // namespace
