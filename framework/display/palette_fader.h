// Fades the stage to black and back, by handing it a darker or brighter copy of its palette at
// every step. There is no timer: Idle takes a step when one is due.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/base/base.h"
#include "framework/base/geometry.h"
#include "framework/base/list.h"
#include "framework/display/color.h"

class TPalette;

/// What a fader needs of the stage.
class TFadeTarget {
 public:
  /// The true palette.
  virtual TPalette* GetPalette() const = 0;
  virtual void SetPalette(TPalette* palette) = 0;
  /// The palette that shows during a fade. Setting it takes over the colours, not the object.
  virtual TPalette* GetFadePalette() const = 0;
  virtual void SetFadePalette(TPalette* palette) = 0;

  /// On from the start of a fade-out until full brightness is back.
  virtual void SetFadingState(bool fading) = 0;
  /// On from the end of a fade-out until full brightness is back.
  virtual void SetFaded(bool faded) = 0;

  virtual int32_t GetDisplayColors() const = 0;

 protected:
  ~TFadeTarget() = default;
};

class TPaletteFader : public TBase {
 public:
  /// Without a stage nothing fades.
  explicit TPaletteFader(TFadeTarget* stage);
  TPaletteFader(const TPaletteFader&) = delete;
  TPaletteFader& operator=(const TPaletteFader&) = delete;
  /// The fade state is shared by all faders, and lasts as long as one of them: the last to go
  /// takes it back to full brightness, so that a fader made afterwards starts there.
  ~TPaletteFader() override;

  // A fade is refused while one in the same direction runs, and takes over from one in the other.
  // Step times are in milliseconds.
  virtual void FadeOut(int16_t steps, uint32_t stepTime);
  virtual void FadeIn(int16_t steps, uint32_t stepTime);
  /// Brightens the colours of `target`, but ends on the stage's true palette all the same.
  virtual void FadeIn(TPalette* target, int16_t steps, uint32_t stepTime);

  virtual void CutToBlack();
  virtual void CutToFullBrightness();
  /// Jumps to the end of the running fade.
  virtual void Stop();

  virtual void Idle();
  /// Above 256 colours a palette changes nothing on the screen by itself, so during a fade this
  /// leaves `whole` as the one rectangle of the list.
  virtual void RefreshStage(TList<TRect>* dirtyList, const TRect& whole);

  virtual void SetNumSteps(int16_t steps) { mNumSteps = static_cast<uint16_t>(steps); }
  virtual void SetStepTime(uint32_t stepTime) { mStepTime = stepTime; }
  /// Borrowed until the next fade-in starts.
  virtual void SetFadeInPalette(TPalette* palette) { mFadeInPalette = palette; }
  virtual int32_t GetNumSteps() const { return mNumSteps; }
  virtual uint32_t GetStepTime() const { return mStepTime; }
  virtual TPalette* GetFadeInPalette() const { return mFadeInPalette; }

  virtual bool IsFadeInCompleted() const { return !IsFaded(); }
  virtual bool IsFadeOutCompleted() const { return IsFaded(); }
  /// Black, or on the way back from black.
  virtual bool IsFaded() const { return sPhase == Phase::kBlack || sPhase == Phase::kFadingIn; }
  virtual bool IsFading() const {
    return sPhase == Phase::kFadingOut || sPhase == Phase::kFadingIn;
  }

  // Called when a fade has ended.
  virtual void NotifyFadeInCompleted() {}
  virtual void NotifyFadeOutCompleted() {}

 private:
  enum class Phase { kBright, kFadingOut, kBlack, kFadingIn };
  using Colors = std::array<RGBA, 256>;

  void Start(Phase phase, int32_t firstStep);
  void TakeColorsOf(TPalette& palette);
  Colors StepColors() const;
  void ShowColors(const Colors& colors);

  /// There is one screen, so all faders share this.
  static inline Phase sPhase = Phase::kBright;
  static inline int32_t sFaders = 0;  ///< That exist.

  TFadeTarget* mStage;
  uint16_t mNumSteps = 0;
  uint32_t mStepTime = 0;
  uint32_t mStartTime = 0;  ///< Of the last step.
  int32_t mStep = 0;        ///< The next to show: 0 is full brightness, mNumSteps is black.

  Colors mAnimPalEntries{};  ///< At full brightness.
  size_t mNumEntries = 0;
  TPalette* mFadeInPalette = nullptr;
  std::unique_ptr<TPalette> mSetPal;          ///< Carries a step's colours to the stage.
  std::unique_ptr<TPalette> mPreFadePalette;  ///< The true palette as the last fade-out found it.
};
