/*
 * Invalid areas become scene renders into the back buffer, and these are then copied to the
 * window; the tests check both ends of that path. SpyScene keeps the areas it is asked to render,
 * and host.presented the rectangles copied. Settle, Idle and RunPasses drive the stage, while
 * RefreshOffscreen and the refresh actions do their part at once. Restart gives a case a new stage
 * with no scenes or masks left over. The rest covers masks, palette fades, and a scene deleted
 * during a render.
 */
#include "framework/runtime/stage.h"

#include <limits>

#include "framework/display/graphic.h"
#include "framework/display/palette.h"
#include "tests/framework/runtime/stage_props.h"

namespace {

using platform::Rect;
using testing::ElementsAre;
using testing::IsEmpty;

using StageTest = AppTest;

TEST_F(StageTest, InvalidAreasAreClippedAlignedAndMerged) {
  constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();
  // Left and right edges go out to multiples of 4: {10, 10, -4, -4} spans 6 to 10 and becomes 4 to
  // 12. Empty areas and those off the stage vanish, and one whose far edge would overflow is cut
  // to the stage. Overlapping areas merge but touching ones do not. In the last row the third area
  // joins the first, and the result is not merged again with the second, though they now overlap.
  const struct {
    std::vector<TRect> invalidated;
    std::vector<TRect> rendered;
  } cases[] = {
      {{{10, 10, 0, 5}, {640, 0, 10, 10}, {0, -9, 9, 9}}, {}},
      {{{10, 10, -4, -4}}, {{4, 6, 8, 4}}},
      {{{630, 0, 40, 40}}, {{628, 0, 12, 40}}},
      {{{8, 8, kHuge, kHuge}}, {{8, 8, 632, 472}}},
      {{{0, 0, 8, 8}, {7, 7, 2, 2}}, {{0, 0, 12, 9}}},
      {{{0, 0, 8, 8}, {8, 0, 8, 8}}, {{0, 0, 8, 8}, {8, 0, 8, 8}}},
      {{{0, 0, 8, 8}, {16, 0, 8, 8}, {4, 0, 16, 4}}, {{0, 0, 20, 8}, {16, 0, 8, 8}}},
  };
  SpyScene* scene = PlaySpyScene();
  for (const auto& [invalidated, rendered] : cases) {
    for (const TRect& rect : invalidated) gStage->Invalidate(rect);
    gStage->RefreshOffscreen();
    // The exchange empties the list, so that the next case starts with no clips.
    EXPECT_EQ(std::exchange(scene->clips, {}), rendered);
  }
}

TEST_F(StageTest, DrawingIsClippedToTheStageAndTheSourceFollows) {
  TGraphic::SetResolution(4, 2);
  TGraphic::SetFullScreen(true);
  host.SetDisplay({8, 4}, 16);
  // A 4 by 2 stage centred on 8 by 4 starts at column 2, row 1. Drawn at {-1, -1}, the picture
  // loses its top row and left column, which leaves "RY" at the stage's corner. Flipping comes
  // before clipping: at {-1, 0} the flipped row "WBR" shows "BR".
  const struct {
    TPoint at;
    TDrawMode mode;
    Sketch rows;
  } cases[] = {
      {{-1, -1}, {}, {"..RY....", "........"}},
      {{2, 1}, {}, {"........", "....RB.."}},
      {{2, 0}, {.flipX = true}, {"....WB..", "....YR.."}},
      {{-1, 0}, {.flipX = true}, {"..BR....", "..RW...."}},
      {{0, 1}, {.flipY = true}, {"........", "..WRY..."}},
      {{0, -1}, {.flipY = true}, {"..RBW...", "........"}},
      {{4, 0}, {}, {"........", "........"}},
  };
  for (const auto& [at, mode, rows] : cases) {
    Restart();
    gStage->DrawFrom(*MakeBuffer({"RBW", "WRY"}), at, mode);
    // Compares the whole buffer, so a pixel drawn in the border fails as well.
    EXPECT_EQ(SketchOf(*gStage, {0, 0, 8, 4}), (Sketch{"........", rows[0], rows[1], "........"}));
  }
}

TEST_F(StageTest, AFullScreenStageIsCentredOnBlack) {
  host.SetDisplay({800, 600}, 16);
  // More than the display can show; the stage comes out at 640 by 480.
  TGraphic::SetResolution(1000, 1000);
  TGraphic::SetFullScreen(true);
  Restart();
  ShowTile(PlaySpyScene(), {-5, -5}, Solid('R', 10, 10));
  Settle();

  EXPECT_EQ(gStage->GetSize(), (TPoint{640, 480}));
  EXPECT_EQ(StageWindow().options.bounds, (Rect{0, 0, 800, 600}));
  // The margins are (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60, so {80, 60} is the stage's
  // first pixel. The tile starts 5 pixels further out, and {79, 60} shows that it is cut there.
  EXPECT_EQ(host.ScreenPixel({80, 60}), 0xFF0000u);
  EXPECT_EQ(host.ScreenPixel({79, 60}), 0u);
}

TEST_F(StageTest, TheMaskHoldsChangesBackUntilItIsRemoved) {
  gStage->AddMask({22, 10, 10, 10});
  ShowTile(PlaySpyScene(), {10, 5}, Solid('R', 30, 20));
  Settle();
  // One point just outside each side of the mask, whose last column is 31 and last row 19.
  for (const auto [x, y] : {TPoint{21, 10}, {32, 10}, {22, 9}, {22, 20}}) {
    EXPECT_EQ(WindowPixel(x, y), 0xFF0000u);
  }
  EXPECT_EQ(WindowPixel(22, 10), 0u);
  EXPECT_EQ(WindowPixel(31, 19), 0u);

  host.presented.clear();
  gStage->RemoveMask();
  Settle();
  // The held area comes back in a single copy, its left edge moved from 22 to 20.
  EXPECT_THAT(host.presented, ElementsAre(Rect{20, 10, 32, 20}));
  EXPECT_EQ(WindowPixel(31, 19), 0xFF0000u);
}

TEST_F(StageTest, AroundTheMaskTheSidesGoFirstAndAtFullHeight) {
  const struct {
    TPoint at;
    TPoint size;
    // Rectangles give left, top, right and bottom. Left and right pieces take the tile's full
    // height, and those above and below fill just the mask's width between them. A tile wholly
    // under the mask copies nothing.
    std::vector<Rect> copied;
  } cases[] = {
      {{10, 5}, {30, 20}, {{10, 5, 22, 25}, {22, 5, 32, 10}, {32, 5, 40, 25}, {22, 20, 32, 25}}},
      {{16, 4}, {10, 10}, {{16, 4, 22, 14}, {22, 4, 26, 10}}},
      {{26, 16}, {10, 10}, {{32, 16, 36, 26}, {26, 20, 32, 26}}},
      {{24, 12}, {4, 4}, {}},
  };
  for (const auto& [at, size, copied] : cases) {
    Restart();
    SpyScene* scene = PlaySpyScene();
    gStage->AddMask({22, 10, 10, 10});
    host.presented.clear();
    ShowTile(scene, at, Solid('R', size.x, size.y));
    gStage->Idle();
    EXPECT_EQ(host.presented, copied) << "a tile at " << at.x << ", " << at.y;
  }
}

TEST_F(StageTest, ActionsRefreshAtOnceAndRefuseMissingParameters) {
  SpyScene* scene = PlaySpyScene();
  ShowTile(scene, {4, 4}, {"B"});
  // The pixel is read with no pass in between, so the action itself must reach the window.
  EXPECT_TRUE(gStage->DoAction(kNameRefresh));
  EXPECT_EQ(WindowPixel(4, 4), 0x0000FFu);
  EXPECT_TRUE(gStage->DoAction(kNameRefreshAll));
  // The single pixel at {4, 4} is widened to four columns; the second action renders the whole
  // stage.
  EXPECT_THAT(scene->clips, ElementsAre(TRect{4, 4, 4, 1}, TRect{0, 0, 640, 480}));

  const TActionParam none{};
  // A parameter of no kind and a null pointer are refused alike. Neither is reported as unhandled,
  // so "dance" is the sole debug line.
  for (const TActionParam* param : {&none, static_cast<const TActionParam*>(nullptr)}) {
    EXPECT_FALSE(gStage->DoAction(kNameSetCursor, param));
    EXPECT_FALSE(gStage->DoAction(kNameSetDefaultCursor, param));
  }
  EXPECT_FALSE(gStage->DoAction("dance"));
  EXPECT_THAT(host.debugLines, ElementsAre("Unhandled Action dance"));
}

TEST_F(StageTest, FadeActionsTakeThirtyStepsAndOnlyFromTheOtherEnd) {
  TPalette palette;
  palette.LoadEntries(std::vector<RGBA>(kPaletteSize, {.red = 90}));
  gStage->SetPalette(&palette);
  const TPaletteFader& fader = *gStage->GetPaletteFader();

  gStage->DoAction(kNameFadeIn);
  // The stage is already bright, so fading in starts nothing.
  EXPECT_FALSE(fader.IsFading());
  gStage->DoAction(kNameFadeOut);
  RunPasses();
  EXPECT_EQ(host.presented.back(), (Rect{0, 0, 640, 480}));
  host.Advance(20ms);
  // Runs 31 passes, each followed by 20 ms. After them the fade is still open, and the one pass
  // that follows closes it.
  for (int step = 0; step <= 30; ++step, host.Advance(20ms)) RunPasses();
  EXPECT_FALSE(gStage->GetState(kFaded));
  RunPasses();
  EXPECT_TRUE(gStage->GetState(kFaded));
  // The fade works on a palette of its own: that one is black while the stage's palette keeps its
  // 90.
  EXPECT_EQ(gStage->GetFadePalette()->GetEntry(1).red, 0);
  EXPECT_EQ(gStage->GetPalette()->GetEntry(1).red, 90);

  gStage->DoAction(kNameFadeOut);
  EXPECT_FALSE(fader.IsFading());
  // A number as parameter replaces the thirty steps, so 60 ms are enough to be bright again.
  const TActionParam twoSteps(2);
  gStage->DoAction(kNameFadeIn, &twoSteps);
  RunFor(60ms);
  EXPECT_FALSE(gStage->GetState(kFaded));
  EXPECT_FALSE(gStage->GetFadingState());
}

TEST_F(StageTest, AStageMadeAfterAFadingOneWasDeletedStartsBrightAndFades) {
  TPalette palette;
  palette.LoadEntries(std::vector<RGBA>(kPaletteSize, {.red = 90}));
  gStage->SetPalette(&palette);
  gStage->DoAction(kNameFadeOut);
  RunFor(100ms);
  ASSERT_TRUE(gStage->GetFadingState());

  Restart();
  gStage->SetPalette(&palette);
  // Taken after Restart, since the earlier stage and its fader are gone by then. The new stage
  // must inherit nothing from the unfinished fade.
  const TPaletteFader& fader = *gStage->GetPaletteFader();
  RunFor(100ms);
  EXPECT_FALSE(gStage->GetState(kFaded) || gStage->GetFadingState() || fader.IsFaded());

  gStage->DoAction(kNameFadeOut);
  EXPECT_TRUE(fader.IsFading());
  // Longer than thirty steps of 20 ms, which take 600 ms.
  RunFor(700ms);
  EXPECT_TRUE(gStage->GetState(kFaded));
}

TEST_F(StageTest, ASceneMayBeDeletedWhileItIsRendered) {
  class Vanishing : public TScene {
   public:
    using TScene::TScene;
    // Must be made with new, as it deletes itself while the stage is walking its scenes. The
    // pointer `back` is dead after the refresh.
    void Render(TBuffer&, const TRect&, TColor) override { delete this; }
  };
  SpyScene* front = PlaySpyScene();
  auto* back = new Vanishing({0, 0, 4, 4}, k_NoFlag);
  back->SetLayer(1);
  back->Play();
  gStage->Invalidate({100, 100, 4, 4});
  gStage->RefreshOffscreen();

  // The front scene still gets both areas, the one where the other scene vanished and the one
  // after it.
  EXPECT_THAT(front->clips, ElementsAre(TRect{0, 0, 4, 4}, TRect{100, 100, 4, 4}));
}

TEST_F(StageTest, ASteadyFrameKeepsNoMemoryAndAStillOneDrawsNothing) {
  Tile* tile = ShowTile(PlaySpyScene(), {0, 0}, Solid('R', 9, 9));
  gStage->SetCursor(AddWhiteCursor(drives, "arrow", {8, 8}));
  const auto playFrames = [&] {
    // The tile repeats after 4 steps and the mouse after 5, so 40 steps end both where a round
    // began.
    for (int32_t i = 1; i <= 40; ++i) {
      tile->Move(i % 4 * 20, 0);
      MoveMouse({i % 5 * 15, 2});
    }
  };
  playFrames();
  // Measured after a first round, in which buffers may still grow. The second repeats the same
  // positions and must leave the heap as it was.
  const int64_t before = HeapBytesInUse();
  playFrames();
  EXPECT_EQ(HeapBytesInUse(), before);

  host.presented.clear();
  RunPasses(10);
  EXPECT_THAT(host.presented, IsEmpty());
}

}  // namespace
