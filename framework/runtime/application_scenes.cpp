// The application's scene list: its order, the events offered along it, and memory relief.
#include "framework/base/exception.h"
#include "framework/runtime/application.h"
#include "framework/runtime/scene.h"

namespace {

/// The back-most scene that `matches`, or null.
template <typename Predicate>
TScene* FindScene(const TList<TScene*>& scenes, Predicate matches) {
  const auto* node = scenes.FindNodeIf(matches);
  return node != nullptr ? node->mData : nullptr;
}

bool IsAtRest(const TScene& scene) {
  return !scene.GetState(kPlaying | TScene::k_IsUnloading | TScene::k_IsUniniting) &&
         !scene.IsRetired();
}

/// Spares the scenes that have the flag `protection`.
bool UnloadScene(const TList<TScene*>& scenes, int32_t protection) {
  TScene* found = FindScene(scenes, [protection](const TScene* scene) {
    return IsAtRest(*scene) && scene->GetState(kLoaded) && !scene->GetFlag(protection);
  });
  if (found != nullptr) found->Unload();
  return found != nullptr;
}

bool UninitScene(const TList<TScene*>& scenes) {
  TScene* found = FindScene(scenes, [](const TScene* scene) {
    return IsAtRest(*scene) && scene->GetState(kInitialised) && !scene->GetFlag(k_DontUninit) &&
           !scene->IsPinned();
  });
  if (found != nullptr) found->Uninit();
  return found != nullptr;
}

bool UnloadUnusedMedia(const TScene& scene) {
  bool released = false;
  for (TMedium* medium : scene.GetMedia()) {
    if (!medium->GetState(kLoaded) || medium->GetState(kPlaying | kVisible)) continue;
    const TWatch alive(medium);
    medium->Unload();
    // One that stays loaded must not count, or the heap would ask for ever.
    if (!alive || !alive->GetState(kLoaded)) released = true;
  }
  return released;
}

}  // namespace

void TApplication::AddScene(TScene* scene) {
  if (mScenes == nullptr) return;
  // The node comes first: the memory relief of its allocation may change the list.
  mScenes->AddTail(scene);
  TScene* nearer = FindScene(
      *mScenes, [scene](const TScene* other) { return other->GetLayer() < scene->GetLayer(); });
  if (nearer != nullptr) mScenes->MoveBefore(scene, &nearer);
}

void TApplication::RemoveScene(TScene* scene) {
  if (mScenes != nullptr) mScenes->Remove(scene);
}

void TApplication::ChangeSceneLayer(TScene* scene) {
  RemoveScene(scene);
  AddScene(scene);
}

TScene* TApplication::GetScene(int32_t id) const {
  if (mScenes == nullptr) return nullptr;
  return FindScene(*mScenes, [id](const TScene* scene) { return scene->GetSceneID() == id; });
}

void TApplication::OfferToScenes(const TEvent& event) {
  if (mScenes == nullptr) return;
  for (TScene* scene : mScenes->Reversed()) {
    if (scene->GetState(kPlaying) && scene->Notify(event)) return;
  }
}

bool TApplication::FreeMemory(bool aggressive) {
  if (mScenes == nullptr) return false;
  if (UnloadScene(*mScenes, k_DontUnload) || UninitScene(*mScenes)) return true;
  if (!aggressive) return false;

  if (UnloadScene(*mScenes, k_NoFlag)) return true;
  for (const TScene* scene : *mScenes) {
    if (scene->GetState(kPlaying) && UnloadUnusedMedia(*scene)) return true;
  }
  return false;
}

void TApplication::CleanupScenes() {
  if (mScenes == nullptr) return;
  // Always the head, since scripts may add, move and delete scenes meanwhile.
  for (TScene* head = nullptr; mScenes->GetHead(head);) {
    const TWatch scene(head);
    if (scene->GetState(kPlaying)) scene->Kill();
    if (scene && scene->GetState(kInitialised)) scene->Uninit();
    delete scene.Get();
    ThrowKeptFailure();
  }
}
