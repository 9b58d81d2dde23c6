// What is done with finished regions: moving, stretching, comparing, copying and merging.

#include <algorithm>
#include <limits>

#include "framework/base/exception.h"
#include "framework/display/region/axis.h"
#include "framework/display/region/engine.h"

namespace {

/// Scales from the extent of the stored points, whatever they were stretched to before.
void Stretch(wRGNHEADER& header, const wAxis& axis, int16_t extent) {
  int16_t& numer = header.*axis.numer;
  int16_t& denom = header.*axis.denom;
  // The stored points span extent * denom / numer, which is denom itself when numer equals the
  // extent, as it does after an earlier stretch. A loaded header may differ: width 50 at scale 1/2
  // gives Scale(50, 2, 1) = 100 as the new denom. In a default header both are 0, and the division
  // is skipped.
  if (numer != header.*axis.extent) denom = Low16(Scale(header.*axis.extent, denom, numer));
  // Comes second, since denom is derived from the old extent and numer. A stretch to 0 leaves
  // denom alone, so a later stretch can still restore the shape.
  header.*axis.extent = numer = extent;
}

/// A point stored under the header `from`, in the stored units of the header `to`.
tagwpoint Rebase(tagwpoint point, const wRGNHEADER& from, const wRGNHEADER& to) {
  for (const wAxis& axis : kAxes) {
    int16_t& value = point.*axis.coordinate;
    value = Low16(Scale(value, from.*axis.numer, from.*axis.denom) +
                  Scale(from.*axis.offset - to.*axis.offset, to.*axis.denom, to.*axis.numer) + 1);
  }
  return point;
}

}  // namespace

wResult wRGN::Offset(tagwpoint delta) {
  Assert(!bOpened);
  return AddOffset(delta);
}

wResult wRGN::AddOffset(tagwpoint delta) {
  // Only the header moves. The points stay as stored, so blocks shared with a shallow copy are not
  // touched.
  for (const wAxis& axis : kAxes) {
    int16_t& offset = mContents.header.*axis.offset;
    offset = Low16(offset + delta.*axis.coordinate);
  }
  return kRgnDone;
}

wResult wRGN::MapRect(tagwpoint corner1, tagwpoint corner2) {
  Assert(!bOpened);
  for (const wAxis& axis : kAxes) {
    mContents.header.*axis.offset = corner1.*axis.coordinate;
    Stretch(mContents.header, axis, Low16(corner2.*axis.coordinate - corner1.*axis.coordinate));
  }
  return kRgnDone;
}

wResult wRGN::Inset(int16_t width, int16_t height) {
  Assert(!bOpened);
  const tagwpoint size{width, height};
  wRGNHEADER& header = mContents.header;
  for (const wAxis& axis : kAxes) {
    // Taken before Stretch overwrites the old extent. Width 100 at offset 10, inset to 60, grows
    // by -40, so the offset becomes 30 and the centre stays at 60.
    const int32_t growth = size.*axis.coordinate - header.*axis.extent;
    header.*axis.offset = Low16(header.*axis.offset - growth / 2);
    Stretch(header, axis, size.*axis.coordinate);
  }
  return kRgnDone;
}

wResult wRGN::GetBoundRect(tagwpoint& topLeft, tagwpoint& bottomRight) const {
  Assert(!bOpened);
  const wRGNHEADER& header = GetHeader();
  topLeft = {header.nXOffset, header.nYOffset};
  bottomRight = {Low16(topLeft.x + header.nWidth - 1), Low16(topLeft.y + header.nHeight - 1)};
  return kRgnDone;
}

wResult wRGN::TestEmpty() const {
  if (bOpened) return kRgnRefused;
  return GetPoints().empty() ? 1 : 0;
}

wResult wRGN::TestIdentityEquivalence(const wRGN& other) const {
  // The header and the I/O mode count too, so a shallow copy that is then moved is no longer
  // identical.
  return mContents == other.mContents && bOpened == other.bOpened ? 0 : 1;
}

wResult wRGN::TestContentEquivalence(const wRGN& other) const {
  Assert(!bOpened && !other.bOpened);
  const bool equal = GetHeader() == other.GetHeader() &&
                     mContents.bPointsAreValid == other.mContents.bPointsAreValid &&
                     std::ranges::equal(GetCounts(), other.GetCounts()) &&
                     std::ranges::equal(GetPoints(), other.GetPoints());
  return equal ? 0 : 1;
}

wResult wRGN::DeepCopy(const wRGN& source) {
  Assert(!bOpened);
  Contents copy = source.mContents;
  // The new blocks go into the local copy, which already has the source's header, flag and I/O
  // mode. A failed allocation thus leaves this region as it was.
  if (const wResult error = AllocRgn(copy, source.GetCounts(), source.GetPoints())) return error;
  mContents = copy;
  return kRgnDone;
}

wResult wRGN::ShallowCopy(const wRGN& source) {
  Assert(!bOpened && !source.bOpened);
  mContents = source.mContents;
  return kRgnDone;
}

wResult wRGN::PolySetMerge(wRGN& other) {
  Assert(!bOpened && !other.bOpened && pPackage == other.pPackage);
  const size_t polygons = GetCounts().size() + other.GetCounts().size();
  const size_t points = GetPoints().size() + other.GetPoints().size();
  // Tested before anything changes. 20 polygons and 13 more make 33, which is over the limit of
  // 32.
  if (&other == this || polygons > kMaxPolygons || points > std::numeric_limits<int16_t>::max()) {
    return kRgnRefused;
  }
  if (other.GetCounts().empty()) return kRgnDone;

  Contents merged = mContents;
  // With no polygons here there are no points whose scale must be kept, so the other's header and
  // blocks are taken as they are, without an allocation. The fill rules and the I/O mode remain
  // this region's own.
  if (GetCounts().empty()) {
    merged = other.mContents;
    merged.header.bInverted = GetHeader().bInverted;
    merged.header.bFillWinding = GetHeader().bFillWinding;
    merged.bIOMode = GetIOMode();
  } else {
    if (const wResult error = AllocRgn(merged, polygons, points)) return error;
    const auto moreCounts = std::ranges::copy(GetCounts(), merged.counts.Elements().begin()).out;
    std::ranges::copy(other.GetCounts(), moreCounts);
    const auto morePoints = std::ranges::copy(GetPoints(), merged.points.Elements().begin()).out;
    std::ranges::transform(other.GetPoints(), morePoints, [&](tagwpoint point) {
      return Rebase(point, other.GetHeader(), GetHeader());
    });
  }
  mContents = merged;
  // Comes last, since the other's points and header are read until the merge is complete.
  other.Zero();
  return kRgnDone;
}
