/*
 * Exercises the region engine directly: regions are made from rectangles and polygons, recorded
 * point by point, stretched, copied, compared and merged. They share the scratch of one package,
 * which limits what can be made and lets one region record at a time. A region keeps its points
 * relative to its bounding box, with a stretch factor for each axis, and the tests look at that
 * header, at the points and at the pixels of the platform's region. TestEQ, TestNE and
 * TestIdentityEquivalence answer 0 for yes, whereas TestEmpty answers 1.
 */
#include "framework/display/region/engine.h"

#include "framework/base/exception.h"
#include "platform/graphics/region.h"
#include "tests/framework/display/region/engine_fixture.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// The smallest rectangle around the pixels of the platform's region, up to (199, 199).
TRect Covered(const wRGN& region) {
  platform::RegionHandle handle;
  EXPECT_EQ(region.GetHandle(handle), kRgnDone);
  TRect covered;
  for (int32_t y = 0; y < 200; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      if (platform::PtInRegion(handle, x, y)) covered = covered.Union({x, y, 1, 1});
    }
  }
  wRGN::FreeHandle(handle);
  return covered;
}

void Record(wRGN& region, const Points& points) {
  for (const tagwpoint point : points) ASSERT_EQ(region.AddPoint(point), kRgnDone);
}

TEST_F(RegionEngineTest, APackageStopsAtItsFirstErrorAndMakesEachPoolOnce) {
  EXPECT_EQ(package.MakeYSpans(1), kRgnRefused);
  EXPECT_EQ(package.MakeXSpans(1), kRgnRefused);
  EXPECT_THROW(package.MakePoints(2048), ZRAssertException);
  // One allocation fails after the given number of successes; the countdown then goes on below
  // zero, so later ones succeed. The fixture's count of live blocks shows that what was already
  // obtained is given back.
  for (int steps = 0; steps < 4; ++steps) {
    wRGNHELPER other;
    allocationsLeft = steps;
    EXPECT_EQ(other.InitPackage(kAllocator, 1, 1, 1, 1), kOutOfMemory);
    EXPECT_THROW(wRGN::Init(other), ZRAssertException);
  }
}

TEST_F(RegionEngineTest, PointsAreStoredRelativeToTheirBoundingBox) {
  // The corners may come in either order and both belong to the box: 10 to 30 gives a width of 30
  // - 10 + 1 = 21, while the furthest stored x is 20.
  const auto region = Rect(30, 30, 10, 20);
  EXPECT_EQ(region->GetHeader(), (wRGNHEADER{10, 20, 21, 11, 1, 1, 1, 1}));
  EXPECT_THAT(region->GetPoints(), ElementsAreArray(Points{{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
  tagwpoint first, last;
  region->GetBoundRect(first, last);
  EXPECT_EQ((Points{first, last}), (Points{{10, 20}, {30, 30}}));

  EXPECT_EQ(region->TestEmpty(), 0);
  region->Clear();
  EXPECT_EQ(region->TestEmpty(), 1);
  EXPECT_EQ(region->GetHeader().nWidth, 21);
}

TEST_F(RegionEngineTest, TheScratchLimitsWhatIsMadeFromPoints) {
  EXPECT_NE(wRGN::InitPolys(package, Points(31), Counts(31, 1)), nullptr);
  EXPECT_EQ(wRGN::InitPolys(package, Points(32), Counts(32, 1)), nullptr);
  EXPECT_NE(wRGN::InitPoly(package, Points(999)), nullptr);
  EXPECT_EQ(wRGN::InitPoly(package, Points(1000)), nullptr);
  // 65540 would be 4 in sixteen bits and pass for a small polygon.
  EXPECT_EQ(wRGN::InitPoly(package, Points(65540)), nullptr);
  EXPECT_EQ(wRGN::InitPolys(package, Points(3), Counts{4}), nullptr);
  // 4 and -1 add up to the 3 points given, so checking the sum alone would not catch the negative
  // count.
  EXPECT_EQ(wRGN::InitPolys(package, Points(3), Counts{4, -1}), nullptr);
}

TEST_F(RegionEngineTest, OneRegionRecordsAtATimeUndisturbedByHandles) {
  const auto bystander = Rect(0, 0, 9, 9);
  const auto region = wRGN::Init(package);
  EXPECT_EQ(region->AddPoint({}), kRgnRefused);
  ASSERT_EQ(region->Open(), kRgnDone);
  EXPECT_EQ(bystander->Open(), kRgnRefused);
  EXPECT_EQ(region->AddPolygon(), kRgnRefused);
  EXPECT_EQ(region->TestEmpty(), kRgnRefused);
  EXPECT_THROW(region->Offset({}), ZRAssertException);

  Record(*region, {{5, 5}, {15, 5}, {15, 15}});
  region->AddPolygon();
  Covered(*bystander);
  Record(*region, {{20, 20}, {30, 30}});
  // Close ends the polygon still being recorded, hence the second count of 2. The box runs from 5
  // to 30, so its size is 26, and (20, 20) is stored as (15, 15).
  ASSERT_EQ(region->Close(), kRgnDone);
  EXPECT_EQ(region->GetHeader(), (wRGNHEADER{5, 5, 26, 26, 1, 1, 1, 1}));
  EXPECT_THAT(region->GetCounts(), ElementsAre(3, 2));
  EXPECT_THAT(region->GetPoints(),
              ElementsAreArray(Points{{0, 0}, {10, 0}, {10, 10}, {15, 15}, {25, 25}}));

  ASSERT_EQ(bystander->Open(), kRgnDone);
  ASSERT_EQ(bystander->Close(), kRgnDone);
  EXPECT_EQ(bystander->TestEmpty(), 1);
}

TEST_F(RegionEngineTest, ARecordingStopsGrowingAtItsLimits) {
  const auto region = wRGN::Init(package);
  region->Open();
  for (int i = 0; i < 31; ++i) {
    region->AddPoint({});
    ASSERT_EQ(region->AddPolygon(), kRgnDone);
  }
  // 31 points are in already, so 969 more reach the limit of 1000. They form the 32nd polygon,
  // which Close can still end although AddPolygon is refused.
  Record(*region, Points(969));
  EXPECT_EQ(region->AddPolygon(), kRgnRefused);
  EXPECT_EQ(region->AddPoint({}), kRgnRefused);
  ASSERT_EQ(region->Close(), kRgnDone);
  EXPECT_EQ(region->GetCounts().size(), 32U);
  EXPECT_EQ(region->GetCounts().back(), 969);
}

TEST_F(RegionEngineTest, OnlyTheRecordingRegionHasTheLock) {
  auto interrupted = wRGN::Init(package);
  interrupted->Open();
  // Making a rectangle takes over the scratch and so ends the recording in progress.
  auto next = Rect(0, 0, 1, 1);
  ASSERT_EQ(next->Open(), kRgnDone);
  EXPECT_EQ(interrupted->AddPoint({}), kRgnRefused);
  EXPECT_EQ(interrupted->Close(), kRgnRefused);
  // Destroying the region that lost the lock must not take it from its new holder.
  interrupted.reset();
  EXPECT_EQ(next->AddPoint({}), kRgnDone);

  next.reset();
  EXPECT_EQ(wRGN::Init(package)->Open(), kRgnDone);
}

TEST_F(RegionEngineTest, StretchingAlwaysStartsFromTheStoredPoints) {
  const auto region = Rect(10, 20, 30, 30);
  // Inset takes the new size and keeps the centre: 41 is 20 more than 21, so the left edge moves
  // from 10 to 0, and the top moves by 5 from 20 to 15. The factors become 41/21 and 21/11.
  region->Inset(41, 21);
  EXPECT_EQ(region->GetHeader(), (wRGNHEADER{0, 15, 41, 21, 41, 21, 21, 11}));
  region->Inset(0, 0);
  EXPECT_TRUE(Covered(*region).IsEmpty());
  // Shrinking to nothing kept the points, so mapping brings the shape back. The factors are now
  // 42/21 = 2 and 33/11 = 3, and the stored extent of 20 by 10 covers 40 by 30 pixels.
  region->MapRect({100, 50}, {142, 83});
  EXPECT_EQ(region->GetHeader(), (wRGNHEADER{100, 50, 42, 33, 42, 21, 33, 11}));
  region->Offset({-90, 5});
  EXPECT_EQ(Covered(*region), (TRect{10, 55, 40, 30}));
}

TEST_F(RegionEngineTest, CopiesAreEqualAndShallowOnesIdenticalButNeverEntangled) {
  auto source = Rect(0, 0, 9, 9);
  const auto deep = wRGN::Init(package);
  const auto shallow = wRGN::Init(package);
  EXPECT_EQ(deep->TestEQ(*shallow), 0);
  deep->DeepCopy(*source);
  shallow->ShallowCopy(*source);
  EXPECT_EQ(deep->TestEQ(*source), 0);
  EXPECT_EQ(deep->TestNE(*source), 1);
  EXPECT_EQ(deep->TestIdentityEquivalence(*source), 1);
  EXPECT_EQ(shallow->TestIdentityEquivalence(*source), 0);

  // The merge empties source, which is then destroyed; the shallow copy must outlive both.
  Rect(5, 5, 6, 6)->PolySetMerge(*source);
  source.reset();
  EXPECT_EQ(shallow->TestEQ(*deep), 0);
  EXPECT_EQ(shallow->TestEQ(*Rect(1, 0, 10, 9)), 1);
  EXPECT_EQ(shallow->TestEQ(*wRGN::InitPoly(package, Points{{0, 0}, {9, 0}, {9, 9}, {1, 9}})), 1);
}

TEST_F(RegionEngineTest, AMergeBringsTheOthersPointsIntoThisRegionsUnits) {
  const auto a = Rect(10, 10, 59, 59);
  a->MapRect({10, 10}, {110, 60});
  const auto b = wRGN::InitPoly(package, Points{{20, 20}, {24, 24}});
  b->MapRect({20, 20}, {35, 25});
  ASSERT_EQ(a->Difference(*b), kRgnDone);
  EXPECT_THAT(a->GetCounts(), ElementsAre(4, 2));
  EXPECT_THAT(a->GetPoints().subspan(4), ElementsAreArray(Points{{6, 11}, {18, 15}}));
  // A merge moves the points, so its argument is left equal to an empty region.
  EXPECT_EQ(b->TestEQ(*wRGN::Init(package)), 0);

  const auto before = wRGN::Init(package);
  before->DeepCopy(*a);
  EXPECT_EQ(a->PolySetMerge(*b), kRgnDone);
  EXPECT_EQ(b->PolySetMerge(*a), kRgnDone);
  EXPECT_EQ(b->TestEQ(*before), 0);
  EXPECT_EQ(a->TestEmpty(), 1);

  b->Inset(0, 0);
  EXPECT_EQ(b->PolySetMerge(*Rect(1, 1, 2, 2)), kRgnDone);
}

TEST_F(RegionEngineTest, AMergeMayOutgrowTheScratchButNotThePolygonLimit) {
  Points outline(990, {50, 50});
  outline[0] = {10, 10};
  outline[1] = {50, 10};
  outline.back() = {10, 50};
  const auto large = wRGN::InitPoly(package, outline);
  const auto twenty = wRGN::InitPolys(package, Points(20), Counts(20, 1));
  const auto twelve = wRGN::InitPolys(package, Points(12), Counts(12, 1));
  EXPECT_EQ(large->PolySetMerge(*large), kRgnRefused);
  // This makes 21 polygons and 1010 points, more than the scratch of 1000 holds. Another 12 would
  // make 33 polygons, past the limit of 32, and both regions must then stay as they were.
  EXPECT_EQ(large->PolySetMerge(*twenty), kRgnDone);
  EXPECT_EQ(large->PolySetMerge(*twelve), kRgnRefused);
  EXPECT_EQ(twelve->GetCounts().size(), 12U);
  EXPECT_EQ(large->GetPoints().size(), 1010U);
  EXPECT_EQ(Covered(*large), (TRect{10, 10, 40, 40}));
}

TEST_F(RegionEngineTest, AFailedAllocationChangesNothing) {
  const auto a = Rect(0, 0, 9, 9);
  const auto b = Rect(2, 2, 4, 4);
  const auto recording = wRGN::Init(package);
  recording->Open();
  Record(*recording, Points(3));
  // These calls make at least two allocations each, and the failure of either must leave the
  // regions untouched. A failed Close keeps both the lock and the points, so the Close after the
  // loop can still succeed.
  for (const int successes : {0, 1}) {
    allocationsLeft = successes;
    EXPECT_EQ(a->PolySetMerge(*b), kOutOfMemory);
    allocationsLeft = successes;
    EXPECT_EQ(a->DeepCopy(*b), kOutOfMemory);
    allocationsLeft = successes;
    EXPECT_EQ(recording->Close(), kOutOfMemory);
  }
  EXPECT_EQ(a->Open(), kRgnRefused);
  EXPECT_EQ(recording->Close(), kRgnDone);
  EXPECT_THAT(recording->GetCounts(), ElementsAre(3));
  EXPECT_EQ(a->TestEQ(*Rect(0, 0, 9, 9)), 0);
  EXPECT_EQ(b->TestEQ(*Rect(2, 2, 4, 4)), 0);

  for (const int successes : {0, 1, 2}) {
    allocationsLeft = successes;
    EXPECT_EQ(Rect(0, 0, 1, 1), nullptr);
  }
}

}  // namespace
