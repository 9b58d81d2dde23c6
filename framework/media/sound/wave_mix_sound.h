// A WAVE sound played through the mixer, and the one mixer session that all of them share.
//
// A sound holds one of the eight channels from Play to Stop. The mixer reports the end of a sound
// to a hidden child window of the stage, whose procedure stops it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/media/sound/sound.h"
#include "platform/audio/wave_mix.h"
#include "platform/windowing/messages.h"

class TChildWin;

/// Has the flag k_Loop while it plays in a loop. Volume and pan do not change what is heard.
class TMSWaveMixSound : public TSound {
 public:
  static constexpr int32_t kNoChannel = -1;

  TMSWaveMixSound(int32_t volume, int32_t pan) : TSound(volume, pan) {}
  ~TMSWaveMixSound() override { Unload(); }

  /// Needs the stage and its window. Without a session no sound loads or plays.
  static void Init(TWindow* window);
  /// Sounds that are playing fall silent, but are not told.
  static void Cleanup();
  /// Holds all sounds, or lets them go on.
  static void Activate(bool on);
  /// The lowest one, or kNoChannel.
  static int32_t GetFreeChannel();

  int32_t GetVolume() const override { return TSound::GetVolume(); }
  int32_t GetPan() const override { return TSound::GetPan(); }

  /// Takes a name that ends in ".wav" or has no extension.
  bool LoadSound(std::string_view name, TFileMode mode) override;
  void Unload();

  /// Always from the beginning. Nothing happens when no channel is free.
  void Play(bool loop, uint32_t start) override;
  void Stop() override;
  void Pause() override { Stop(); }
  void Unpause(bool loop) override { Play(loop, 0); }
  void Idle() override;
  bool IsDone() const override { return !GetState(kPlaying); }

  /// In milliseconds; 0 unless the format has been read.
  uint32_t GetLength() const { return mLength; }

 private:
  static constexpr size_t kChannels = 8;

  static platform::LResult WaveMixNotifyWindowProc(platform::WindowHandle window, uint32_t message,
                                                   platform::WParam wParam,
                                                   platform::LParam lParam);

  bool ReadFormat(std::string_view name, TFileMode mode);

  static inline platform::MixSession shMixSession;
  static inline std::array<TMSWaveMixSound*, kChannels> sSoundLst{};
  /// Owned from Init to Cleanup. A program that ends without Cleanup leaves it be.
  static inline TChildWin* sNotifyWindow = nullptr;
  static inline bool sActive = false;

  platform::MixWave mMixWave;
  int32_t mChannel = kNoChannel;
  std::string mSoundPath;
  uint32_t mLength = 0;
};
