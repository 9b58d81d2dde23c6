// What the engine's regions share: the memory callbacks, the scratch in which a region's points are
// gathered, and the lock that lets one region at a time record into it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framework/base/heap.h"
#include "framework/display/region/block.h"

class wRGN;

struct tagwpoint {
  int16_t x = 0;
  int16_t y = 0;

  bool operator==(const tagwpoint&) const = default;
};

// Scan-line spans. They are pooled for operations that the engine does not have yet.
struct tagwxspan {
  tagwxspan* pNextXSpan = nullptr;
  tagwxspan* pPreviousXSpan = nullptr;
};

struct tagwyspan {
  tagwyspan* pNextYSpan = nullptr;
  tagwyspan* pPreviousYSpan = nullptr;
};

inline constexpr int16_t kMaxPolygons = 32;

class wRGNHELPER : public TGuarded {
 public:
  wRGNHELPER() = default;
  wRGNHELPER(const wRGNHELPER&) = delete;
  wRGNHELPER& operator=(const wRGNHELPER&) = delete;

  /// Makes the package ready, or answers the first error.
  wResult InitPackage(const wAllocator& allocator, int16_t buckets, int16_t ySpans, int16_t xSpans,
                      int16_t points);
  /// Destruction does the same.
  wResult FreePackage();
  bool IsReady() const { return bReady; }

  // The steps of InitPackage. Callbacks must not be null and counts must be positive, those of
  // buckets and points below 2048 too. A pool of spans can be made only once.
  wResult SetAlloc(decltype(wAllocator::AllocFn) function);
  wResult SetFree(decltype(wAllocator::FreeFn) function);
  wResult SetShallowCopy(decltype(wAllocator::ShallowCopyFn) function);
  wResult MakeBuckets(int16_t count);
  wResult MakeYSpans(int16_t count);
  wResult MakeXSpans(int16_t count);
  wResult MakePoints(int16_t count);
  wResult MoreYSpans(int16_t /*count*/) { return kRgnRefused; }
  wResult MoreXSpans(int16_t /*count*/) { return kRgnRefused; }

  /// Fills the scratch, which ends a recording that is under way. `counts` shares out the points.
  /// Refused unless there is room for one more polygon and one more point.
  wResult CopyPolysToHelper(std::span<const tagwpoint> points, std::span<const int16_t> counts);

  int32_t GetMaxPoints() const { return static_cast<int32_t>(pMessOPoints.Elements().size()); }

 private:
  friend class wRGN;

  void FillScratch(std::span<const tagwpoint> points, std::span<const int16_t> counts);
  /// Makes a polygon of the points that belong to none yet.
  void EndPolygon();
  /// Also releases the lock.
  void EmptyScratch();
  std::span<const tagwpoint> Points() const { return pMessOPoints.Elements().first(nInCounter); }
  std::span<const int16_t> Counts() const { return std::span(vertCounts).first(nPolygon); }

  bool bReady = false;
  /// The lock: the region that is recording.
  const wRGN* pRecorder = nullptr;
  wAllocator mAllocator;

  wBlock<tagwyspan> pYBuckets;
  /// Each pool is a ring of free spans.
  wBlock<tagwyspan> pFreeYList;
  wBlock<tagwxspan> pFreeXList;

  wBlock<tagwpoint> pMessOPoints;
  size_t nInCounter = 0;
  std::array<int16_t, kMaxPolygons> vertCounts{};
  size_t nPolygon = 0;
};
