// The fixture for tests of scenes and of the two base media: one scene, and plain media for it.
#pragma once

#include <string>
#include <vector>

#include "framework/runtime/event.h"
#include "framework/runtime/scene.h"
#include "tests/support/app_fixture.h"
#include "tests/support/script_recorder.h"

/// A white rectangle that loads when it is shown and stays loaded when it is hidden.
class Tile : public ZRGraphic {
 public:
  Tile(std::string_view name, const TRect& bounds, int32_t flags, TScene* owner)
      : ZRGraphic(name, flags, owner) {
    mBounds = bounds;
  }

  void Load() override {
    if (GetState(kLoaded)) return;
    SetState(kLoaded);
    TMedium::Load();
  }

  void Unload() override {
    ClearState(kLoaded);
    TMedium::Unload();
  }

  void Show() override {
    if (GetState(kVisible)) return;
    const TWatch self(this);
    Load();
    if (!self) return;
    InvalidateBounds();
    ZRGraphic::Show();
  }

  void Hide() override {
    if (!GetState(kVisible)) return;
    InvalidateBounds();
    ZRGraphic::Hide();
  }

  void Kill() override {
    if (!GetState(kVisible)) return;
    const TWatch self(this);
    ClearState(kVisible);
    if (self) TMedium::Kill();
  }

  bool CheckHit(TPoint point, TColor /*transparent*/) override { return mBounds.Encloses(point); }

  void Render(TBuffer& target, TPoint at, const TRect& source, TColor /*transparent*/) override {
    drawn.push_back(source);
    TBuffer pixels;
    pixels.CreateSurface(mBounds.width, mBounds.height);
    pixels.Clear(ColorOf(color));
    target.DrawFrom(pixels, at, source, {});
  }

  char color = 'W';
  /// The parts it has been asked to draw.
  std::vector<TRect> drawn;
};

/// An unseen medium that turns its idle time, its events and the action "play" into scripts.
class Probe : public TMedium {
 public:
  using TMedium::TMedium;

  void Idle() override { DoScript(kNameIdle); }

  void Notify(const TEvent& event, TMedium* hit) override {
    lastPoint = event.GetPoint();
    lastHit = hit;
    DoScript(kNameEvent);
  }

  bool DoAction(const TSharedName& action, const TActionParam* param) override {
    if (!action.Is(kNamePlay)) return TMedium::DoAction(action, param);
    DoScript(kNamePlay);
    return true;
  }

  TPoint lastPoint;
  const TMedium* lastHit = nullptr;
};

class SceneTest : public AppTest {
 protected:
  // The scripts of these are recorded under their name, which is also their file name.

  Tile* AddTile(const std::string& name, const TRect& bounds, int32_t flags = k_Autoshow,
                TScene* owner = nullptr) {
    if (owner == nullptr) owner = scene;
    Tile* tile = owner->Create<Tile>(name, bounds, flags, owner);
    scripts.Record(tile, name);
    return tile;
  }

  Probe* AddProbe(const std::string& name, int32_t flags) {
    Probe* probe = scene->Create<Probe>(name, flags, scene);
    scripts.Record(probe, name);
    scripts.Record(probe, name, {kNameIdle, kNameEvent});
    return probe;
  }

  /// Plays the scene, draws it, and forgets what has been recorded so far.
  void Start() {
    scene->Play();
    Settle();
    scripts.Take();
    host.debugLines.clear();
  }

  ScriptRecorder scripts;
  TScene* scene = new TScene;
};

/// The media's file names, run together.
template <typename Medium>
std::string NamesOf(const TList<Medium*>& media) {
  std::string names;
  for (const Medium* medium : media) names += medium->GetFilename();
  return names;
}
