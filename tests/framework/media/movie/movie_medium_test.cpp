/*
 * Plays a small test movie through ZRMovie, and also directly through TMCIMovie and the AVI
 * routines, on a clock that the tests advance. The movie has eight frames at ten a second, 800 ms
 * in all, and a pixel's colour tells which frame is up. While it plays, the stage masks its place
 * and the sound mixer is paused; the tests check that every tried way of ending undoes both.
 * ScriptRecorder supplies the order of the scripts.
 */
#include "framework/media/movie/movie_medium.h"

#include <array>

#include "framework/media/movie/mci_movie.h"
#include "framework/media/sound/sound_medium.h"
#include "framework/runtime/child_window.h"
#include "framework/runtime/description/object_desc.h"
#include "framework/runtime/scene.h"
#include "platform/windowing/windows.h"
#include "tests/support/app_fixture.h"
#include "tests/support/av_files.h"
#include "tests/support/script_recorder.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr int32_t kNone = -1;
constexpr TRect kPlace{100, 50, 32, 24};

class MovieTest : public AppTest {
 protected:
  MovieTest() : AppTest(&ZRSound::Session()) {
    drives.Write("a.avi", TestMovie{}.Encode());
    scene->Play();
    Settle();
  }

  ZRMovie* Make(int32_t flags = 0, std::string_view file = "a.avi", int32_t x = kPlace.left) {
    auto* movie = scene->Create<ZRMovie>(file, x, kPlace.top, flags, scene);
    scripts.Record(movie);
    return movie;
  }

  int32_t FrameAt(int32_t x = kPlace.left, int32_t y = kPlace.top) const {
    return TestMovie::FrameOf(WindowPixel(x, y));
  }

  /// Whether the stage holds back what changes within `area`.
  bool IsMasked(const TRect& area = kPlace) {
    // Earlier painting is flushed and the list cleared first, so anything presented afterwards
    // comes from the patch. An empty list means that the stage held the patch back.
    Settle();
    host.presented.clear();
    TBuffer patch;
    patch.CreateSurface(area.width, area.height);
    gStage->DrawFrom(patch, area.GetLocation(), {});
    Settle();
    return host.presented.empty();
  }

  bool MixerIsOff() const { return host.sound.ChannelsPaused(); }

  ScriptRecorder scripts;
  TScene* scene = new TScene(0);
};

TEST_F(MovieTest, PlaysAtItsPlaceUnderAMaskAndThenGoes) {
  ZRMovie* movie = Make();
  movie->Load();
  EXPECT_EQ(movie->PeekBounds(), kPlace);
  RunFor(150ms);
  EXPECT_EQ(FrameAt(), kNone);

  movie->DoAction(kNamePlay);
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "show", "play"));
  EXPECT_EQ(FrameAt(), 0);
  // Each frame lasts 100 ms, so 350 ms falls in frame 3. The place covers columns 100 to 131 and
  // rows 50 to 73, and the four points checked next lie one pixel outside it.
  RunFor(350ms);
  EXPECT_EQ(FrameAt(131, 73), 3);
  EXPECT_THAT((std::array{FrameAt(132, 73), FrameAt(131, 74), FrameAt(99, 50), FrameAt(100, 49)}),
              testing::Each(kNone));
  EXPECT_TRUE(IsMasked());
  EXPECT_TRUE(MixerIsOff());

  // 795 ms is still frame 7; the next ten pass the end at 800.
  RunFor(445ms);
  EXPECT_EQ(FrameAt(), 7);
  RunFor(10ms);
  EXPECT_THAT(scripts.Take(), ElementsAre("hide", "unload", "done"));
  EXPECT_EQ(FrameAt(), kNone);
  EXPECT_FALSE(IsMasked());
  EXPECT_FALSE(MixerIsOff());
}

TEST_F(MovieTest, EachWayOfEndingRunsItsScripts) {
  // k_DontDispose leaves out the unload. With k_DontHide a stop runs done alone, while a hide runs
  // done before its own hide and unload.
  const struct {
    int32_t flags;
    TSharedName action;
    std::vector<std::string> scripts;
  } cases[] = {
      {0, kNameStop, {"hide", "unload", "done"}},
      {0, kNameHide, {"hide", "unload", "done"}},
      {0, kNameKill, {"kill"}},
      {0, kNameUnload, {"kill", "unload"}},
      {k_DontDispose, kNameStop, {"hide", "done"}},
      {k_DontHide, kNameHide, {"done", "hide", "unload"}},
      {k_DontHide, kNameStop, {"done"}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.action.GetText());
    ZRMovie* movie = Make(expected.flags);
    // The second round shows that the movie starts afresh, with no pause left over.
    for (int round = 0; round < 2; ++round) {
      movie->Play();
      RunFor(150ms);
      movie->Pause();
      RunFor(100ms);
      EXPECT_EQ(FrameAt(), 1);
      scripts.Take();
      movie->DoAction(expected.action);
      EXPECT_EQ(scripts.Take(), expected.scripts);
      EXPECT_FALSE(IsMasked() || MixerIsOff());
      EXPECT_EQ(FrameAt(), kNone);
    }
  }
}

TEST_F(MovieTest, TheMouseCanHitAMovie) {
  Make()->Play();
  MoveMouse({110, 60});
  EXPECT_THAT(scripts.Take(), Contains("mouse enter"));
}

TEST_F(MovieTest, APauseHoldsTheFrameAndTheSound) {
  drives.Write("sound.avi", TestMovie{.sound = true}.Encode());
  ZRMovie* movie = Make(0, "sound.avi");
  movie->Play();
  RunFor(250ms);
  movie->DoAction(kNamePause);
  RunFor(900ms);
  EXPECT_EQ(FrameAt(), 2);
  EXPECT_THAT(host.sound.track, IsEmpty());

  movie->DoAction(kNameUnpause);
  // Resuming goes back to the start of the held frame, so the sound restarts at 200 ms, not 250.
  // After 150 ms more the movie stands at 350, in frame 3, and another 460 take it past the end.
  EXPECT_EQ(host.sound.track.at(0), TestMovie::TrackSample(platform::SamplesIn(200)));
  RunFor(150ms);
  EXPECT_EQ(FrameAt(), 3);
  RunFor(460ms);
  EXPECT_THAT(scripts.Take(),
              ElementsAre("load", "show", "play", "pause", "unpause", "hide", "unload", "done"));
}

TEST_F(MovieTest, AMovieThatIsNotPlayingHasNothingToPauseOrResume) {
  drives.Write("sound.avi", TestMovie{.sound = true}.Encode());
  // k_DontDispose keeps the movie loaded after its end, as the second round needs.
  ZRMovie* movie = Make(k_DontDispose, "sound.avi");
  movie->Load();
  // Once before it has played, and once after it has ended.
  for (int round = 0; round < 2; ++round) {
    scripts.Take();
    movie->Pause();
    movie->Unpause();
    RunFor(250ms);
    EXPECT_THAT(scripts.Take(), ElementsAre("pause", "unpause"));
    EXPECT_TRUE(host.sound.track.empty());
    movie->Play();
    EXPECT_EQ(FrameAt(), 0);
    RunFor(850ms);
  }
}

TEST_F(MovieTest, ALoopGoesOnForAsLongAsItsFileOpens) {
  Make(k_Loop)->Play();
  // 1750 ms is two full rounds and 150 ms of the third, hence frame 1.
  RunFor(2 * 800ms + 150ms);
  EXPECT_EQ(FrameAt(), 1);
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "show", "play"));
  EXPECT_TRUE(MixerIsOff());

  drives.Remove("a.avi");
  // Each round opens the file again. These 700 ms pass the end of the third round at 2400, where
  // opening fails and the movie ends.
  RunFor(700ms);
  EXPECT_THAT(scripts.Take(), Contains("done"));
  EXPECT_FALSE(MixerIsOff());
}

TEST_F(MovieTest, OneMovieStopsAnother) {
  drives.Write("b.avi", TestMovie{}.Encode());
  Make()->Play();
  RunFor(250ms);
  Make(0, "b.avi", 300)->Play();
  // Drops the scripts of the second movie's start. Those of the first one's end are still to come,
  // since they run in a later pass and not inside Play.
  scripts.Take();
  RunFor(150ms);
  EXPECT_THAT(scripts.Take(), ElementsAre("hide", "unload", "done"));
  EXPECT_EQ(FrameAt(), kNone);
  EXPECT_EQ(FrameAt(300), 1);
  EXPECT_TRUE(IsMasked({300, 50, 32, 24}));
  EXPECT_TRUE(MixerIsOff());
  EXPECT_THAT(host.debugLines, IsSupersetOf({"2 is MCIMOVIE sCounter", "new b.avi", "old a.avi"}));
}

TEST_F(MovieTest, AFileThatDoesNotOpenLeavesTheMediumUnloaded) {
  drives.Write("text.avi", "no movie");
  for (const char* file : {"text.avi", "missing.avi"}) {
    ZRMovie* movie = Make(0, file);
    movie->Play();
    EXPECT_EQ(movie->GetStates(), 0);
  }
  EXPECT_THAT(scripts.Take(), IsEmpty());
  EXPECT_THAT(host.debugLines, IsSupersetOf({"error:275, The file was not found.",
                                             "*****TMCIMovie: AVIOpen Failed***",
                                             "ZRMovie: Could not load movie 'text.avi'"}));
  EXPECT_FALSE(IsMasked() || MixerIsOff());
}

TEST_F(MovieTest, ACutFileEndsWithoutLooping) {
  drives.Write("cut.avi", TestMovie{}.CutInFrame(3));
  Make(k_Loop, "cut.avi")->Play();
  // Frame 3 is due at 300 ms, so 310 is enough to reach the cut.
  RunFor(310ms);
  EXPECT_THAT(scripts.Take(), Contains("done"));
  EXPECT_THAT(host.debugLines, Contains("MCINotify:Failure"));
}

TEST_F(MovieTest, AScriptMayUnloadOrDeleteTheMovie) {
  ZRMovie* unloaded = Make();
  unloaded->Script(kNamePlay, unloaded, kNameUnload);
  unloaded->Play();
  unloaded->Stop();
  EXPECT_FALSE(IsMasked() || MixerIsOff());

  for (const TSharedName& reason : {kNameLoad, kNameShow, kNamePlay, kNameHide, kNameUnload}) {
    const TWatch movie(Make());
    movie->Script(reason, &scripts, [&] { delete movie.Get(); });
    movie->Play();
    // The load, show and play scripts run within Play and have deleted the movie by now; the hide
    // and unload scripts need this call.
    if (movie) movie->Hide();
    EXPECT_FALSE(movie || IsMasked() || MixerIsOff()) << reason.GetText();
  }
}

TEST_F(MovieTest, TheWindowFollowsTheStagesOffsetUnlessTheNameEndsInMov) {
  gStage->SetOffset(10, 20);
  Make()->Play();
  // The movie's last pixel, (131, 73), moves by the offset to (141, 93).
  EXPECT_EQ(TestMovie::FrameOf(StageWindow().Pixel(141, 93)), 0);
  drives.Write("b.MoV", TestMovie{}.Encode());
  Make(0, "b.MoV")->Play();
  // The ending counts in any case of letters, and puts the picture in the window's corner
  // regardless of place and offset.
  EXPECT_EQ(TestMovie::FrameOf(StageWindow().Pixel(0, 0)), 0);
}

TEST_F(MovieTest, IsBuiltFromADescription) {
  ZRMovie exemplar;
  EXPECT_EQ(exemplar.CreateCopy(TObjectDesc("pict"), scene), nullptr);

  TObjectDesc desc("movi");
  desc.AddParams("a.avi, 100, 50");
  // Without the flags the parameters fall short, yet the result is an object, only an empty one.
  const std::unique_ptr<ZRExemplar> empty(exemplar.CreateCopy(desc, scene));
  EXPECT_NE(empty, nullptr);
  EXPECT_THAT(host.debugLines, Contains("ZRMovie::CreateCopy didn't get any Parameters"));

  desc.AddParams("k_Loop");
  exemplar.CreateCopy(desc, scene)->DoAction(kNamePlay);
  // 150 ms into the second round, frame 1 shows that k_Loop was read.
  RunFor(950ms);
  EXPECT_EQ(FrameAt(), 1);
}

TEST_F(MovieTest, APathMovesAMovieWhosePlayerDoesNotDrawByItself) {
  struct Diagonal final : TPath {
    void GetPoint(int32_t frame, int32_t& x, int32_t& y) override {
      x = y = frame;
      frames.push_back(frame);
    }
    std::vector<int32_t> frames;
  } path;
  // The inner cast matters: a void pointer must be read back as the type it was made from, here
  // TPath and not Diagonal.
  const TActionParam param(static_cast<void*>(static_cast<TPath*>(&path)));
  ZRMovie* movie = Make();
  EXPECT_FALSE(movie->DoAction("set path"));
  EXPECT_TRUE(movie->DoAction("set path", &param));
  movie->Play();
  RunFor(350ms);
  EXPECT_THAT(path.frames, IsEmpty());

  // With the flag set the path is not asked. Once it is cleared, the passes catch up with the 350
  // ms played, asking for frames 1, 2 and 3, and the last answer places the movie.
  movie->ClearFlag(ZRMovie::k_MCIMovie);
  RunPasses();
  EXPECT_THAT(path.frames, ElementsAre(1, 2, 3));
  EXPECT_EQ(movie->GetLocation(), (TPoint{3, 3}));
}

TEST_F(MovieTest, TheEndOfAnEarlierPlayDoesNotEndThisOne) {
  TChildWin window(gStage->GetWindow(), 0, "", 0, 0, 1, 1);
  TMCIMovie player(&window);
  ASSERT_TRUE(player.SetMovie("a.avi", kF_Media));
  player.Play(false);
  host.Advance(800ms);
  // Leaves the notice of the first play's end in the queue, so that Yield_CPU meets it during the
  // second play, which must not take it for its own.
  platform::PeekMessage(platform::PM_NOREMOVE);
  player.Stop();
  EXPECT_THROW(player.Pause(), ZRAssertException);

  player.Play(false);
  TMCIMovie::Yield_CPU();
  EXPECT_FALSE(player.IsDone());
}

TEST_F(MovieTest, TheRoutinesReportOnTheMovie) {
  TChildWin window(gStage->GetWindow(), 0, "", 0, 0, 64, 48);
  const platform::MciDevice device = AVIOpen(window, "a.avi");
  EXPECT_EQ(AVIGetNumFrames(device), 8);
  EXPECT_EQ(AVIGetFrameRate(device), 10);
  // Both sides come out one more than the 32 by 24 picture.
  EXPECT_EQ(AVIGetMovieDim(device), (TPoint{33, 25}));
  EXPECT_TRUE(AVICue(device, 2));
  EXPECT_EQ(AVIGetCurFrame(device), 2);
  EXPECT_EQ(AVIPut(device, {0, 0, 64, 48}, false), platform::MCIERR_NONE);
  EXPECT_TRUE(AVIWindowState(device, platform::SW_SHOWNORMAL));
  EXPECT_TRUE(AVIPlay(window, device, kNoFrame, 5, false, true));
  // No time is run in between, so AVIPlay itself must have waited for frame 5. The pixel is in
  // reach because AVIPut stretched the picture to 64 by 48.
  EXPECT_EQ(FrameAt(63, 47), 5);

  EXPECT_TRUE(AVIClose(device));
  EXPECT_FALSE(AVIClose(device) || AVIGetMovieDim(device));
}

}  // namespace
