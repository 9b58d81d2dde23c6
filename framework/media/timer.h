// An invisible medium that measures a duration on the millisecond clock.
#pragma once

#include <cstdint>

#include "framework/runtime/medium.h"

/// Runs its "done" script once its duration has passed. Polled from the scene's idle pass. Uses the
/// states kPlaying and kPaused.
class ZRTimer : public TMedium {
 public:
  static constexpr TClassTag kTag = MakeTag("TIMR");
  static constexpr TClassTag kDescType = MakeTag("timr");

  ZRTimer() = default;
  ZRTimer(int32_t duration, int32_t flags, TScene* owner)
      : TMedium(flags, owner), mDuration(duration) {}

  bool Isa(TClassTag tag) const override { return tag == kTag || TMedium::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  /// Starts from zero, unless the timer is playing already.
  virtual void Play();
  /// Ends a run as if its time were up, "done" included.
  virtual void Stop() { Done(); }
  virtual void Done() { End(kNameDone); }
  /// Ends a run with "kill" in place of "done".
  void Kill() override { End(kNameKill); }

  /// A timer that is not playing can be paused too: its next run then starts paused.
  virtual void Pause();
  virtual void Unpause();

  void Idle() override;

  /// In milliseconds. It holds for the run under way as well.
  virtual void SetDuration(int32_t ms) { mDuration = ms; }
  virtual int32_t GetDuration() const { return mDuration; }

  /// "play", "stop", "pause", "unpause", and "set duration" with a long.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  /// Takes (duration, flag names).
  ZRExemplar* CreateCopy(const TObjectDesc& desc, TScene* owner) override;
  bool MakesType(const TObjectDesc& desc) const override;

 private:
  void End(const TSharedName& reason);

  uint32_t mStartTime = 0;  ///< Moved on by the length of each pause.
  uint32_t mPauseTime = 0;
  int32_t mDuration = 0;
};
