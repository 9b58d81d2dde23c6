// The movie player that has the "avivideo" device draw an AVI file straight into a window.
//
// Only one movie plays at a time: starting one stops the other, and the mixer's sounds are held
// meanwhile. The end of a movie comes as a message to the window. Whenever a movie stops, its
// window is hidden and its file closed; playing it again opens the file again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/media/movie/avi_routines.h"
#include "framework/media/movie/base_movie.h"

class TWindow;

/// Uses the states kPrerolled, kPlaying and kPaused. Has no volume or pan of its own.
class TMCIMovie : public TBaseMovie {
 public:
  /// Only a record of the wish: the mixer is switched off for every movie.
  static constexpr int32_t k_DisableWaveMix = 1 << (k_UserFlag + 1);

  TMCIMovie() = default;
  /// Takes over the procedure and the extra value of `window`, which must outlive the player.
  explicit TMCIMovie(TWindow* window);
  ~TMCIMovie() override;

  TMCIMovie(const TMCIMovie&) = delete;
  TMCIMovie& operator=(const TMCIMovie&) = delete;

  /// Opens the file, and gives the window the movie's size.
  bool SetMovie(std::string_view name, TFileMode mode) override;

  /// A movie whose file can no longer be opened stays done.
  void Play(bool loop) override;
  void Stop() override;
  // Both fail an assertion unless the file is open.
  void Pause() override;
  void Unpause(bool loop) override;

  void PreRoll() override;
  void Load() override;
  void Unload() override;
  void Idle() override {}

  int32_t GetCurrentFrame() const override { return AVIGetCurFrame(mDeviceID); }
  bool IsDone() const override { return !GetState(kPlaying); }

  void SetVolume(int32_t /*volume*/) override {}
  void SetPan(int32_t /*pan*/) override {}
  int32_t GetVolume() const override { return 0; }
  int32_t GetPan() const override { return 0; }

  void DisableWaveMixOnPlay(bool on);
  /// Handles every message that is waiting. Always 0.
  static int32_t Yield_CPU();

 private:
  static platform::LResult NotifyWindowProc(platform::WindowHandle window, uint32_t message,
                                            platform::WParam wParam, platform::LParam lParam);

  /// The device reports that its play has come to an end, good or bad.
  void PlayEnded(platform::LParam device, bool mayLoop);
  /// Leaves the playing state. False when the device could not be closed.
  bool Close();
  void ForgetPause();

  /// How many movies count as playing: two while one is stopping the other.
  static inline int32_t sCounter = 0;
  static inline TMCIMovie* sMoviePlaying = nullptr;

  std::string mMovieFile;
  TWindow* mMovieWindow = nullptr;
  platform::MciDevice mDeviceID;
  int32_t mPausedFrame = kNoFrame;
  bool mLoop = false;
};
