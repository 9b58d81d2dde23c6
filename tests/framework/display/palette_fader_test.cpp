/*
 * Runs fades against a clock that the tests move by hand and records the red that the fader gives
 * the stage to show. FadeIn and FadeOut only start a fade; the steps are taken in Idle, at most
 * one per call and only when the interval has passed. The state of a fade is shared between
 * faders, so one can see, and must not disturb, what another has begun. It is cleared when the
 * last of them goes.
 */
#include "framework/display/palette_fader.h"

#include <array>
#include <functional>

#include "framework/display/palette.h"
#include "tests/support/display_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A stage whose colours are all of one red, and which notes each red it is given to show.
class RedStage : public TFadeTarget {
 public:
  RedStage() { mPalette.LoadEntries(std::vector<RGBA>(kPaletteSize, {.red = 255})); }
  virtual ~RedStage() = default;

  TPalette* GetPalette() const override { return &mPalette; }
  TPalette* GetFadePalette() const override { return &mPalette; }
  // One entry stands for the whole palette, since all entries have the same red. The stage's own
  // palette is not changed, so its true colours remain full red throughout.
  void SetPalette(TPalette* palette) override { shown.push_back(palette->GetEntry(1).red); }
  void SetFadePalette(TPalette* palette) override { SetPalette(palette); }
  void SetFadingState(bool on) override { fading = on; }
  void SetFaded(bool on) override { faded = on; }
  int32_t GetDisplayColors() const override { return colors; }

  std::vector<int> shown;
  bool fading = false;
  bool faded = false;
  int32_t colors = 256;

 private:
  // Mutable because the const getters hand out a pointer that allows changes.
  mutable TPalette mPalette;
};

class NotingFader : public TPaletteFader {
 public:
  using TPaletteFader::TPaletteFader;

  void NotifyFadeInCompleted() override { ended.emplace_back("in"); }
  void NotifyFadeOutCompleted() override { ended.emplace_back("out"); }

  std::vector<std::string> ended;
};

class PaletteFaderTest : public DisplayTest {
 protected:
  /// What the next `count` steps of 20 ms show.
  std::vector<int> Step(int count) {
    // Drops what was shown before, such as the black of a cut, so that only these steps are
    // returned.
    stage.shown.clear();
    for (int i = 0; i < count; ++i) {
      host.Advance(20ms);
      fader.Idle();
    }
    return stage.shown;
  }

  RedStage stage;
  // Declared after the stage, whose address it is given, and therefore destroyed before it.
  NotingFader fader{&stage};
};

TEST_F(PaletteFaderTest, FadesOutAndInByStepsAndEndsOneStepLater) {
  fader.FadeOut(4, 20);
  // Four steps out show five palettes, as the first is still unchanged. Fractions are rounded up:
  // 255 x 3 / 4 = 191.25 shows as 192. A fade in starts with its first real step and shows four.
  EXPECT_THAT(Step(5), ElementsAre(255, 192, 128, 64, 0));
  // Black is on show, but the fade counts as completed only at the next step that is due.
  EXPECT_FALSE(fader.IsFadeOutCompleted());
  Step(1);
  EXPECT_TRUE(fader.IsFadeOutCompleted() && stage.faded && stage.fading);
  EXPECT_THAT(Step(1), IsEmpty());

  fader.FadeIn(4, 20);
  EXPECT_THAT(Step(4), ElementsAre(64, 128, 192, 255));
  EXPECT_FALSE(fader.IsFadeInCompleted());
  Step(1);
  EXPECT_FALSE(fader.IsFaded() || stage.faded || stage.fading);
  EXPECT_THAT(fader.ended, ElementsAre("out", "in"));
}

TEST_F(PaletteFaderTest, TakesOneStepWhenItIsDueEvenAcrossTheClocksWrap) {
  // The 32-bit clock wraps after 16 ms, during the second pause.
  host.SetTime(0xFFFFFFF0);
  fader.FadeOut(4, 20);
  stage.shown.clear();
  // The first step is due after 10 + 9 + 1 ms. The 500 ms pause still brings one step, not 25, and
  // no step is left over for the call after it. Each -1 marks the end of a call.
  for (const auto pause : {10ms, 9ms, 1ms, 500ms, 0ms}) {
    host.Advance(pause);
    fader.Idle();
    stage.shown.push_back(-1);
  }
  EXPECT_THAT(stage.shown, ElementsAre(-1, -1, 255, -1, 192, -1, -1));
}

TEST_F(PaletteFaderTest, NoStepsAndVeryManyStepsBothEndInBlack) {
  fader.FadeOut(0, 20);
  // No steps are treated as one: the unchanged palette, then black.
  EXPECT_THAT(Step(2), ElementsAre(255, 0));

  fader.CutToFullBrightness();
  // With more steps than shades some values repeat, but none may rise again.
  fader.FadeOut(300, 20);
  const std::vector<int> shown = Step(301);
  EXPECT_TRUE(std::ranges::is_sorted(shown, std::greater{}));
  EXPECT_EQ(shown.at(150), 128);
  EXPECT_EQ(shown.at(300), 0);
}

TEST_F(PaletteFaderTest, OnlyTheOppositeFadeTakesOver) {
  fader.FadeOut(4, 20);
  Step(2);
  fader.FadeOut(2, 20);
  // The second fade out was ignored: 128 is the third value of the fade in four steps.
  EXPECT_THAT(Step(1), ElementsAre(128));

  fader.FadeIn(4, 20);
  fader.FadeIn(2, 20);
  // The fade in replaces the fade out, while the shorter one after it is ignored: a quarter is 64,
  // where two steps would give 128. Stop then reports the fade in as completed, and the fade out
  // that was cut off is not reported.
  EXPECT_THAT(Step(1), ElementsAre(64));
  fader.Stop();
  EXPECT_THAT(fader.ended, ElementsAre("in"));
}

TEST_F(PaletteFaderTest, AFadeTowardsATargetEndsOnTheTruePalette) {
  TPalette target;
  target.LoadEntries(std::vector<RGBA>(kPaletteSize, {.red = 100}));
  fader.CutToBlack();
  fader.FadeIn(&target, 2, 20);

  EXPECT_EQ(fader.GetFadeInPalette(), nullptr);
  // Two steps lead from black to the target's 100. The step that ends the fade then shows the
  // stage's own palette.
  EXPECT_THAT(Step(3), ElementsAre(50, 100, 255));
}

TEST_F(PaletteFaderTest, AFaderThatGoesLeavesTheFadeAndTheBlackOfAnotherAlone) {
  RedStage otherStage;
  // The other fader lives only for the length of the call, so each call checks both its making and
  // its end.
  const auto addAndDeleteAnother = [&otherStage] { TPaletteFader another(&otherStage); };

  fader.FadeOut(4, 20);
  Step(2);
  addAndDeleteAnother();
  EXPECT_TRUE(fader.IsFading());
  // The fade goes on where it was. The second 0 comes from the step that ends it.
  EXPECT_THAT(Step(4), ElementsAre(128, 64, 0, 0));
  EXPECT_THAT(fader.ended, ElementsAre("out"));

  addAndDeleteAnother();
  EXPECT_TRUE(fader.IsFaded());
  fader.FadeIn(2, 20);
  addAndDeleteAnother();
  EXPECT_THAT(Step(3), ElementsAre(128, 255, 255));
  EXPECT_THAT(fader.ended, ElementsAre("out", "in"));
}

/// With no fader of the fixture's.
using PaletteFaderLifeTest = DisplayTest;

TEST_F(PaletteFaderLifeTest, TheFadeEndsWithTheLastFader) {
  RedStage stage;
  // One leaves a fade half done, the other a black stage; neither may outlast the faders.
  const std::array<std::function<void(TPaletteFader&)>, 2> darkenings{
      [](TPaletteFader& fader) { fader.FadeOut(4, 20); },
      [](TPaletteFader& fader) { fader.CutToBlack(); }};
  for (const auto& darken : darkenings) {
    auto first = std::make_unique<TPaletteFader>(&stage);
    auto second = std::make_unique<TPaletteFader>(&stage);
    darken(*first);
    first.reset();
    // The second fader knows of the darkness that the first one made, even though the first is
    // gone.
    EXPECT_TRUE(second->IsFading() || second->IsFaded());
    second.reset();

    TPaletteFader next(&stage);
    EXPECT_FALSE(next.IsFading() || next.IsFaded());
    next.FadeOut(4, 20);
    EXPECT_TRUE(next.IsFading());
  }
}

TEST_F(PaletteFaderTest, RedrawsTheWholeStageOnlyWhileFadingAbove256Colours) {
  const auto dirtyAfterRefresh = [this] {
    TList<TRect> dirty;
    dirty.AddTail({1, 1, 1, 1});
    fader.RefreshStage(&dirty, {0, 0, 640, 480});
    std::vector<int32_t> widths;
    for (const TRect& rect : dirty) widths.push_back(rect.width);
    return widths;
  };
  fader.FadeOut(4, 20);
  EXPECT_THAT(dirtyAfterRefresh(), ElementsAre(1));
  stage.colors = 65536;
  // The small rectangle is replaced by one for the whole stage, not joined by it.
  EXPECT_THAT(dirtyAfterRefresh(), ElementsAre(640));
  fader.Stop();
  EXPECT_THAT(dirtyAfterRefresh(), ElementsAre(1));
}

}  // namespace
