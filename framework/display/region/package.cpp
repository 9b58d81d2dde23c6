/*
 * Allocates the span pools and the scratch through the caller's callbacks, and keeps gathered
 * points as one flat array with a count for each polygon. InitPackage stores the callbacks first,
 * because the pools are allocated through them, and sets bReady only after the last step has
 * succeeded. nInCounter and nPolygon mark how much of the scratch is in use. Refilling or emptying
 * it also clears pRecorder, so a region that was recording loses its turn.
 */
#include "framework/display/region/package.h"

#include <algorithm>
#include <numeric>

#include "framework/base/exception.h"

namespace {

constexpr int16_t kCountLimit = 2048;

int32_t Total(std::span<const int16_t> counts) {
  return std::accumulate(counts.begin(), counts.end(), 0);
}

template <typename Span>
wResult MakeRing(wBlock<Span>& pool, const wAllocator& allocator, int16_t count) {
  if (const wResult error = pool.Allocate(allocator, count)) return error;
  const std::span<Span> spans = pool.Elements();
  for (int32_t i = 0; i < count; ++i) {
    // In a ring of 3, span 0 has 1 as its next and 2 as its previous. Adding count keeps the
    // remainder from going negative, and a single span links to itself.
    spans[i] = {&spans[(i + 1) % count], &spans[(i + count - 1) % count]};
  }
  return kRgnDone;
}

}  // namespace

wResult wRGNHELPER::InitPackage(const wAllocator& allocator, int16_t buckets, int16_t ySpans,
                                int16_t xSpans, int16_t points) {
  bReady = false;
  SetAlloc(allocator.AllocFn);
  SetFree(allocator.FreeFn);
  SetShallowCopy(allocator.ShallowCopyFn);
  if (const wResult error = MakeBuckets(buckets)) return error;
  if (const wResult error = MakeYSpans(ySpans)) return error;
  if (const wResult error = MakeXSpans(xSpans)) return error;
  if (const wResult error = MakePoints(points)) return error;
  bReady = true;
  return kRgnDone;
}

wResult wRGNHELPER::FreePackage() {
  bReady = false;
  EmptyScratch();
  return ReleaseAll(pMessOPoints, pFreeXList, pFreeYList, pYBuckets);
}

wResult wRGNHELPER::SetAlloc(decltype(wAllocator::AllocFn) function) {
  Assert(function != nullptr);
  mAllocator.AllocFn = function;
  return kRgnDone;
}

wResult wRGNHELPER::SetFree(decltype(wAllocator::FreeFn) function) {
  Assert(function != nullptr);
  mAllocator.FreeFn = function;
  return kRgnDone;
}

wResult wRGNHELPER::SetShallowCopy(decltype(wAllocator::ShallowCopyFn) function) {
  Assert(function != nullptr);
  mAllocator.ShallowCopyFn = function;
  return kRgnDone;
}

wResult wRGNHELPER::MakeBuckets(int16_t count) {
  Assert(count > 0 && count < kCountLimit);
  return pYBuckets.Allocate(mAllocator, count);
}

wResult wRGNHELPER::MakeYSpans(int16_t count) {
  Assert(count > 0);
  return pFreeYList.Elements().empty() ? MakeRing(pFreeYList, mAllocator, count)
                                       : MoreYSpans(count);
}

wResult wRGNHELPER::MakeXSpans(int16_t count) {
  Assert(count > 0);
  return pFreeXList.Elements().empty() ? MakeRing(pFreeXList, mAllocator, count)
                                       : MoreXSpans(count);
}

wResult wRGNHELPER::MakePoints(int16_t count) {
  Assert(count > 0 && count < kCountLimit);
  // The counters must not outlast the old buffer, since the new one may be smaller.
  EmptyScratch();
  return pMessOPoints.Allocate(mAllocator, count);
}

wResult wRGNHELPER::CopyPolysToHelper(std::span<const tagwpoint> points,
                                      std::span<const int16_t> counts) {
  if (counts.size() >= kMaxPolygons) return kRgnRefused;
  if (std::ranges::any_of(counts, [](int16_t count) { return count < 0; })) return kRgnRefused;
  // At most 31 counts get this far, so the sum stays well within 32 bits. As none is negative, the
  // total also bounds the copy.
  const int32_t total = Total(counts);
  if (total >= GetMaxPoints() || total > std::ssize(points)) return kRgnRefused;
  FillScratch(points.first(total), counts);
  return kRgnDone;
}

// Checks nothing itself: callers must make sure that the points fit the buffer and the counts fit
// vertCounts.
void wRGNHELPER::FillScratch(std::span<const tagwpoint> points, std::span<const int16_t> counts) {
  pRecorder = nullptr;
  std::ranges::copy(points, pMessOPoints.Elements().begin());
  nInCounter = points.size();
  std::ranges::copy(counts, vertCounts.begin());
  nPolygon = counts.size();
}

void wRGNHELPER::EndPolygon() {
  // With counts of 4 and 3 and 12 points gathered, the new polygon gets 5. Counts() depends on
  // nPolygon, so that is raised only afterwards.
  vertCounts[nPolygon] = static_cast<int16_t>(nInCounter - Total(Counts()));
  ++nPolygon;
}

void wRGNHELPER::EmptyScratch() { FillScratch({}, {}); }
