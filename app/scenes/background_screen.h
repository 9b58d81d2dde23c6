// The scene behind the main screen. It covers the whole stage, so that there is always something
// to compose the scenes in front upon.
#pragma once

#include "app/scenes/scene_base.h"

class GSceneBackgroundScreen : public GScene {
 public:
  using GScene::GScene;

 protected:
  void CreateMedia() override { AddPicture(R"(interfac\common\bg.dib)", {0, 0}, k_Autoshow); }
};
