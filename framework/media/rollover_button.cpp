/*
 * Adds an over face to a button and decides when it shows. The constructors script three mouse
 * actions that the button sends to itself, DoAction turns them into button states, and
 * SetButtonState picks the face and records it in mOver, by which GetFilename chooses its answer.
 * The over pixels are fetched before the base class loads and are dropped before it unloads.
 */
#include "framework/media/rollover_button.h"

#include "framework/base/util.h"
#include "framework/runtime/scene.h"

ZRRolloverButton::ZRRolloverButton(std::string_view up, std::string_view down,
                                   std::string_view over, int32_t x, int32_t y, int32_t flags,
                                   TScene* owner, int32_t tag)
    : ZRButton(up, down, x, y, flags, owner, tag), mOverFilename(over) {
  ScriptRollover();
}

ZRRolloverButton::ZRRolloverButton(ZRRolloverButton& model, int32_t x, int32_t y, int32_t flags,
                                   TScene* owner, int32_t tag)
    : ZRButton(model, x, y, flags, owner, tag), mOverFilename(model.mOverFilename) {
  ScriptRollover();
}

const std::string& ZRRolloverButton::GetFilename() const {
  return mOver ? mOverFilename : ZRButton::GetFilename();
}

void ZRRolloverButton::Load() {
  if (GetState(kLoaded)) return;
  const TScene::Pin pin(GetOwner());
  const TWatch self(this);

  const auto* member = dynamic_cast<const ZRRolloverButton*>(DependentLoaded());
  const auto over =
      member != nullptr ? member->mOverBuffer : ReadFace(mOverFilename, "ZRRolloverButton", "over");
  // Without an over face the base class is not loaded either, so the button stays unloaded as a
  // whole.
  if (!self || over == nullptr) return;
  mOverBuffer = over;
  ZRButton::Load();
  // The base class may fail after the over face was read; the face is then given back.
  if (self && !GetState(kLoaded)) mOverBuffer.reset();
}

void ZRRolloverButton::Unload() {
  if (!GetState(kLoaded)) return;
  mOverBuffer.reset();
  ZRButton::Unload();
}

void ZRRolloverButton::Kill() {
  // kButtonUp would choose the over face while the cursor is on the button, so a state of its own
  // forces the up face.
  if (GetState(kLoaded)) SetButtonState(kButtonKilled);
  ZRButton::Kill();
}

bool ZRRolloverButton::DoAction(const TSharedName& action, const TActionParam* param) {
  if (action.Is(kNameMouseEnter)) {
    SetButtonState(kButtonOver);
  } else if (action.Is(kNameMouseLeave)) {
    SetButtonState(kButtonLeft);
  } else if (action.Is(kNameMouseUp)) {
    // While kPressed is set the release changes nothing here, yet it counts as handled.
    if (!GetState(kPressed)) SetButtonState(kButtonOver);
  } else {
    return ZRButton::DoAction(action, param);
  }
  return true;
}

void ZRRolloverButton::SetButtonState(int32_t state) {
  if (state == kButtonOver || (state == kButtonUp && GetMediumUnderCursor() == this)) {
    // With the left button held, mOver becomes false and the face on show is left as it is.
    mOver = (TUtil::GetKeyModifiers() & kModLeftButton) == 0;
    if (mOver) ShowFace(mOverBuffer);
    return;
  }
  mOver = false;
  ZRButton::SetButtonState(state == kButtonKilled || state == kButtonLeft ? kButtonUp : state);
}

void ZRRolloverButton::ScriptRollover() {
  for (const TSharedName& name : {kNameMouseEnter, kNameMouseLeave, kNameMouseUp}) {
    Script(name, this, name);
  }
}
