// A scene's lists of media and conditions, and the order of its media.
#include "framework/base/debug_output.h"
#include "framework/runtime/scene.h"

namespace {

/// `list` is the list's name with a blank after it, or empty for the list of all media.
void ReportDuplicate(const TMedium& medium, const char* list) {
  const std::string& file = medium.GetFilename();
  TError::OutputWindow("%s added to media %slist twice.",
                       file.empty() ? "-no filename-" : file.c_str(), list);
}

bool IsVisibleGraphic(const TMedium& medium) {
  return medium.GetFlag(k_Graphical) && medium.GetState(kVisible);
}

// The assertion guards the unchecked cast, so pass only media that are known to be graphics.
ZRGraphic* AsGraphic(TMedium* medium) {
  Assert(medium->Isa(ZRGraphic::kTag));
  return static_cast<ZRGraphic*>(medium);
}

// These two relink a node, so they allocate nothing and leave a walk over the list in peace when
// the item is in its place already.

template <typename T>
void MoveToTail(TList<T>& list, T item) {
  // An empty list has no tail, and then nothing is moved.
  if (T tail{}; list.GetTail(tail)) list.MoveAfter(item, &tail);
}

template <typename T>
void MoveToHead(TList<T>& list, T item) {
  if (T head{}; list.GetHead(head)) list.MoveBefore(item, &head);
}

}  // namespace

void TScene::AddMedium(TMedium* medium) {
  if (mMedia.Contains(medium)) {
    ReportDuplicate(*medium, "");
    return;
  }
  // Adding to a list allocates, which may set off memory relief. The two pins keep it from
  // deleting the media of either scene, this medium among them.
  const Pin pin(this);
  TScene* previous = medium->GetOwner();
  const Pin previousPin(previous);
  mMedia.AddTail(medium);
  // A medium has one owner, so that it is deleted once.
  if (previous != nullptr && previous != this) {
    // This must come before the change of owner, because the bounds count from the corner of the
    // previous scene. With that scene at (100, 50), a medium at (10, 10) leaves a hole at (110,
    // 60) on the stage.
    if (IsVisibleGraphic(*medium)) previous->Invalidate(AsGraphic(medium)->PeekBounds());
    previous->RemoveMedium(medium);
  }
  medium->SetOwner(this);

  if (medium->GetFlag(k_WantsIdle)) SetMediumIdle(medium, true);
  if (medium->GetFlag(k_WantsNotify)) SetMediumNotify(medium, true);
  if (IsVisibleGraphic(*medium)) SetMediumVisible(medium, true);
}

void TScene::RemoveMedium(TMedium* medium) {
  mMedia.Remove(medium);
  mIdleMedia.Remove(medium);
  mNotifyMedia.Remove(medium);
  // The list holds graphics but the medium may be of another kind, so the pointers are compared as
  // TMedium, without AsGraphic and its assertion.
  mVisibleMedia.Extract([medium](const TMedium* visible) { return visible == medium; });
}

void TScene::SetMediumIdle(TMedium* medium, bool on) { SetListed(mIdleMedia, "IDLE ", medium, on); }

void TScene::SetMediumNotify(TMedium* medium, bool on) {
  SetListed(mNotifyMedia, "NOTIFY ", medium, on);
}

// To be switched on, the medium must already be in the state kVisible, or SortVisibleMedium fails
// its assertion. It joins at the tail and is then moved to its place.
void TScene::SetMediumVisible(TMedium* medium, bool on) {
  ZRGraphic* graphic = AsGraphic(medium);
  if (!SetListed(mVisibleMedia, "VISIBLE ", graphic, on)) return;
  // One that has no place among the media stands behind them all.
  if (!SortVisibleMedium(medium)) MoveToHead(mVisibleMedia, graphic);
}

template <typename Medium>
bool TScene::SetListed(TList<Medium*>& list, const char* listName, Medium* medium, bool on) {
  if (!on) {
    list.Remove(medium);
    return false;
  }
  if (list.Contains(medium)) {
    ReportDuplicate(*medium, listName);
    return false;
  }
  const Pin pin(this);
  list.AddTail(medium);
  return true;
}

// Walks the media from the back. The first visible graphic after the medium is its neighbour in
// front, and the medium goes right before it. With the media sky, cat, wall, tree, where the wall
// is hidden, a visible list of sky, tree, cat becomes sky, cat, tree.
bool TScene::SortVisibleMedium(TMedium* medium) {
  if (medium == nullptr || !IsVisibleGraphic(*medium)) FailAssertion();
  ZRGraphic* graphic = AsGraphic(medium);

  bool passed = false;
  for (TMedium* other : mMedia) {
    if (passed && IsVisibleGraphic(*other)) {
      ZRGraphic* inFront = AsGraphic(other);
      mVisibleMedia.MoveBefore(graphic, &inFront);
      return true;
    }
    passed = passed || other == medium;
  }
  if (!passed) return false;

  // No visible graphic stands in front of it, so its place is the tail.
  if (mVisibleMedia.Contains(graphic)) {
    MoveToTail(mVisibleMedia, graphic);
  } else {
    mVisibleMedia.AddTail(graphic);
  }
  return true;
}

void TScene::Promote(TMedium* medium, TMedium* other) {
  if (medium == nullptr) return;
  // The full list changes first, because Restack derives the visible order from it.
  mMedia.MoveAfter(medium, &other);
  Restack(medium);
}

void TScene::Demote(TMedium* medium, TMedium* other) {
  if (medium == nullptr) return;
  mMedia.MoveBefore(medium, &other);
  Restack(medium);
}

void TScene::PromoteToFront(TMedium* medium) {
  if (medium == nullptr) return;
  if (!mMedia.Contains(medium)) AddMedium(medium);
  MoveToTail(mMedia, medium);
  Restack(medium);
}

void TScene::DemoteToBack(TMedium* medium) {
  if (medium == nullptr) return;
  // AddMedium puts a newcomer at the front, so it still has to be moved to the back.
  if (!mMedia.Contains(medium)) AddMedium(medium);
  MoveToHead(mMedia, medium);
  Restack(medium);
}

void TScene::Restack(TMedium* medium) {
  if (!IsVisibleGraphic(*medium)) return;
  // GetBounds may load the medium, and a "load" script may delete this scene. The pin holds off
  // memory relief only, so the watch is needed as well.
  const TWatch self(this);
  const Pin pin(this);
  SortVisibleMedium(medium);
  const TRect bounds = AsGraphic(medium)->GetBounds();
  if (self) Invalidate(bounds);
}

TMedium* TScene::FindMedium(int32_t tag) const {
  for (TMedium* medium : mMedia) {
    if (medium->GetTag() == tag) return medium;
  }
  return nullptr;
}

void TScene::AddIf(TIf* condition) {
  const Pin pin(this);
  mIfs.AddTail(condition);
}

void TScene::RemoveIf(TIf* condition) {
  // AddIf does not look for duplicates, so this goes on until no entry for the condition is left.
  while (mIfs.Remove(condition)) {
  }
}
