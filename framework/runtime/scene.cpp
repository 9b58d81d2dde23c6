// A scene's life, and the actions it answers.
#include "framework/runtime/scene.h"

#include <array>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/runtime/application.h"
#include "framework/runtime/stage.h"

namespace {

struct SceneAction {
  const char* name;
  void (*perform)(TScene& scene, const TActionParam* param);
};

template <void (TScene::*step)()>
void Step(TScene& scene, const TActionParam* /*param*/) {
  (scene.*step)();
}

/// Only an object can name a medium, and one that is not a medium names none, as an empty
/// parameter does.
TMedium* MediumIn(const TActionParam* param) {
  return dynamic_cast<TMedium*>(GetObjectParam(param));
}

constexpr auto kSceneActions = std::to_array<SceneAction>({
    {"stop", Step<&TScene::Stop>},
    {"play", Step<&TScene::Play>},
    {"load", Step<&TScene::Load>},
    {"unload", Step<&TScene::Unload>},
    {"init", Step<&TScene::Init>},
    {"uninit", Step<&TScene::Uninit>},
    {"idle", Step<&TScene::Idle>},
    {"promote", [](TScene& scene, auto* param) { scene.Promote(MediumIn(param)); }},
    {"promotetofront", [](TScene& scene, auto* param) { scene.PromoteToFront(MediumIn(param)); }},
    {"demote", [](TScene& scene, auto* param) { scene.Demote(MediumIn(param)); }},
    {"demotetoback", [](TScene& scene, auto* param) { scene.DemoteToBack(MediumIn(param)); }},
    {"local cursors on",
     [](TScene& scene, auto*) { scene.ClearFlag(TScene::k_IgnoreLocalCursors); }},
    {"local cursors off",
     [](TScene& scene, auto*) { scene.SetFlag(TScene::k_IgnoreLocalCursors); }},
});

TRect WholeStage() {
  if (gStage == nullptr) FailAssertion();
  return {0, 0, gStage->GetWidth(), gStage->GetHeight()};
}

}  // namespace

// Pins add up: the action "load" holds one in DoAction and another in Load, which makes 2 while
// the media load. A null scene is not counted.
TScene::Pin::Pin(TScene* scene) : mScene(scene) {
  if (mScene) ++mScene->mPins;
}

TScene::Pin::~Pin() {
  if (mScene) --mScene->mPins;
}

TScene::TScene(int32_t flags) : TScene(WholeStage(), flags) {}

TScene::TScene(const TRect& bounds, int32_t flags) : TBase(flags), mBounds(bounds) {
  if (gApplication != nullptr) gApplication->AddScene(this);
}

TScene::~TScene() {
  Retire();
  // Once a step has failed, the later ones run no scripts, but still free the media.
  KeepFailure([this] {
    // Kill has to come before Uninit, which turns back while kPlaying is set. The calls name
    // TScene because the derived part of the object is already gone.
    if (GetState(kPlaying)) TScene::Kill();
  });
  KeepFailure([this] {
    if (GetState(kInitialised)) TScene::Uninit();
  });
  // Media may have joined a scene that was never initialised, or outlived a failed Uninit.
  KeepFailure([this] { DeleteContents(); });
  if (gApplication != nullptr) gApplication->RemoveScene(this);
}

void TScene::Init() {
  // Set before the script, so that an init script that calls Play does not lead back to Init.
  SetState(kInitialised);
  DoScript(kNameInit);
}

void TScene::Load() {
  const TWatch self(this);
  const Pin pin(this);
  for (TMedium* medium : mMedia) {
    if (medium->GetFlag(k_Preload)) medium->Load();
  }
  if (!self) return;
  SetState(kLoaded);
  DoScript(kNameLoad);
}

void TScene::Play() {
  if (GetState(kPlaying)) return;
  const TWatch self(this);
  // Set before any script runs, so that a Play from within one returns at once. The scripts can
  // also destroy the scene, hence the tests of `self` between the steps.
  SetState(kPlaying);
  if (!GetState(kInitialised)) Init();
  if (self) Load();
  if (!self || !DoScript(kNamePlay)) return;
  InvalidateAll();
  if (self) StartMedia();
  if (self) ZRGraphic::RunScriptUnderCursor(kNameMouseEnter);
  if (self) RefreshLocalCursors();
}

// Stops in two phases. The media are killed and the stage is left now, but kPlaying stays set
// until the next Idle, which clears it and runs the stop script.
void TScene::Stop() {
  if (!GetState(kPlaying) || !KillMedia()) return;
  SetState(kStopPending);
  LeaveStage();
}

void TScene::Idle() {
  if (!GetState(kPlaying)) return;
  if (GetState(kStopPending)) {
    // Cleared before the script, so that a stop script can start the scene again with Play.
    ClearState(kPlaying | kStopPending);
    DoScript(kNameStop);
    return;
  }
  const TWatch self(this);
  for (TMedium* medium : mIdleMedia.Reversed()) medium->Idle();
  if (self) DoScript(kNameIdle);
}

// Does at once what Stop puts off until Idle. After a Stop it also withdraws the pending one: Idle
// then finds kPlaying clear, and the stop script does not run.
void TScene::Kill() {
  if (!GetState(kPlaying | kStopPending) || !KillMedia()) return;
  ClearState(kPlaying | kStopPending);
  if (LeaveStage()) DoScript(kNameKill);
}

void TScene::Unload() {
  if (GetState(k_IsUnloading)) {
    TError::OutputWindow("TScene: tried to Unload multiple times!");
    return;
  }
  const TWatch self(this);
  // Set for the whole run, since the unload scripts of the media or of the scene may ask for
  // another Unload.
  SetState(k_IsUnloading);
  for (TMedium* medium : mMedia) {
    if (medium->GetState(kLoaded)) medium->DoAction(kNameUnload);
  }
  if (!self) return;
  ClearState(kLoaded);
  if (DoScript(kNameUnload)) ClearState(k_IsUnloading);
}

void TScene::Uninit() {
  if (!GetState(kInitialised)) return;
  if (GetState(kPlaying)) {
    TError::OutputWindow("TScene: tried to Uninit while playing");
    return;
  }
  if (GetState(k_IsUniniting)) {
    TError::OutputWindow("TScene: tried to Uninit multiple times!");
    return;
  }
  // Scripts that run while the media are deleted may call Uninit again. If the kept failure is
  // thrown below, this state and kInitialised stay set, and the scene's destructor deletes what is
  // left by itself.
  SetState(k_IsUniniting);
  const bool lives = DeleteContents();
  // A medium's destructor may have kept a failure.
  ThrowKeptFailure();
  if (!lives) return;
  ClearState(kInitialised);
  if (DoScript(kNameUninit)) ClearState(k_IsUniniting);
}

bool TScene::DoAction(const TSharedName& action, const TActionParam* param) {
  for (const SceneAction& known : kSceneActions) {
    if (!action.Is(known.name)) continue;
    const Pin pin(this);
    known.perform(*this, param);
    // True means that the name was known, even if the step found nothing to do.
    return true;
  }
  return TScriptable::DoAction(action, param);
}

void TScene::SetLayer(int32_t layer) {
  // Stored first, since ChangeSceneLayer is handed only the scene.
  mLayer = layer;
  if (gApplication != nullptr) gApplication->ChangeSceneLayer(this);
}

void TScene::StartMedia() {
  // Each medium is watched because its play action may delete it before the second flag is read.
  for (const TWatch<TMedium> medium : mMedia) {
    if (medium->GetFlag(k_Autoplay)) medium->DoAction(kNamePlay);
    if (medium && medium->GetFlag(k_Autoshow)) medium->DoAction(kNameShow);
  }
}

// False when a kill action has destroyed the scene. The caller must then return without touching a
// member.
bool TScene::KillMedia() {
  const TWatch self(this);
  for (TMedium* medium : mMedia) medium->DoAction(kNameKill);
  return !self.IsLost();
}

// Unloads unless k_DontDispose is set, and has the stage redrawn. Unload scripts can destroy the
// scene, so the answer has the same meaning as that of KillMedia.
bool TScene::LeaveStage() {
  const TWatch self(this);
  if (!GetFlag(k_DontDispose)) Unload();
  if (self) InvalidateAll();
  return !self.IsLost();
}

bool TScene::DeleteContents() {
  const TWatch self(this);
  // These lists are emptied before the media in mMedia are deleted, so that none of them is left
  // pointing to a freed medium.
  mIdleMedia.RemoveAll();
  mNotifyMedia.RemoveAll();
  mVisibleMedia.RemoveAll();
  // The head is fetched anew each time, since a destructor's scripts may add or remove media. The
  // loop ends because RemoveMedium takes the medium out of mMedia.
  for (TMedium* medium = nullptr; mMedia.GetHead(medium);) {
    // The script of a medium that went before may have put this one back into a list.
    TScene::RemoveMedium(medium);
    // Otherwise ZRGraphic would still point to the medium after it is freed.
    if (medium == ZRGraphic::GetMediumUnderCursor()) ZRGraphic::ClearMediumUnderCursor();
    medium->SetOwner(nullptr);
    if (!medium->IsRetired()) delete medium;
    // Deleting a medium may have destroyed the scene too, and mMedia with it.
    if (!self) return false;
  }
  for (TIf* condition = nullptr; mIfs.GetHead(condition);) {
    TScene::RemoveIf(condition);
    condition->SetOwner(nullptr);
    delete condition;
  }
  return true;
}
