// What the tests of the application and the stage put on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/cursor.h"
#include "tests/framework/runtime/scene_fixture.h"
#include "tests/support/dib_builder.h"

/// A tile that shows a sketch, in which green is transparent.
class SketchTile : public Tile {
 public:
  SketchTile(TScene* owner, TPoint at, const Sketch& sketch)
      : Tile({}, {}, k_NoFlag, owner), mPixels(MakeBuffer(sketch)) {
    mBounds = {at.x, at.y, mPixels->GetWidth(), mPixels->GetHeight()};
  }

  void Render(TBuffer& target, TPoint at, const TRect& source, TColor transparent) override {
    target.DrawFrom(*mPixels, at, source, {.transparent = true, .key = transparent});
  }

 private:
  std::unique_ptr<TBuffer> mPixels;
};

inline Sketch Solid(char letter, int32_t width, int32_t height) {
  return Sketch(height, std::string(width, letter));
}

/// Shows a new tile on `scene`.
inline Tile* ShowTile(TScene* scene, TPoint at, const Sketch& sketch) {
  Tile* tile = scene->Create<SketchTile>(scene, at, sketch);
  tile->Show();
  return tile;
}

/// Tells what it is asked to render and which events it hears.
class SpyScene : public TScene {
 public:
  using TScene::TScene;

  void Render(TBuffer& target, const TRect& clip, TColor transparent) override {
    clips.push_back(clip);
    TScene::Render(target, clip, transparent);
  }

  bool Notify(const TEvent& event) override {
    return (onEvent && onEvent(event)) || TScene::Notify(event);
  }

  std::vector<TRect> clips;
  /// True consumes the event.
  std::function<bool(const TEvent&)> onEvent;
};

/// A new scene that plays, after its first frame.
inline SpyScene* PlaySpyScene() {
  auto* scene = new SpyScene;
  scene->Play();
  gStage->Idle();
  scene->clips.clear();
  return scene;
}

/// Registers a white cursor whose top right pixel is transparent.
inline TCursor* AddWhiteCursor(const TempDrives& drives, std::string_view name, TPoint size,
                               TPoint hotSpot = {}) {
  drives.Write("cursor.dib",
               DibBuilder(size.x, size.y).Fill(kWhite555).Set(size.x - 1, 0, kGreen555).File());
  gStage->RegisterCursor(name, std::make_unique<TCursor>("cursor.dib", kF_None, hotSpot));
  return gStage->GetRegisteredCursor(name);
}
