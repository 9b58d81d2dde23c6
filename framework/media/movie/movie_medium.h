// The medium that plays a movie file at a place on its scene.
//
// It is a picture whose buffer is a child window of the stage's, into which the player draws by
// itself. While it plays, a mask keeps the stage from painting there.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/media/movie/base_movie.h"
#include "framework/media/picture.h"

/// A motion path.
class TPath {
 public:
  /// Where the movie stands at a frame.
  virtual void GetPoint(int32_t frame, int32_t& x, int32_t& y) = 0;

 protected:
  ~TPath() = default;
};

/// Runs "play", "pause", "unpause" and "done" beside a picture's scripts. Reads the flags k_Loop,
/// k_DontHide, k_DontDispose, k_FastMedia, k_LoadAll, k_PlayAllFrames and k_Direct. A file that the
/// player refuses leaves the medium unloaded; one that fails while it plays ends there.
class ZRMovie : public ZRPicture {
 public:
  static constexpr TClassTag kTag = MakeTag("MOVI");
  static constexpr TClassTag kDescType = MakeTag("movi");
  /// Records that the player draws the window itself.
  static constexpr int32_t k_MCIMovie = 1 << k_UserFlag;

  ZRMovie() = default;
  ZRMovie(std::string_view file, int32_t x, int32_t y, int32_t flags, TScene* owner);
  ~ZRMovie() override;

  bool Isa(TClassTag tag) const override { return tag == kTag || ZRPicture::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  void Load() override;
  void Unload() override;
  /// Stops a movie that is playing, which runs "done".
  void Hide() override;
  /// Stops without "done", and stays loaded.
  void Kill() override;
  void Idle() override;

  /// Loads and shows first when it must.
  virtual void Play();
  /// As if the movie had ended.
  virtual void Stop();
  /// Hides unless k_DontHide is set, and then unloads unless k_DontDispose is.
  virtual void Done();

  // These six go to the player, and do nothing while there is none. For a movie that has not
  // started or has ended, Pause and Unpause only run their scripts.
  virtual void Pause();
  virtual void Unpause();
  virtual void ChangeVolume(int32_t delta);
  virtual void SetVolume(int32_t volume);
  virtual void ChangePan(int32_t delta);
  virtual void SetPan(int32_t pan);

  /// Borrowed. Followed only with a player that does not draw the window itself.
  virtual void SetPath(TPath* path) { mPath = path; }

  /// "play", "stop", "pause", "unpause", "set path" with a pointer, and "set volume" and "set pan"
  /// with a 16-bit number.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  /// Takes (file, x, y, flag names).
  ZRExemplar* CreateCopy(const TObjectDesc& desc, TScene* owner) override;
  bool MakesType(const TObjectDesc& desc) const override;

 protected:
  // Each is null when it cannot be allocated. The player is made for the buffer in mBuffer.
  virtual std::unique_ptr<TBuffer> CreateMovieBuffer();
  virtual std::unique_ptr<TBaseMovie> CreateBaseMovie();

  virtual bool DoStageMask() const { return true; }

 private:
  bool OpenPlayer();
  void ReleasePlayer();
  void FollowFrame();
  void LeavePlayingState();
  void RemoveStageMask();

  /// The stage has one mask, and a movie that is stopped by another ends after that has set it.
  static inline const ZRMovie* sMasking = nullptr;

  std::unique_ptr<TBaseMovie> mMovie;
  int32_t mCurrentFrame = 0;
  TPath* mPath = nullptr;
};
