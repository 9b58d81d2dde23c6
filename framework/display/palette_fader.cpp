/*
 * Runs a fade as a state machine in the phase that all faders share. Starting one copies the
 * colours at full brightness, and each due call of Idle computes a dimmed set from that copy,
 * never from the last step, so rounding does not build up. One step past the end, Idle calls Stop,
 * which cuts to the final state and then notifies. The stage's fading state must be on for the
 * intermediate palettes to show.
 */
#include "framework/display/palette_fader.h"

#include <algorithm>
#include <span>

#include "framework/base/util.h"
#include "framework/display/palette.h"

TPaletteFader::TPaletteFader(TFadeTarget* stage)
    : mStage(stage), mSetPal(std::make_unique<TPalette>()) {
  ++sFaders;
}

TPaletteFader::~TPaletteFader() {
  if (--sFaders == 0) sPhase = Phase::kBright;
}

void TPaletteFader::FadeOut(int16_t steps, uint32_t stepTime) {
  if (mStage == nullptr || sPhase == Phase::kFadingOut) return;
  SetNumSteps(steps);
  SetStepTime(stepTime);
  TPalette* palette = mStage->GetPalette();
  if (palette == nullptr) return;

  if (mPreFadePalette == nullptr) mPreFadePalette = std::make_unique<TPalette>();
  TakeColorsOf(*palette);
  mPreFadePalette->LoadEntries(std::span(mAnimPalEntries).first(mNumEntries));
  // The stage must hold a fade palette before the first step is due, because a Stop before then
  // has CutToBlack read its size.
  mStage->SetFadePalette(palette);
  Start(Phase::kFadingOut, 0);
}

void TPaletteFader::FadeIn(int16_t steps, uint32_t stepTime) {
  if (mStage == nullptr || sPhase == Phase::kFadingIn) return;
  SetNumSteps(steps);
  SetStepTime(stepTime);
  TPalette* target = mFadeInPalette != nullptr ? mFadeInPalette : mStage->GetPalette();
  if (target == nullptr) target = mPreFadePalette.get();
  if (target == nullptr) return;

  TakeColorsOf(*target);
  mFadeInPalette = nullptr;
  // Black is step `steps`, so brightening begins one below it: 4 steps show 3, 2, 1, 0, and the
  // due call after that stops.
  Start(Phase::kFadingIn, steps - 1);
}

void TPaletteFader::FadeIn(TPalette* target, int16_t steps, uint32_t stepTime) {
  mFadeInPalette = target;
  FadeIn(steps, stepTime);
}

void TPaletteFader::TakeColorsOf(TPalette& palette) {
  // The palette may have at most 256 entries, the size of the array behind the span.
  mNumEntries = palette.GetNumEntries();
  palette.CopyEntries(std::span(mAnimPalEntries).first(mNumEntries));
}

void TPaletteFader::Start(Phase phase, int32_t firstStep) {
  sPhase = phase;
  mStep = firstStep;
  mStage->SetFadingState(true);
  mStartTime = TUtil::GetTime();
}

void TPaletteFader::Idle() {
  if (mStage == nullptr || !IsFading()) return;
  const uint32_t now = TUtil::GetTime();
  // The unsigned difference stays right when the clock wraps round.
  if (now - mStartTime < mStepTime) return;
  // Counting from now, not from when the step was due, means a late call takes one step and does
  // not catch up.
  mStartTime = now;

  const bool darkening = sPhase == Phase::kFadingOut;
  if (darkening ? mStep > mNumSteps : mStep < 0) {
    Stop();
    return;
  }
  ShowColors(StepColors());
  mStep += darkening ? 1 : -1;
}

TPaletteFader::Colors TPaletteFader::StepColors() const {
  // With 0 steps the divisor would be 0.
  const int32_t steps = std::max<int32_t>(mNumSteps, 1);
  const auto dim = [this, steps](uint8_t channel) {
    // With 4 steps, a channel of 200 shows 150 at step 1 and 0 at step 4. The floor of 0 matters
    // when the number of steps is lowered during a fade and the current step lies beyond it.
    return static_cast<uint8_t>(std::max(0, channel - mStep * channel / steps));
  };
  Colors colors;
  std::ranges::transform(mAnimPalEntries, colors.begin(), [&dim](RGBA full) {
    return RGBA{dim(full.blue), dim(full.green), dim(full.red)};
  });
  return colors;
}

void TPaletteFader::ShowColors(const Colors& colors) {
  mSetPal->LoadEntries(std::span(colors).first(mNumEntries));
  mStage->SetFadePalette(mSetPal.get());
}

void TPaletteFader::Stop() {
  if (sPhase == Phase::kFadingOut) {
    CutToBlack();
    // Comes after the cut, so an override sees the final phase and can start a fade-in from here.
    NotifyFadeOutCompleted();
  } else if (sPhase == Phase::kFadingIn) {
    CutToFullBrightness();
    NotifyFadeInCompleted();
  }
}

void TPaletteFader::CutToBlack() {
  if (mStage == nullptr) return;
  // Must be read before the phase changes below, since IsFading decides which palette gives the
  // number of entries.
  const TPalette* showing = IsFading() ? mStage->GetFadePalette() : mStage->GetPalette();
  if (showing == nullptr) return;

  mNumEntries = showing->GetNumEntries();
  ShowColors({});
  mStage->SetFadingState(true);
  sPhase = Phase::kBlack;
  mStage->SetFaded(true);
}

void TPaletteFader::CutToFullBrightness() {
  if (mStage == nullptr || mStage->GetPalette() == nullptr) return;
  mStage->SetFadingState(false);
  mStage->SetPalette(mStage->GetPalette());
  mFadeInPalette = nullptr;
  sPhase = Phase::kBright;
  mStage->SetFaded(false);
}

void TPaletteFader::RefreshStage(TList<TRect>* dirtyList, const TRect& whole) {
  if (mStage == nullptr || !IsFading() || dirtyList == nullptr) return;
  if (mStage->GetDisplayColors() <= kPaletteSize) return;
  dirtyList->RemoveAll();
  dirtyList->AddHead(whole);
}
