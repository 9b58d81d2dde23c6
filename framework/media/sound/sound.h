// A sound as the sound medium sees it, whatever plays it, and the volume of the whole program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/base.h"
#include "framework/base/file.h"
#include "framework/media/sound/sound_data.h"

class TWindow;

/// Uses the states kEnabled, kLoaded and kPlaying. By itself it loads and plays nothing.
class TSound : public TBase {
 public:
  TSound(int32_t volume, int32_t pan) : TBase(0, kEnabled), mVolume(volume), mPan(pan) {}

  // For a kind of sound that needs a session.
  static void Init(TWindow* /*window*/) {}
  static void Cleanup() {}

  /// From 0 to 100. Any other value leaves the volume as it is.
  static void SetGlobalVolume(int32_t volume);
  /// The mean of the two sides.
  static int32_t GetGlobalVolume();

  virtual int32_t GetVolume() const = 0;
  virtual int32_t GetPan() const = 0;
  virtual void SetVolume(int32_t /*volume*/) {}
  virtual void SetPan(int32_t /*pan*/) {}

  virtual bool LoadSound(std::string_view /*name*/, TFileMode /*mode*/) { return false; }
  virtual void Play(bool /*loop*/, uint32_t /*start*/) {}
  virtual void Stop() {}
  virtual void Pause() {}
  virtual void Unpause(bool /*loop*/) {}
  virtual void Idle() {}
  virtual bool IsDone() const { return false; }
  virtual int32_t GetPlayPosition(int32_t /*unit*/) const { return 0; }

  /// The samples of a whole ".wav" or ".aif" file, whose format becomes this sound's. No block when
  /// the file cannot be read.
  THeapArray<uint8_t> LoadData(std::string_view name, TFileMode mode);

  /// Nothing until a format has been read.
  const std::optional<tWAVEFORMATEX>& GetFormat() const { return mPwfx; }

 protected:
  /// From the first dot after the first backslash, if there is one, in lower case.
  static std::string ExtensionOf(std::string_view name);

  std::optional<tWAVEFORMATEX> mPwfx;

 private:
  int32_t mVolume;
  int32_t mPan;
};
