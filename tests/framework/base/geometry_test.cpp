/*
 * Checks rectangle arithmetic, with rectangles given as left, top, width and height. Results are
 * compared with worked rectangles or, for AndNot, with a count over a grid of pixels.
 */
#include "framework/base/geometry.h"

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(RectTest, NormalizeKeepsTheArea) {
  TRect rect{10, 10, -4, 5};
  rect.Normalize();
  EXPECT_EQ(rect, (TRect{6, 10, 4, 5}));
}

TEST(RectTest, EdgesAreHalfOpen) {
  const TRect rect{0, 0, 10, 10};
  EXPECT_TRUE(rect.Encloses({9, 9}));
  EXPECT_FALSE(rect.Encloses({10, 9}));
  EXPECT_FALSE(rect.Intersect({10, 0, 5, 5}));
  // Rectangles that do not meet give negative sizes: the left edge is max(0, 20) = 20 and the
  // width 10 - 20 = -10.
  EXPECT_EQ(rect.Intersection({20, 20, 5, 5}), (TRect{20, 20, -10, -10}));
}

TEST(RectTest, UnionIgnoresAnEmptyRectangle) {
  EXPECT_EQ((TRect{5, 5, 2, 2}).Union({}), (TRect{5, 5, 2, 2}));
  EXPECT_EQ((TRect{5, 5, 2, 2}).Union({-1, 8, 1, 1}), (TRect{-1, 5, 8, 4}));
}

TEST(RectTest, AndNotCoversEachRemainingPixelOnce) {
  const TRect rect{2, 2, 6, 6};
  for (const TRect hole :
       {TRect{4, 4, 2, 2}, {0, 0, 4, 4}, {0, 4, 10, 1}, {0, 0, 10, 10}, {8, 2, 2, 2}, {}}) {
    const std::vector<TRect> pieces = rect.AndNot(hole);
    for (int32_t i = 0; i < 100; ++i) {
      const TPoint point{i % 10, i / 10};
      EXPECT_EQ(std::ranges::count_if(pieces, [&](TRect piece) { return piece.Encloses(point); }),
                rect.Encloses(point) && !hole.Encloses(point) ? 1 : 0);
    }
  }
}

TEST(RectTest, ExtremeRectanglesDoNotWrapAround) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  // The right edge, left plus width, does not fit in 32 bits here, so a sum in int32_t would go
  // negative and lose the point.
  const TRect far{kMost - 1, 0, kMost, 1};
  EXPECT_TRUE(far.Encloses({kMost, 0}));
  EXPECT_FALSE(far.Intersect({-kMost, 0, 10, 10}));
}

}  // namespace
