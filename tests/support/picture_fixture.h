// The fixture for tests of the media that are seen: a playing scene with a white backdrop, and
// picture files that are made from sketches.
#pragma once

#include <string_view>

#include "framework/media/picture.h"
#include "framework/runtime/scene.h"
#include "tests/support/app_fixture.h"
#include "tests/support/script_recorder.h"

class PictureFixture : public AppTest {
 protected:
  /// The backdrop covers this much, from the stage's corner. The mouse starts outside it.
  static constexpr int32_t kBackdropSize = 32;

  PictureFixture();

  void WritePicture(std::string_view file, const Sketch& sketch) const;
  /// What the stage shows there once it has caught up.
  Sketch Seen(const TRect& area);

  ScriptRecorder scripts;
  TScene* scene = new TScene;
};
