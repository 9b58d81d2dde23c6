/*
 * Answers whether a point lies in a named area that was read from a file. Load fills mHotspot from
 * the file or shares the areas of a loaded group member, and CheckHit looks points up there under
 * this object's mName. Until a load succeeds, no point hits.
 */
#include "framework/media/hotspot.h"

#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/text.h"
#include "framework/media/load_and_dispose.h"
#include "framework/runtime/scene.h"

namespace {

std::shared_ptr<THotspot> ReadAreas(const std::string& file, TFileMode mode) {
  std::shared_ptr<THotspot> areas = TryMake<TRectHotspot>();
  // Failed memory returns null silently; a failed read adds a debug line.
  if (areas == nullptr || areas->LoadData(file, mode)) return areas;
  TError::OutputWindow("'%s' ZRHotspot: Could not load hotspot ", file.c_str());
  return nullptr;
}

}  // namespace

ZRHotspot::ZRHotspot(std::string_view file, std::string_view areaName, int32_t flags, TScene* owner,
                     int32_t x, int32_t y, int32_t tag)
    : ZRGraphic(file, flags, owner, tag), mName(CutToSize(areaName, kNameLength)) {
  ZRGraphic::Move(x, y);
}

ZRHotspot::ZRHotspot(ZRHotspot& model, std::string_view areaName, int32_t flags, TScene* owner,
                     int32_t x, int32_t y, int32_t tag)
    : ZRHotspot(model.GetFilename(), areaName, flags, owner, x, y, tag) {
  // Members of a group can share one set of areas and still differ in name, since the name is
  // passed with each lookup.
  model.RegisterDependent(this);
}

void ZRHotspot::Load() {
  if (GetState(kLoaded)) return;
  const TScene::Pin pin(GetOwner());
  const TWatch self(this);
  // A copy, because this object may be deleted while the file is being read.
  const std::string file = GetFilename();

  const auto* member = dynamic_cast<const ZRHotspot*>(DependentLoaded());
  auto areas = member != nullptr ? member->mHotspot : ReadAreas(file, GetFileMode());
  if (!self || areas == nullptr) return;
  mHotspot = std::move(areas);
  SetState(kLoaded);
  DoScript(kNameLoad);
}

void ZRHotspot::Unload() {
  if (!StartUnload(*this)) return;
  mHotspot.reset();
  DoScript(kNameUnload);
}

void ZRHotspot::Show() {
  if (PrepareToShow(*this)) ZRGraphic::Show();
}

void ZRHotspot::Hide() {
  if (GetState(kVisible)) HideAndDispose(*this);
}

void ZRHotspot::Kill() {
  if (!GetState(kVisible)) return;
  const TWatch self(this);
  // Cleared first, so that the hotspot is already hidden when the medium under the cursor is
  // determined.
  ClearState(kVisible);
  SetMediumUnderCursor();
  if (self) DoScript(kNameKill);
}

bool ZRHotspot::CheckHit(TPoint point, TColor /*transparent*/) {
  if (mHotspot == nullptr) return false;
  // The clip and the areas use the hotspot's own coordinates: with its corner at (100, 50), the
  // point (130, 70) becomes (30, 20).
  const TPoint own{point.x - mBounds.left, point.y - mBounds.top};
  if (mClipping && !mClipRect.Encloses(own)) return false;
  return mHotspot->CheckHit(own, mName);
}
