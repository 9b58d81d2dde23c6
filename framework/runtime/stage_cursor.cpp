// The stage's software cursor: its level, its registry of pictures, and its drawing.
#include <algorithm>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/text.h"
#include "framework/runtime/application.h"
#include "framework/runtime/cursor.h"
#include "framework/runtime/dirty_rects.h"
#include "framework/runtime/event_handler.h"
#include "framework/runtime/graphic_medium.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"

namespace {

void WarnOfLevel(int32_t level) { TError::OutputWindow("Warning: cursor level is %d", level); }

}  // namespace

int32_t TStage::ShowCursor() {
  ++mCursorLevel;
  if (mCursor != nullptr) {
    RefreshLocalCursors();
    // Measured only now, because the scene asked above may have chosen a picture of another size
    // or hot spot.
    const TRect area = CursorRectAt(mOldCursorLoc);
    // The cursor's area is in window coordinates, but Invalidate expects stage coordinates and
    // clips to the stage.
    Invalidate(WindowToStage(area));
    // Rendering alone would not show it where no scene draws, such as around a centred stage.
    if (!area.IsEmpty()) MergeRect(mInvalidOnscreen, area);
    ZRGraphic::RunScriptUnderCursor(kNameMouseEnter);
  }
  if (mCursorLevel > 1) WarnOfLevel(mCursorLevel);
  return mCursorLevel;
}

// Only the step from 1 to 0 takes the cursor off the window. The script and the erasing come
// before the decrement, since EraseCursor does nothing once the level is below 1.
int32_t TStage::HideCursor() {
  if (mCursorLevel == 1) {
    ZRGraphic::RunScriptUnderCursor(kNameMouseLeave);
    EraseCursor();
  }
  --mCursorLevel;
  if (mCursorLevel < 0) WarnOfLevel(mCursorLevel);
  return mCursorLevel;
}

// Goes one level at a time, so that each step has the drawing and scripts of a single ShowCursor
// or HideCursor.
void TStage::SetCursorLevel(int32_t level) {
  while (mCursorLevel < level) ShowCursor();
  while (mCursorLevel > level) HideCursor();
}

void TStage::SetCursor(TCursor* cursor) {
  if (cursor == nullptr) return;
  // The buffer comes first: its allocation may fail, or run scripts that use the old cursor.
  auto buffer = std::make_unique<TCommonBuffer>();
  buffer->CreateSurface(cursor->GetWidth(), cursor->GetHeight());

  // Must run while mCursor is still the old picture, whose size and hot spot tell which area to
  // restore.
  EraseCursor();
  mCursor = cursor;
  mCursorBuffer = std::move(buffer);
  DrawCursor();
}

TPoint TStage::GetCursorPos() const {
  return WindowToStage({mOldCursorLoc.x, mOldCursorLoc.y}).GetLocation();
}

TStage::RegisterResult TStage::RegisterCursor(std::string_view name,
                                              std::unique_ptr<TCursor>&& cursor) {
  // The name is checked first, so a name in use answers kCursorNameTaken even when the picture is
  // null.
  if (GetRegisteredCursor(name) != nullptr) return kCursorNameTaken;
  auto entry = cursor != nullptr ? TryMake<CursorRegistryEntry>() : nullptr;
  if (entry == nullptr) return kCursorRefused;

  entry->name = CutToSize(name, kNameLength);
  // The caller's pointer is emptied only here. After either refusal above, the caller still owns
  // the picture.
  entry->cursor = std::move(cursor);
  mCursorRegistryList.AddHead(std::move(entry));
  return kCursorRegistered;
}

TCursor* TStage::GetRegisteredCursor(std::string_view name) const {
  for (const auto& entry : mCursorRegistryList) {
    // The name sought is cut just as the stored one was, so an over-long name still finds its
    // entry. Names that differ only beyond kNameLength count as the same.
    if (StringCompare(entry->name, CutToSize(name, kNameLength))) return entry->cursor.get();
  }
  return nullptr;
}

void TStage::SetDefaultCursor(std::string_view name) {
  const std::string_view kept = CutToSize(name, kNameLength);
  if (StringCompare(kept, mLogicalCursorName)) return;
  mLogicalCursorName = kept;

  // Over no medium, the name waits for the next scene that chooses a cursor.
  const ZRGraphic* medium = ZRGraphic::FindMediumAtCursor();
  if (medium == nullptr || mLogicalCursorName.empty()) return;
  if (GetFlag(TScene::k_IgnoreLocalCursors) || medium->GetCursor().empty()) {
    // An unregistered name gives null, which SetCursor ignores, so the present picture stays.
    SetCursor(GetRegisteredCursor(mLogicalCursorName));
  }
}

void TStage::RefreshLocalCursors() {
  const TList<TScene*>* scenes = GetAllScenes();
  if (scenes == nullptr) return;
  // Scenes are rendered in list order, each over the ones before it, so the last in the list is in
  // front and is asked first.
  for (TScene* scene : scenes->Reversed()) {
    if (scene->RefreshLocalCursors()) return;
  }
}

void TStage::FollowMouse() {
  if (gEventHandler == nullptr) return;
  const TPoint position = gEventHandler->GetCursorPos();
  if (position == mOldCursorLoc) return;
  // The mask test comes before the move, while mOldCursorLoc is still the old place: on entering
  // the mask, HideCursor must erase the cursor from where it was last drawn.
  ApplyMaskToCursor(position);
  MoveCursor(position);
}

void TStage::MoveCursor(TPoint position) {
  EraseDrawCursor(mOldCursorLoc, position);
  // Recorded even when the cursor is hidden and nothing was drawn, so that it appears in the right
  // place when shown again.
  mOldCursorLoc = position;
}

/// Lowers the level by one for as long as the cursor touches the mask.
void TStage::ApplyMaskToCursor(TPoint position) {
  const bool touching = mMasking && CursorRectAt(position).Intersect(mMask);
  // The flag changes before the level does, and an unchanged answer ends here. Entering the mask
  // thus costs one level however often the mouse moves inside it, and leaving gives that one back.
  if (std::exchange(mCursorMasked, touching) == touching) return;
  if (touching) {
    HideCursor();
  } else {
    ShowCursor();
  }
}

void TStage::DrawCursor() {
  TRect area = ClipToBackBuffer(CursorRectAt(mOldCursorLoc));
  if (!IsCursorDrawable() || area.IsEmpty()) return;
  area.width = AlignWidth(area.width);
  CopyToWindowWithCursor(KeepInBackBuffer(area));
}

// The back buffer holds the picture without the cursor, so copying this area as it is wipes the
// cursor off the window.
void TStage::EraseCursor() {
  const TRect area = ClipToBackBuffer(CursorRectAt(mOldCursorLoc));
  if (IsCursorDrawable() && !area.IsEmpty()) CopyToWindow(area);
}

void TStage::EraseDrawCursor(TPoint oldPos, TPoint newPos) {
  // One rectangle around both places. A 32x32 cursor with its hot spot at its corner, moving from
  // (10, 10) to (300, 200), makes it 322x222 before alignment.
  const TRect both =
      ClipToBackBuffer(CursorRectAt(oldPos)).Union(ClipToBackBuffer(CursorRectAt(newPos)));
  if (!IsCursorDrawable() || both.IsEmpty()) return;

  // One copy takes the old cursor away and shows the new one, so nothing flickers.
  const TRect saved = DrawCursorToOffAt(newPos);
  CopyToWindow(KeepInBackBuffer(AlignRect(both)));
  RemoveCursorFromOff(saved);
}

void TStage::CopyToWindowWithCursor(const TRect& area) {
  const TRect saved = DrawCursorToOff();
  CopyToWindow(area);
  RemoveCursorFromOff(saved);
}

TRect TStage::DrawCursorToOff() { return DrawCursorToOffAt(mOldCursorLoc); }

// Saves the pixels under the visible part of the cursor, then draws that part over them. With the
// hot spot at (8, 8) and the mouse at (5, 5), the picture starts at -3, so its first 3 columns and
// rows are skipped.
TRect TStage::DrawCursorToOffAt(TPoint position) {
  const TRect whole = CursorRectAt(position);
  const TRect seen = ClipToBackBuffer(whole);
  if (!IsCursorDrawable() || seen.IsEmpty()) return {};

  mCursorBuffer->DrawFrom(*this, {0, 0}, seen, {});
  mCursorSaved = true;
  // Goes straight to mBuffer, because the stage's own DrawFrom would add the stage offset a second
  // time and queue the area for the window.
  mBuffer->DrawFrom(*mCursor, seen.GetLocation(),
                    {seen.left - whole.left, seen.top - whole.top, seen.width, seen.height},
                    {.transparent = true, .key = GetTransparentColor()});
  return seen;
}

void TStage::RemoveCursorFromOff(const TRect& saved) {
  // The flag tells whether a cursor was drawn at all. If not, mCursorBuffer has nothing to put
  // back and the empty area is ignored.
  if (!std::exchange(mCursorSaved, false)) return;
  mBuffer->DrawFrom(*mCursorBuffer, saved.GetLocation(), {0, 0, saved.width, saved.height}, {});
}

bool TStage::IsCursorDrawable() const { return mCursor != nullptr && mCursorLevel >= 1; }

/// Empty without a cursor picture.
TRect TStage::CursorRectAt(TPoint position) const {
  if (mCursor == nullptr) return {};
  const TPoint hotSpot = mCursor->GetHotSpot();
  return {position.x - hotSpot.x, position.y - hotSpot.y, mCursor->GetWidth(),
          mCursor->GetHeight()};
}

TRect TStage::ClipToBackBuffer(const TRect& area) const {
  return area.Intersection({0, 0, mBounds.width, mBounds.height});
}

/// Moves an area that alignment has widened past the right edge back inside.
TRect TStage::KeepInBackBuffer(TRect area) const {
  // If a cursor 10 wide at x = 630 were widened to 12 in a back buffer of 640, it would end at
  // 642, so its left edge moves to 628.
  area.left = std::min(area.left, mBounds.width - area.width);
  return area;
}
