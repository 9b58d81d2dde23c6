// The scene that replaces the system's pointer with the stage's own cursor. It has no media.
#pragma once

#include "app/scenes/scene_base.h"

class GSceneCursorScreen : public GScene {
 public:
  using GScene::GScene;

  /// Leaves the scene uninitialised, and does not run "init".
  void Init() override;
};
