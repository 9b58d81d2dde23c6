/*
 * Supplies the engine package with memory callbacks on the guarded heap, builds it on the first
 * call of GetRegionPackage and releases its pools when the program exits.
 */
#include "framework/display/region/program_package.h"

#include <utility>

#include "framework/base/heap.h"

namespace {

constexpr int16_t kBuckets = 480;
constexpr int16_t kSpans = 250;
constexpr int16_t kPoints = 1000;

constexpr wResult kNoMemory = 1;

/// Never deleted, so that a region which outlives the tear-down can still be freed.
wRGNHELPER* gRegionPackage = nullptr;

wResult CustomRegionAlloc(int32_t size, tagwmemthing* record) {
  record->Ptr = HeapAllocate(size);
  return record->Ptr != nullptr ? kRgnDone : kNoMemory;
}

wResult CustomRegionFree(tagwmemthing* record) {
  // Nulling the record keeps it from pointing at freed memory.
  if (record != nullptr) HeapFreeOrExit(std::exchange(record->Ptr, nullptr));
  return kRgnDone;
}

void CustomRegionShallowCopy(tagwmemthing* to, const tagwmemthing* from) { *to = *from; }

void InitRgnWrapStatics() {
  gRegionPackage = TryMake<wRGNHELPER>().release();
  if (gRegionPackage == nullptr) throw -1;
  gRegionPackage->InitPackage({CustomRegionAlloc, CustomRegionFree, CustomRegionShallowCopy},
                              kBuckets, kSpans, kSpans, kPoints);
}

void ExitRgnWrapStatics() { gRegionPackage->FreePackage(); }

struct CustomRegionIniter {
  CustomRegionIniter() { InitRgnWrapStatics(); }
  ~CustomRegionIniter() { ExitRgnWrapStatics(); }
};

// Its initializer forces the set-up even if nothing else asks for the package.
[[maybe_unused]] const wRGNHELPER& sSetUpAtStart = GetRegionPackage();

}  // namespace

wRGNHELPER& GetRegionPackage() {
  // Built once, by whichever call comes first, so a static object in another file can use the
  // package whatever the order of initialization.
  static const CustomRegionIniter sIniter;
  return *gRegionPackage;
}
