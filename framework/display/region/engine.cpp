// Making, recording and freeing regions, and the platform's region.

#include "framework/display/region/engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/base/exception.h"
#include "framework/display/region/axis.h"
#include "platform/graphics/region.h"

namespace {

constexpr wResult kNoHandle = 1;

/// The header that puts the points' bounding box at the origin, unscaled. There must be a point.
wRGNHEADER HeaderAround(std::span<const tagwpoint> points) {
  wRGNHEADER header;
  for (const wAxis& axis : kAxes) {
    const auto [least, most] = std::ranges::minmax(points, {}, axis.coordinate);
    header.*axis.offset = least.*axis.coordinate;
    // Both end points count: x from 10 to 19 gives an offset of 10 and a width of 10.
    header.*axis.extent = Low16(most.*axis.coordinate - least.*axis.coordinate + 1);
    header.*axis.numer = header.*axis.denom = 1;
  }
  return header;
}

platform::Point ToDevice(tagwpoint point, const wRGNHEADER& header) {
  for (const wAxis& axis : kAxes) {
    int16_t& value = point.*axis.coordinate;
    // Scales first and then moves, so the offset itself is never scaled: 6 at 3/2 with an offset
    // of 10 becomes 19.
    value = Low16(Scale(value, header.*axis.numer, header.*axis.denom) + header.*axis.offset);
  }
  return {point.x, point.y};
}

}  // namespace

wRGN::Ptr wRGN::NewThis(wRGNHELPER& package) {
  Assert(package.IsReady());
  tagwmemthing record;
  if (package.mAllocator.AllocFn(sizeof(wRGN), &record) != kRgnDone) return nullptr;
  // The region lives in memory from the package's allocator, so it must end through Free and not
  // through delete. The allocation record is stored inside it for that purpose.
  Ptr region(new (record.Ptr) wRGN(package));
  package.mAllocator.ShallowCopyFn(&region->rgnStore, &record);
  return region;
}

wRGN::Ptr wRGN::InitRect(wRGNHELPER& package, tagwpoint corner1, tagwpoint corner2) {
  // The corners may come in any order: (9,2) and (3,8) give the outline (3,2), (9,2), (9,8),
  // (3,8).
  const auto [left, right] = std::minmax(corner1.x, corner2.x);
  const auto [top, bottom] = std::minmax(corner1.y, corner2.y);
  const std::array<tagwpoint, 4> corners{
      {{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  return InitPoly(package, corners);
}

wRGN::Ptr wRGN::InitPoly(wRGNHELPER& package, std::span<const tagwpoint> points) {
  // A count that 16 bits cannot hold is refused like any other beyond the scratch.
  const int16_t count = Low16(std::min<int64_t>(std::ssize(points), package.GetMaxPoints()));
  return InitPolys(package, points, {&count, 1});
}

wRGN::Ptr wRGN::InitPolys(wRGNHELPER& package, std::span<const tagwpoint> points,
                          std::span<const int16_t> counts) {
  Ptr region = NewThis(package);
  // The points travel through the package's shared scratch, the same one that recording uses. Null
  // stands for lack of memory and for outlines the scratch cannot take alike.
  const bool made = region != nullptr && package.CopyPolysToHelper(points, counts) == kRgnDone &&
                    region->MakeRgnFromHelper() == kRgnDone;
  return made ? std::move(region) : nullptr;
}

wResult wRGN::Free() {
  // Clear asserts that the region is closed, so recording has to stop first.
  StopRecording();
  const wResult result = Clear();
  // The record and the callback are copied out because the destructor ends the object that holds
  // them, and the memory goes back only after that.
  tagwmemthing record = rgnStore;
  const auto free = pPackage->mAllocator.FreeFn;
  this->~wRGN();
  free(&record);
  return result;
}

wResult wRGN::Clear() {
  Assert(!bOpened);
  // Lets go of the elements but keeps the header. Elements shared with a shallow copy stay alive
  // until the copy lets go too.
  return ReleaseAll(mContents.counts, mContents.points);
}

void wRGN::Zero() {
  StopRecording();
  // Resets the header as well, and unlike Clear works on an open region and reports no error from
  // freeing.
  mContents = {};
}

void wRGN::StopRecording() {
  // Only the recorder may empty the scratch; otherwise closing one region would wipe the outline
  // of another. The flag below is cleared in either case, since the recording may already have
  // been taken over.
  if (IsRecording()) pPackage->EmptyScratch();
  bOpened = false;
}

wResult wRGN::Open() {
  // The scratch belongs to the package, so there can be one recorder for all of its regions.
  if (bOpened || pPackage->pRecorder != nullptr) return kRgnRefused;
  pPackage->EmptyScratch();
  pPackage->pRecorder = this;
  bOpened = true;
  return kRgnDone;
}

wResult wRGN::AddPoint(tagwpoint point) {
  const std::span<tagwpoint> scratch = pPackage->pMessOPoints.Elements();
  // The counter is the index of the next free place, so at the size of the scratch it is full.
  if (!IsRecording() || pPackage->nInCounter == scratch.size()) return kRgnRefused;
  scratch[pPackage->nInCounter++] = point;
  return kRgnDone;
}

wResult wRGN::AddPolygon() {
  // The last entry is kept for Close.
  if (!IsRecording() || pPackage->nInCounter == 0 || pPackage->nPolygon == kMaxPolygons - 1) {
    return kRgnRefused;
  }
  pPackage->EndPolygon();
  return kRgnDone;
}

wResult wRGN::Close() {
  if (!IsRecording()) return kRgnRefused;
  pPackage->EndPolygon();
  const wResult result = MakeRgnFromHelper();
  // Still recording means that the build failed. Taking back the polygon just ended leaves the
  // outline as it was, so Close can be tried again.
  if (IsRecording()) --pPackage->nPolygon;
  return result;
}

wResult wRGN::MakeRgnFromHelper() {
  // No points make an empty region, not an error. This must be settled first, because HeaderAround
  // needs a point.
  if (pPackage->Points().empty()) {
    pPackage->EmptyScratch();
    Zero();
    return kRgnDone;
  }
  const wRGNHEADER header = HeaderAround(pPackage->Points());
  if (const wResult error = MakeRgnFromFileAndHelper(header, kIOText)) return error;
  for (tagwpoint& point : mContents.points.Elements()) {
    // Points are stored relative to the bounding box, and ToDevice adds the offset back: (10,20)
    // and (19,29) are kept as (0,0) and (9,9).
    point = {Low16(point.x - header.nXOffset), Low16(point.y - header.nYOffset)};
  }
  return kRgnDone;
}

wResult wRGN::MakeRgnFromFileAndHelper(const wRGNHEADER& header, int16_t ioMode) {
  // Built in a local, so that a failed allocation leaves the old contents, the scratch and the
  // open state alone, which Close relies on. The points are stored as they stand, and must already
  // suit the header or be shifted by the caller.
  Contents made{.header = header, .bPointsAreValid = true, .bIOMode = ioMode};
  if (const wResult error = AllocRgn(made, pPackage->Counts(), pPackage->Points())) return error;
  mContents = made;
  pPackage->EmptyScratch();
  bOpened = false;
  return kRgnDone;
}

wResult wRGN::AllocRgn(Contents& contents, size_t polygons, size_t points) const {
  Assert(pPackage->IsReady());
  if (const wResult error = contents.counts.Allocate(pPackage->mAllocator, polygons)) return error;
  // If this one fails, the counts already allocated stay in `contents` and are freed along with
  // it.
  return contents.points.Allocate(pPackage->mAllocator, points);
}

wResult wRGN::AllocRgn(Contents& contents, std::span<const int16_t> counts,
                       std::span<const tagwpoint> points) const {
  if (const wResult error = AllocRgn(contents, counts.size(), points.size())) return error;
  std::ranges::copy(counts, contents.counts.Elements().begin());
  std::ranges::copy(points, contents.points.Elements().begin());
  return kRgnDone;
}

wResult wRGN::GetHandle(platform::RegionHandle& out) const {
  std::vector<platform::Point> points;
  points.reserve(GetPoints().size());
  for (const tagwpoint point : GetPoints()) points.push_back(ToDevice(point, GetHeader()));
  const std::vector<int32_t> counts(GetCounts().begin(), GetCounts().end());
  // `out` is overwritten even on failure, so it must not hold a handle that still has to be freed.
  out = platform::CreatePolyPolygonRgn(
      points, counts, GetHeader().bFillWinding != 0 ? platform::WINDING : platform::ALTERNATE);
  return out ? kRgnDone : kNoHandle;
}

wResult wRGN::FreeHandle(platform::RegionHandle handle) {
  platform::DeleteObject(handle);
  return kRgnDone;
}
