#include "framework/runtime/graphic_medium.h"

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/runtime/application.h"
#include "framework/runtime/event.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"

constinit TWatch<TMedium> ZRGraphic::sMediumUnderCursor;

ZRGraphic::ZRGraphic() : TMedium(k_Graphical, nullptr) {}

ZRGraphic::ZRGraphic(int32_t flags, TScene* owner, int32_t tag)
    : TMedium(flags | k_Graphical, owner, tag) {}

ZRGraphic::ZRGraphic(std::string_view file, int32_t flags, TScene* owner, int32_t tag)
    : TMedium(file, flags | k_Graphical, owner, tag) {}

ZRGraphic::~ZRGraphic() {
  // Half of the object is gone, so neither a script nor the scene may call it any more.
  Retire();
  LeaveOwner();
  // Leaving the cursor runs the "mouse leave" script of the medium that it is over now.
  KeepFailure([this] {
    if (GetState(kVisible)) ZRGraphic::ClearState(kVisible);
  });
}

void ZRGraphic::SetState(int32_t bits) {
  TMedium::SetState(bits);
  if ((bits & kVisible) != 0) FileAsVisible(true);
}

void ZRGraphic::SetStates(int32_t value) {
  TMedium::SetStates(value);
  if ((value & kVisible) != 0) FileAsVisible(true);
}

void ZRGraphic::ClearState(int32_t bits) {
  TMedium::ClearState(bits);
  if ((bits & kVisible) != 0) FileAsVisible(false);
}

void ZRGraphic::FileAsVisible(bool visible) {
  if (GetOwner() != nullptr) GetOwner()->SetMediumVisible(this, visible);
  TestCursor();
}

void ZRGraphic::Show() {
  const TWatch self(this);
  if (TestCursor()) SetState(kVisible);
  if (self && DoScript(kNameShow)) RefreshOwnerCursors();
}

void ZRGraphic::Hide() {
  const TWatch self(this);
  ClearState(kVisible);
  if (self && DoScript(kNameHide) && TestCursor()) RefreshOwnerCursors();
}

void ZRGraphic::RefreshOwnerCursors() const {
  if (GetOwner() != nullptr) GetOwner()->RefreshLocalCursors();
}

void ZRGraphic::Move(int32_t x, int32_t y) {
  if (mBounds.GetLocation() == TPoint{x, y}) return;
  if (GetState(kVisible)) InvalidateBounds();
  mBounds.left = x;
  mBounds.top = y;
  if (GetState(kVisible)) InvalidateBounds();
}

void ZRGraphic::Clip(const TRect& rect) {
  mClipRect = rect;
  mClipping = true;
  if (GetState(kVisible)) InvalidateBounds();
}

TRect ZRGraphic::GetBounds() {
  if (GetState(kLoaded)) return mBounds;
  const TWatch self(this);
  const TScene::Pin pin(GetOwner());
  Load();
  return self ? mBounds : TRect{};
}

void ZRGraphic::InvalidateBounds() const {
  const TScene::Pin pin(GetOwner());
  if (GetOwner() != nullptr) GetOwner()->Invalidate(mBounds);
}

bool ZRGraphic::DoAction(const TSharedName& action, const TActionParam* param) {
  if (action.Is(kNameShow)) {
    Show();
  } else if (action.Is(kNameHide)) {
    Hide();
  } else if (action.Is(kNameSetCursor)) {
    const auto name = GetTextParam(param);
    if (!name) return false;
    SetCursor(*name);
  } else {
    return TMedium::DoAction(action, param);
  }
  return true;
}

void ZRGraphic::Notify(const TEvent& event, TMedium* hit) {
  switch (event.GetType()) {
    case kE_MouseDown:
      return MouseDown(event, hit);
    case kE_MouseUp:
      return MouseUp(event, hit);
    case kE_MouseMove:
      return MouseMove(event, hit);
    default:
      return TMedium::Notify(event, hit);
  }
}

void ZRGraphic::MouseDown(const TEvent& event, TMedium* hit) {
  if (hit == this) {
    SetState(kPressed);
    // From here on the scene sends every mouse event, and so the release, wherever it happens.
    SetFlag(k_WantsNotify);
    mClickLocation = event.GetPoint();
    if (!DoScript(kNameMouseDown)) return;
  }
  TMedium::Notify(event, hit);
}

void ZRGraphic::MouseUp(const TEvent& event, TMedium* hit) {
  if (GetState(kPressed)) {
    const TWatch self(this);
    ClearState(kPressed);
    TMedium::Notify(event, hit);
    if (!self) return;
    ClearFlag(k_WantsNotify);
    if (hit == this && !DoScript(kNameUser)) return;
  }
  if (hit == this) DoScript(kNameMouseUp);
}

void ZRGraphic::MouseMove(const TEvent& event, TMedium* hit) {
  if (!TrackCursor(hit)) return;
  if (GetState(kPressed) && GetFlag(k_Draggable)) DragTo(event.GetPoint());
  TMedium::Notify(event, hit);
}

void ZRGraphic::DragTo(TPoint point) {
  TRect moved = mBounds;
  moved.Offset(point.x - mClickLocation.x, point.y - mClickLocation.y);
  Move(moved.left, moved.top);
  mClickLocation = point;
}

bool ZRGraphic::TrackCursor(const TMedium* hit) {
  if (hit != this || GetMediumUnderCursor() == this) return true;
  const TWatch self(this);
  if (!DoScript(kNameMouseEnter)) return false;
  // A script that shows or hides something here has looked again, and may have found this medium.
  if (GetMediumUnderCursor() != this) RunScriptUnderCursor(kNameMouseLeave);
  if (!self) return false;

  SetMediumUnderCursor(this);
  if (GetFilename().empty()) {
    TError::OutputWindow("SetMUcursor to ?");
  } else {
    TError::OutputWindow("SetMUcursor to: %s", GetFilename().c_str());
  }
  return true;
}

bool ZRGraphic::TestCursor() {
  if (gStage == nullptr || !mBounds.Encloses(gStage->GetCursorPos())) return true;
  const TWatch self(this);
  SetMediumUnderCursor();
  return !self.IsLost();
}

void ZRGraphic::SetMediumUnderCursor() {
  TMedium* previous = GetMediumUnderCursor();
  SetMediumUnderCursor(FindMediumAtCursor());
  if (previous != nullptr && previous != GetMediumUnderCursor()) {
    previous->DoScript(kNameMouseLeave);
  }
}

void ZRGraphic::RunScriptUnderCursor(const TSharedName& reason) {
  if (TMedium* medium = GetMediumUnderCursor()) medium->DoScript(reason);
}

ZRGraphic* ZRGraphic::FindMediumAtCursor() {
  const TList<TScene*>* scenes = GetAllScenes();
  if (scenes == nullptr || gStage == nullptr) return nullptr;
  for (const TScene* scene : scenes->Reversed()) {
    if (ZRGraphic* medium = scene->GetTopMediumAtPoint(gStage->GetCursorPos())) return medium;
  }
  return nullptr;
}
