// The stage's window, geometry, composition and actions. Its cursor is in stage_cursor.cpp.
#include "framework/runtime/stage.h"

#include <algorithm>
#include <limits>

#include "framework/base/flags.h"
#include "framework/base/text.h"
#include "framework/display/graphic.h"
#include "framework/display/palette.h"
#include "framework/runtime/application.h"
#include "framework/runtime/cursor.h"
#include "framework/runtime/dirty_rects.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/window.h"

namespace {

// The limits apply to width and height separately: a resolution of 1024x768 gives a 640x480 stage,
// and one of 512x600 gives 512x480.
constexpr TPoint kLargestStage{640, 480};
constexpr size_t kWindowNameSize = 80;

constexpr int32_t kDefaultFadeSteps = 30;
constexpr uint32_t kFadeStepTime = 20;

int16_t FadeSteps(int32_t steps) {
  // The clamp has to come before the narrowing, which would turn 40000 into a negative count. As
  // it is, 40000 becomes 32767 and -5 becomes 0.
  return static_cast<int16_t>(std::clamp<int32_t>(steps, 0, std::numeric_limits<int16_t>::max()));
}

/// How far into the source a drawing starts that has lost pixels at its two ends.
int32_t SourceShift(int32_t lostInFront, int32_t lostInAll, bool flipped) {
  // A flipped drawing shows the end of its source first, so pixels lost in front are missing from
  // the source's end. With 10 lost in front and 30 in all, a plain drawing starts 10 pixels in and
  // a flipped one 20.
  return flipped ? lostInAll - lostInFront : lostInFront;
}

}  // namespace

TStage::TStage(std::string_view name, int32_t flags)
    : mCopyPalette(std::make_unique<TPalette>()),
      mFadeCopyPalette(std::make_unique<TPalette>()),
      mPalFader(std::make_unique<TPaletteFader>(this)) {
  TCommonBuffer::SetFlags(flags | k_Opaque);
  mBuffer->SetFlags(flags | k_Opaque);
  TCommonBuffer::SetClass(kTag);
  mBuffer->SetClass(kTag);
  TStage::SetWindowName(name);

  const TPoint wanted = TGraphic::GetResolution();
  mStageBounds = {0, 0, std::min(wanted.x, kLargestStage.x), std::min(wanted.y, kLargestStage.y)};
  // Outside full screen the back buffer is exactly the stage, with no offset. CentreOnScreen reads
  // the size from mStageBounds, so that must be settled first.
  mBounds = mStageBounds;
  if (TGraphic::GetFullScreen()) CentreOnScreen();

  SetTransparentColorSource(this);
}

TStage::~TStage() {
  // The constructor registered this object as the source, and the registration must not outlive
  // it.
  SetTransparentColorSource(nullptr);
  if (gStage == this) gStage = nullptr;
}

// Makes the back buffer as large as the display and puts the stage in its middle. On a 1024x768
// display a 640x480 stage gets the offset (192, 144). An odd remainder goes to the right or the
// bottom: a width of 801 leaves 80 pixels on the left and 81 on the right.
void TStage::CentreOnScreen() {
  TPoint screen = TGraphic::GetResolution();
  if (!TGraphic::GetFastGraphics()) {
    const TGraphMode mode = TApplication::GetGraphMode();
    screen = {mode.width, mode.height};
  }
  mBounds = {0, 0, screen.x, screen.y};
  mStageBounds.left = (screen.x - mStageBounds.width) / 2;
  mStageBounds.top = (screen.y - mStageBounds.height) / 2;
}

// The two actions that set a cursor answer false when their parameter is missing or of the wrong
// kind, while the fades fall back on the default number of steps. Names not handled here go on to
// TScriptable.
bool TStage::DoAction(const TSharedName& action, const TActionParam* param) {
  if (action.Is(kNameShowCursor)) {
    ShowCursor();
  } else if (action.Is(kNameHideCursor)) {
    HideCursor();
  } else if (action.Is(kNameSetCursor)) {
    auto* cursor = GetPointerParam<TCursor>(param);
    if (cursor == nullptr) return false;
    SetCursor(cursor);
  } else if (action.Is(kNameSetDefaultCursor)) {
    const auto name = GetTextParam(param);
    if (!name) return false;
    SetDefaultCursor(*name);
  } else if (action.Is(kNameRefresh)) {
    Idle();
  } else if (action.Is(kNameRefreshAll)) {
    // Marks the whole stage as stale, so that the pass below renders all of it. Plain "refresh"
    // redraws just what was invalid already.
    Invalidate({0, 0, GetWidth(), GetHeight()});
    Idle();
  } else if (action.Is(kNameFadeOut)) {
    FadeOut(GetLongParam(param).value_or(kDefaultFadeSteps));
  } else if (action.Is(kNameFadeIn)) {
    FadeIn(GetLongParam(param).value_or(kDefaultFadeSteps));
  } else {
    return TScriptable::DoAction(action, param);
  }
  return true;
}

void TStage::Show() {
  if (mWindow == nullptr) return;
  // Sizes and surfaces must be in place before the window appears.
  Create();
  mWindow->Show();
}

void TStage::Hide() {
  if (mWindow != nullptr) mWindow->Hide();
}

TWindow* TStage::GetWindow() const {
  Assert(mWindow != nullptr);
  return mWindow.get();
}

void TStage::DestroyWindow() { mWindow.reset(); }

void TStage::SetWindowName(std::string_view name) {
  mWindowName = name.empty() ? " " : CutToSize(name, kWindowNameSize);
}

void TStage::SetSize(int32_t width, int32_t height) {
  mStageBounds.width = width;
  mStageBounds.height = height;
}

void TStage::SetOffset(int32_t x, int32_t y) {
  mStageBounds.left = x;
  mStageBounds.top = y;
}

void TStage::SetBackSize(int32_t width, int32_t height) {
  mBounds.width = width;
  mBounds.height = height;
}

void TStage::SetLocation(int32_t x, int32_t y) {
  mBounds.left = x;
  mBounds.top = y;
}

TRect TStage::StageToWindow(TRect rect) const {
  rect.Offset(GetOffset());
  return rect;
}

TRect TStage::WindowToStage(TRect rect) const {
  // The inverse of StageToWindow: with an offset of (192, 144), window position (200, 150) is
  // stage position (8, 6).
  rect.Offset(-mStageBounds.left, -mStageBounds.top);
  return rect;
}

// The order matters. Rendering fills the on-screen list, the fader gets that list before it is
// used, and the copy then empties it. The cursor moves last, over a window that is already up to
// date.
void TStage::Idle() {
  RefreshOffscreen();
  mPalFader->Idle();
  mPalFader->RefreshStage(&mInvalidOnscreen, mStageBounds);
  RefreshOnscreen();
  FollowMouse();
}

void TStage::Invalidate(const TRect& rect) {
  // The area may come with negative sizes or reach past the stage. One that starts at -10 and is
  // 30 wide keeps the 20 pixels from 0 on, and one wholly outside is dropped.
  TRect area = rect;
  area.Normalize();
  area = area.Intersection({0, 0, GetWidth(), GetHeight()});
  if (!area.IsEmpty()) MergeAlignedRect(mInvalidOffscreen, area);
}

void TStage::RefreshOffscreen() {
  const TList<TScene*>* scenes = GetAllScenes();
  // Without a list of scenes the areas stay queued for a later pass.
  if (mInvalidOffscreen.IsEmpty() || scenes == nullptr) return;
  for (TScene* scene : *scenes) {
    if (scene->GetState(kPlaying)) RenderScene(scene);
  }
  mInvalidOffscreen.RemoveAll();
}

void TStage::RenderScene(TScene* scene) {
  // Rendering may load a medium, whose script may change the list or delete the scene.
  const TWatch alive(scene);
  // Each area is a copy, so it keeps its value whatever Render does to the list.
  for (const TRect area : mInvalidOffscreen) {
    scene->Render(*this, area, GetTransparentColor());
    if (!alive) return;
  }
}

void TStage::DrawFrom(TBuffer& src, TPoint at, const TDrawMode& mode) {
  DrawFrom(src, at, {0, 0, src.GetWidth(), src.GetHeight()}, mode);
}

// Clips the drawing to the stage, then moves the source area by what was cut off. A picture 100
// wide drawn at x = -10 keeps 90 columns: plain, they start at source column 10; flipped, at
// column 0, because the lost ones are at the far end.
void TStage::DrawFrom(TBuffer& src, TPoint at, const TRect& from, const TDrawMode& mode) {
  const TRect whole = StageToWindow({at.x, at.y, from.width, from.height});
  const TRect seen = whole.Intersection(mStageBounds);
  if (seen.IsEmpty()) return;

  TRect part{from.left, from.top, seen.width, seen.height};
  part.Offset(SourceShift(seen.left - whole.left, whole.width - seen.width, mode.flipX),
              SourceShift(seen.top - whole.top, whole.height - seen.height, mode.flipY));
  mBuffer->DrawFrom(src, seen.GetLocation(), part, mode);
  MergeRect(mInvalidOnscreen, whole);
}

void TStage::RefreshOnscreen() {
  if (mMasking) HoldBackMaskedAreas();
  if (mInvalidOnscreen.IsEmpty()) return;

  const TRect cursor = CursorRectAt(mOldCursorLoc);
  const auto touchesCursor = [&cursor](const TRect& area) { return area.Intersect(cursor); };
  // The cursor goes into the back buffer only if a queued area touches it. Picture and cursor then
  // reach the window in the same copy.
  const TRect saved = mInvalidOnscreen.FindNodeIf(touchesCursor) ? DrawCursorToOff() : TRect{};
  for (const TRect& area : mInvalidOnscreen) CopyToWindow(area);
  // Does nothing if no cursor was drawn above. Otherwise it must run before a scene draws here
  // again, or the saved pixels would overwrite the new picture.
  RemoveCursorFromOff(saved);

  if (mFading && mWindow != nullptr) mWindow->SetPalette(GetFadePalette());
  mInvalidOnscreen.RemoveAll();
}

void TStage::CopyToWindow(const TRect& area) {
  if (mWindow != nullptr) mWindow->DrawFrom(*this, area.GetLocation(), area, {});
}

// Splits each queued area along the mask's edges. With a mask at (100, 100) of 200x100, an area at
// (50, 100) of 100x50 leaves its left 50 columns queued, and its right 50 wait, aligned, in
// mTempInvalidOnscreen.
void TStage::HoldBackMaskedAreas() {
  for (const TRect area : mInvalidOnscreen) {
    if (!area.Intersect(mMask)) continue;
    mInvalidOnscreen.Remove(area);
    MergeAlignedRect(mTempInvalidOnscreen, area.Intersection(mMask));
    // These pieces lie outside the mask, so the test above passes over them if the loop meets
    // them.
    for (const TRect& outside : area.AndNot(mMask)) mInvalidOnscreen.AddTail(outside);
  }
}

void TStage::AddMask(const TRect& rect) {
  mMask = StageToWindow(rect);
  mMasking = true;
  // FollowMouse tests the mask only when the mouse has moved, so a cursor at rest inside the new
  // mask has to be dealt with here.
  if (mCursor != nullptr) ApplyMaskToCursor(mOldCursorLoc);
}

void TStage::RemoveMask() {
  for (TRect area; mTempInvalidOnscreen.RemoveHead(area);) mInvalidOnscreen.AddHead(area);
  mMasking = false;
  // Must follow the clearing of mMasking: the test then finds no contact, and raises the level
  // again if the mask had lowered it.
  ApplyMaskToCursor(mOldCursorLoc);
}

void TStage::FadeIn(int32_t steps) {
  if (GetState(kFaded)) mPalFader->FadeIn(FadeSteps(steps), kFadeStepTime);
}

void TStage::FadeOut(int32_t steps) {
  if (!GetState(kFaded)) mPalFader->FadeOut(FadeSteps(steps), kFadeStepTime);
}

void TStage::SetFaded(bool faded) {
  if (faded) {
    SetState(kFaded);
  } else {
    ClearState(kFaded);
  }
}

int32_t TStage::GetDisplayColors() const { return TApplication::GetGraphMode().colors; }
