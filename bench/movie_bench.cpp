// A seek near the end of a long movie, beside decoding one group of pictures forwards.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/comparison.h"
#include "platform/video/mci.h"
#include "tests/support/av_files.h"
#include "tests/support/temp_drives.h"

namespace {

/// Two minutes at 25 frames a second, with a key frame every second.
constexpr int32_t kFrames = 3'000;
constexpr int32_t kGroup = 25;
/// The last frame of the group before the last.
constexpr int32_t kTarget = kFrames - kGroup - 1;

/// The movie on drive D:, open for as long as the benchmarks run.
class LongMovie {
 public:
  static LongMovie& Get() {
    static LongMovie movie;
    return movie;
  }

  ~LongMovie() { platform::mciSendCommand(mDevice, platform::MciClose{}); }

  /// Decodes up to a frame, as a seek does before it draws.
  bool Cue(int32_t frame) const {
    return platform::mciSendCommand(mDevice, platform::MciCue{frame}) == platform::MCIERR_NONE;
  }

 private:
  LongMovie() {
    mDrives.Write("long.avi",
                  RunFfmpeg("-f lavfi -i testsrc=s=320x240:r=25:d=120 -c:v mpeg4 -bf 2 -g 25 "
                            "-sc_threshold 1000000000 -q:v 4 -f avi"));
    platform::MciOpen open{"avivideo", "LONG.AVI", {}};
    platform::mciSendCommand(open);
    mDevice = open.device;
  }

  TempDrives mDrives;
  platform::MciDevice mDevice;
};

/// Each time, decodes up to `target` from where `from` has left the movie.
void CueFrom(benchmark::State& state, int32_t from, int32_t target) {
  const LongMovie& movie = LongMovie::Get();
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    const bool placed = movie.Cue(from);
    state.ResumeTiming();
    if (!placed || !movie.Cue(target)) state.SkipWithError("The movie did not decode.");
  }
}

// Backwards from the last frame, which goes to the key frame before the target.
BENCHMARK_CAPTURE(CueFrom, BackFromTheEnd, kFrames - 1, kTarget);
// Forwards from the frame before the key frame: the whole group, and no seek.
BENCHMARK_CAPTURE(CueFrom, OneGroupOn, kTarget - kGroup, kTarget);
const Registered kSeekBack(Comparison{"Seek back near the end of 3,000 frames, to one GOP on",
                                      "CueFrom/BackFromTheEnd", "CueFrom/OneGroupOn", 1.25});

}  // namespace
