/*
 * Turns mouse events and script actions into a change of face and, in the end, a click. Load
 * obtains both faces and keeps them side by side, so that SetButtonState has merely to flip kDown
 * and let ShowFace swap the buffer. Notify hands presses, releases and moves to private handlers,
 * which use kPressed to mark the time between a press and its release. Scripts and memory relief
 * may delete the button on the way, so Load and SimulateClick hold a TWatch and test it before
 * they go on.
 */
#include "framework/media/button.h"

#include "framework/base/debug_output.h"
#include "framework/base/util.h"
#include "framework/runtime/event.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"

namespace {

constexpr uint32_t kSimulatedPressMs = 250;

TEvent MouseEvent(TEventType type) {
  return TEvent(type, 0, 0, TUtil::GetTime(), TUtil::GetKeyModifiers());
}

}  // namespace

ZRButton::ZRButton(std::string_view up, std::string_view down, int32_t x, int32_t y, int32_t flags,
                   TScene* owner, int32_t tag)
    : ZRPicture(up, x, y, flags, owner, tag), mDownFilename(down) {}

// Takes just the file name of the down face from the model. The pixels are shared later, when Load
// finds a loaded member of the group.
ZRButton::ZRButton(ZRButton& model, int32_t x, int32_t y, int32_t flags, TScene* owner, int32_t tag)
    : ZRPicture(model, x, y, flags, owner, tag), mDownFilename(model.mDownFilename) {}

const std::string& ZRButton::GetFilename() const {
  return GetState(kDown) ? mDownFilename : ZRPicture::GetFilename();
}

void ZRButton::Load() {
  if (GetState(kLoaded)) return;
  const TScene::Pin pin(GetOwner());
  const TWatch self(this);

  // A group member that is no ZRButton gives null here, and the faces then come from the files.
  const auto* member = dynamic_cast<const ZRButton*>(DependentLoaded());
  const auto up =
      member != nullptr ? member->mUpBuffer : ReadFace(ZRPicture::GetFilename(), "ZRButton", "up");
  // An unreadable file gives an empty face, not null, so this stops for lack of memory or a
  // deleted button. Both faces stay in locals until the second test has passed, so a load that
  // stops leaves the members as they were.
  if (!self || up == nullptr) return;
  const auto down =
      member != nullptr ? member->mDownBuffer : ReadFace(mDownFilename, "ZRButton", "down");
  if (!self || down == nullptr) return;

  mUpBuffer = up;
  mDownBuffer = down;
  FinishLoad(up);
}

void ZRButton::Unload() {
  if (!GetState(kLoaded)) return;
  // Drops this button's references; pixels shared with another button live on there.
  mBuffer = mUpBuffer = mDownBuffer = nullptr;
  ClearState(kLoaded);
  DoScript(kNameUnload);
}

void ZRButton::Notify(const TEvent& event, TMedium* hit) {
  switch (event.GetType()) {
    case kE_MouseDown:
      if (hit == this) Press(event.GetPoint());
      break;
    case kE_MouseUp:
      // Passed on even when the pointer is elsewhere, so that a press which ends off the button is
      // closed too.
      Release(hit == this);
      break;
    case kE_MouseMove:
      FollowMouse(event.GetPoint(), hit);
      break;
    default:
      break;
  }
}

bool ZRButton::DoAction(const TSharedName& action, const TActionParam* param) {
  if (action.Is("up")) {
    SetButtonState(kButtonUp);
  } else if (action.Is("down")) {
    SetButtonState(kButtonDown);
  } else {
    return ZRPicture::DoAction(action, param);
  }
  return true;
}

void ZRButton::SetButtonState(int32_t state) {
  if (state == kButtonUp) {
    ClearState(kDown);
    ShowFace(mUpBuffer);
  } else {
    SetState(kDown);
    ShowFace(mDownBuffer);
  }
}

void ZRButton::SimulateClick() {
  if (!GetState(kVisible) || GetFlag(k_Draggable)) return;
  const TWatch self(this);
  // Names itself as the medium hit, so the press counts wherever the pointer really is.
  Notify(MouseEvent(kE_MouseDown), this);
  // A scene, and so a button, may live where there is no stage.
  if (gStage != nullptr) gStage->RefreshNow();
  TUtil::Sleep(kSimulatedPressMs);
  if (self) Notify(MouseEvent(kE_MouseUp), this);
  if (gStage != nullptr) gStage->RefreshNow();
}

// The file name is a copy, because it must outlive the button.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::shared_ptr<TBuffer> ZRButton::ReadFace(std::string file, const char* className,
                                            const char* faceName) const {
  // Read before the allocation, whose memory relief may delete the button that these getters need.
  const int32_t flags = GetFlags();
  const TFileMode mode = GetFileMode();
  std::shared_ptr<TBuffer> face = TryMake<TBuffer>();
  if (face == nullptr) return nullptr;
  face->SetFlags(flags);
  if (!ReadPicture(*face, file, mode)) {
    TError::OutputWindow("%s: could not load %s picture '%s'", className, faceName, file.c_str());
    // A file that failed half-way has left a surface of its size behind.
    face->CreateSurface(0, 0);
  }
  return face;
}

void ZRButton::ShowFace(const std::shared_ptr<TBuffer>& face) {
  if (!GetState(kLoaded)) return;
  // Kept because SetBuffer may change the size. Going from a face of 40 x 20 to one of 30 x 30 at
  // the same corner redraws 40 x 30.
  const TRect before = mBounds;
  SetBuffer(face);
  const TScene::Pin pin(GetOwner());
  if (GetOwner() != nullptr) GetOwner()->Invalidate(before.Union(mBounds));
}

void ZRButton::Press(TPoint point) {
  SetState(kPressed);
  SetButtonState(kButtonDown);
  mClickLocation = point;
  // So that the release reaches the button wherever it happens.
  SetFlag(k_WantsNotify);
  // Comes last, because the script may delete the button.
  DoScript(kNameMouseDown);
}

void ZRButton::Release(bool hit) {
  // The script runs for a hit even without an earlier press. When it reports false, the button is
  // not touched again.
  if (hit && !DoScript(kNameMouseUp)) return;
  if (!GetState(kPressed)) return;
  ClearState(kPressed);
  ClearFlag(k_WantsNotify);
  if (!hit) return;
  SetButtonState(kButtonUp);
  DoButtonClick();
}

void ZRButton::FollowMouse(TPoint point, const TMedium* hit) {
  const bool onButton = hit == this;
  // TrackCursor stands first in the test so that it sees every move, pressed or not.
  if (!TrackCursor(hit) || !GetState(kPressed)) return;
  if (GetFlag(k_Draggable)) {
    DragTo(point);
  } else if (onButton != GetState(kDown)) {
    // Reached when the pointer has crossed the button's edge, so moves that stay on one side cause
    // no redraw.
    SetButtonState(onButton ? kButtonDown : kButtonUp);
  }
}
