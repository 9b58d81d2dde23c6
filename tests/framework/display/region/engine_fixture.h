// A package of the region engine whose allocations are counted and can be made to fail.
#pragma once

#include <cstdlib>
#include <vector>

#include "framework/display/region/engine.h"
#include "tests/support/display_fixture.h"

using Points = std::vector<tagwpoint>;
using Counts = std::vector<int16_t>;

inline void PrintTo(const tagwpoint& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}

/// So many allocations succeed before one fails; negative for no failure.
inline int allocationsLeft = -1;
inline int liveBlocks = 0;

class RegionEngineTest : public DisplayTest {
 protected:
  static constexpr wResult kOutOfMemory = 7;
  static constexpr wAllocator kAllocator{
      [](int32_t size, tagwmemthing* record) -> wResult {
        if (allocationsLeft-- == 0) return kOutOfMemory;
        record->Ptr = std::malloc(size);
        ++liveBlocks;
        return kRgnDone;
      },
      [](tagwmemthing* record) -> wResult {
        std::free(record->Ptr);
        --liveBlocks;
        return kRgnDone;
      },
      [](tagwmemthing* to, const tagwmemthing* from) { *to = *from; }};

  RegionEngineTest() {
    allocationsLeft = -1;
    package.InitPackage(kAllocator, 480, 250, 250, 1000);
  }

  ~RegionEngineTest() override {
    package.FreePackage();
    EXPECT_EQ(liveBlocks, 0);
  }

  wRGN::Ptr Rect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return wRGN::InitRect(package, {left, top}, {right, bottom});
  }

  wRGNHELPER package;
};
