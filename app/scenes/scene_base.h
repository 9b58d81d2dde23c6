// The base of the installer's scenes: a scene that is built in three steps.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/display/color.h"
#include "framework/media/picture.h"
#include "framework/runtime/scene.h"

class GScene : public TScene {
 public:
  explicit GScene(int32_t flags) : TScene(flags) {}

  /// The colour of the pixels that the disc's pictures leave out.
  static TColor CutOutColor() { return {0, 255, 0}; }

  /// Runs "init", and only then CreateMedia, ScriptMedia and OnInit.
  void Init() override;
  /// Ends with OnPlay, even when the scene was playing already.
  void Play() override;

 protected:
  virtual void CreateMedia() {}
  virtual void ScriptMedia() {}
  virtual void OnPlay() {}
  virtual void OnInit() {}

  /// A new medium of this scene, in front of all others. The file lies below the media path.
  ZRPicture* AddPicture(std::string_view file, TPoint at, int32_t flags = k_NoFlag) {
    return Create<ZRPicture>(file, at.x, at.y, flags, this);
  }

  /// Likewise, sharing the model's pixels.
  template <typename Medium>
  Medium* AddCopy(Medium* model, TPoint at, int32_t flags = k_NoFlag) {
    return Create<Medium>(*model, at.x, at.y, flags, this);
  }
};
