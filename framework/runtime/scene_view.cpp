// Where a scene meets the user and the screen: events, hit tests, cursors and drawing.
#include "framework/runtime/event.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"

constinit TWatch<ZRGraphic> TScene::sLastHitMedium;

bool TScene::Notify(const TEvent& event) {
  switch (event.GetType()) {
    case kE_MouseDown:
    case kE_MouseUp:
    case kE_MouseMove:
      return HandleMouse(event);
    case kE_KeyDown:
    case kE_KeyUp:
    case kE_KeyChar:
      return HandleKey(event);
    default:
      return false;
  }
}

bool TScene::HandleMouse(const TEvent& event) {
  if (gStage->GetCursorLevel() < 1) return false;
  const TPoint point = event.GetPoint();
  const bool isMove = event.GetType() == kE_MouseMove;
  const TWatch self(this);
  // The hit test is confined to the scene's bounds, so a part of a medium that hangs over the edge
  // cannot be clicked. The result is watched because the scripts run below may delete it.
  const TWatch hit(mBounds.Encloses(point) ? GetTopMediumAtPoint(StagePointToScenePoint(point))
                                           : nullptr);

  // The other media hear of the event first, from front to back. The medium that was hit gets it
  // last and once, whether or not it is in this list.
  for (TMedium* medium : mNotifyMedia.Reversed()) {
    if (medium != hit.Get()) medium->Notify(event, hit.Get());
  }
  if (hit) hit->Notify(event, hit.Get());
  // ChooseCursor reads the scene's flags, so the scene must have survived the scripts too.
  if (isMove && self && hit) ChooseCursor(hit.Get());
  // A click that deletes what it hits must not fall through to the scene behind.
  return hit || hit.IsLost();
}

bool TScene::HandleKey(const TEvent& event) {
  for (TMedium* medium : mNotifyMedia.Reversed()) medium->Notify(event, nullptr);
  // A key is never consumed, even when a medium has acted on it.
  return false;
}

std::unique_ptr<TList<ZRGraphic*>> TScene::GetMediaAtPoint(TPoint point) {
  // The result list allocates as it grows, and memory relief could otherwise delete the media
  // during the walk.
  const Pin pin(this);
  auto media = std::make_unique<TList<ZRGraphic*>>();
  for (ZRGraphic* medium : mVisibleMedia) {
    if (medium->CheckHit(point, gStage->GetTransparentColor())) media->AddTail(medium);
  }
  return media;
}

ZRGraphic* TScene::GetTopMediumAtPoint(TPoint point) const {
  for (ZRGraphic* medium : mVisibleMedia.Reversed()) {
    if (medium->CheckHit(point, gStage->GetTransparentColor())) return medium;
  }
  return nullptr;
}

bool TScene::RefreshLocalCursors() {
  if (gStage == nullptr) return false;
  ZRGraphic* top = GetTopMediumAtPoint(StagePointToScenePoint(gStage->GetCursorPos()));
  if (top != nullptr) ChooseCursor(top);
  return top != nullptr;
}

void TScene::ChooseCursor(ZRGraphic* medium) const {
  // Moves within one medium do not set the cursor again. Once the last medium is deleted its watch
  // gives null, so a new medium at the same address still counts as a change.
  if (medium == sLastHitMedium.Get()) return;
  sLastHitMedium = medium;
  const bool useDefault = GetFlag(k_IgnoreLocalCursors) || medium->GetCursor().empty();
  const std::string& name = useDefault ? gStage->GetDefaultCursor() : medium->GetCursor();
  // Without a name, or with one that is not registered, the present cursor stays.
  if (name.empty()) return;
  if (TCursor* cursor = gStage->GetRegisteredCursor(name)) gStage->SetCursor(cursor);
}

void TScene::Render(TBuffer& target, const TRect& clip, TColor transparent) {
  // A "load" script may invalidate, and so change the stage's own copy of the rectangle.
  const TRect limit = clip.Intersection(mBounds);
  for (const TWatch<ZRGraphic> medium : mVisibleMedia) {
    const TRect bounds = medium->GetBounds();
    // GetBounds may have run a "load" script that deleted the medium.
    if (!medium) continue;
    const TRect place = SceneRectToStageRect(bounds);
    const TRect part = place.Intersection(limit);
    if (part.IsEmpty()) continue;
    // The part to draw, counted from the medium's own corner. In a scene at (100, 50), a medium at
    // (-20, 10) of 60 by 40 is placed at (80, 60). The scene's left edge cuts off 20 columns, so
    // the source is (20, 0) of 40 by 40.
    const TRect source{part.left - place.left, part.top - place.top, part.width, part.height};
    medium->Render(target, part.GetLocation(), source, transparent);
  }
}

void TScene::Invalidate(const TRect& rect) {
  if (gStage != nullptr) gStage->Invalidate(SceneRectToStageRect(rect));
}

void TScene::InvalidateAll() const {
  // The scene's bounds are in stage coordinates already and must not be shifted again.
  if (gStage != nullptr) gStage->Invalidate(mBounds);
}

TRect TScene::StageRectToSceneRect(TRect rect) const {
  rect.Offset(-mBounds.left, -mBounds.top);
  return rect;
}

TRect TScene::SceneRectToStageRect(TRect rect) const {
  rect.Offset(mBounds.GetLocation());
  return rect;
}

TPoint TScene::StagePointToScenePoint(TPoint point) const {
  // The point travels as the corner of a rectangle, so that points and rectangles share one
  // conversion. In a scene at (100, 50), the stage point (130, 70) becomes (30, 20).
  return StageRectToSceneRect({point.x, point.y}).GetLocation();
}

TPoint TScene::ScenePointToStagePoint(TPoint point) const {
  return SceneRectToStageRect({point.x, point.y}).GetLocation();
}
