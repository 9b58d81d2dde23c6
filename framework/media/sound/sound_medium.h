// The medium that plays a sound file in a scene, and the program's way to the sound system.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/media/sound/sound.h"
#include "framework/runtime/medium.h"

class TSoundSession;
class TWindow;

/// Runs the scripts "load", "play", "pause", "unpause", "done", "kill" and "unload". Reads the
/// flags k_Loop, k_FastMedia and k_DontDispose.
class ZRSound : public TMedium {
 public:
  static constexpr TClassTag kTag = MakeTag("SOND");

  ZRSound() = default;
  ZRSound(std::string_view file, int32_t flags, TScene* owner);
  ZRSound(std::string_view file, int32_t volume, int32_t pan, int32_t flags, TScene* owner);

  /// Start and end the session behind all sounds.
  static void Init(TWindow* window);
  static void Cleanup();
  /// What an application that plays sounds hands to TApplication's constructor, as in
  /// `TApplication(name, &ZRSound::Session())`: the application then runs Init when it starts and
  /// Cleanup when it ends. An application handed none has no sound.
  static TSoundSession& Session();

  /// The volume of the whole program's sound, from 0 to 100.
  static void SetGlobalVolume(int32_t volume);
  static int32_t GetGlobalVolume();

  bool Isa(TClassTag tag) const override { return tag == kTag || TMedium::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  void Load() override;
  void Unload() override;
  /// Ends playing without "done", and unloads unless k_DontDispose is set.
  void Kill() override;
  void Notify(const TEvent& /*event*/, TMedium* /*hit*/) override {}
  void Idle() override;
  /// "play", "stop", "pause", "unpause", and "set volume" and "set pan" with a long.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  /// Loads first when it must.
  virtual void Play();
  /// Runs "done", as if the sound had ended.
  virtual void Stop();
  /// A paused medium still counts as playing. It goes on from the sound's beginning.
  virtual void Pause();
  virtual void Unpause();
  virtual void Done();

  /// Null while not loaded.
  virtual TSound* GetSound() { return mSound.get(); }

  virtual void ChangeVolume(int32_t delta);
  virtual void SetVolume(int32_t volume);
  virtual void ChangePan(int32_t delta);
  virtual void SetPan(int32_t pan);

  /// Null when it cannot be allocated.
  virtual std::unique_ptr<TSound> CreateTSound();

 private:
  static constexpr int32_t kDefaultVolume = 100;
  static constexpr int32_t kDefaultPan = 50;

  void LeavePlayingState();

  int32_t mVolume = kDefaultVolume;
  int32_t mPan = kDefaultPan;
  std::unique_ptr<TSound> mSound;
};
