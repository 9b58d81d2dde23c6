// The opening sequence: two movies on black, then the brand picture, behind which the main screen
// starts. It is all one script between timers and media. Escape jumps to the brand picture, and
// whatever cannot be shown is skipped.
#pragma once

#include <cstdint>

#include "app/scenes/scene_base.h"

class ZRMovie;
class ZRTimer;

class LogoScene : public GScene {
 public:
  using GScene::GScene;

  /// Runs "init" last, once the media are there.
  void Init() override;
  void Play() override;
  /// Of the keys that go down, only Escape is consumed.
  bool Notify(const TEvent& event) override;

  /// Goes on to the brand picture, gives the user the cursor and starts the last wait.
  void GoNext();

 private:
  ZRTimer* AddTimer(int32_t ms);
  void ScriptSequence();
  void PlayAfter(ZRTimer* pause, ZRMovie* movie);

  ZRPicture* mBg = nullptr;
  ZRPicture* mBelvyLogo = nullptr;
  ZRTimer* mBelvyHider = nullptr;
  ZRMovie* mQBLogoMovie = nullptr;
  ZRMovie* mKavraLogoMovie = nullptr;
};
