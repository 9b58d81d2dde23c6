/*
 * Tests the framework's region classes, which put plain true or false answers and a platform
 * handle kept until the next change on top of the region engine. Regions are made from corners or
 * a TRect, combined, recorded, moved and written to files, then judged by their bounds, by
 * CheckHit and once by painting. As in the engine, one region records at a time, and making
 * another ends that recording.
 */
#include "framework/display/region/region.h"

#include "framework/base/exception.h"
#include "framework/base/file.h"
#include "framework/display/palette_buffer.h"
#include "platform/graphics/region.h"
#include "tests/support/display_fixture.h"

namespace {

using testing::IsSupersetOf;
using RegionTest = DisplayTest;

TEST_F(RegionTest, RectanglesAreGivenAsCornersOrAsCornerAndSize) {
  EXPECT_EQ(ZRRegion(10, 20, 100, 50).GetBounds(), (TRect{10, 20, 90, 30}));
  TCustomRegion region;
  EXPECT_TRUE(region.Empty());
  EXPECT_FALSE(region.CheckHit(10, 20));
  // A TRect gives 100 and 50 as a size, so the region reaches 110 and 70; as corners the same
  // numbers gave a size of 90 by 30.
  EXPECT_TRUE(region.CreateRect({10, 20, 100, 50}));
  EXPECT_EQ(region.GetBounds(), (TRect{10, 20, 100, 50}));
  EXPECT_TRUE(region.CheckHit(10, 20));
  EXPECT_TRUE(region == TCustomRegion(10, 20, 110, 70));
  EXPECT_TRUE(region != TCustomRegion(TRect{10, 20, 110, 70}));
}

TEST_F(RegionTest, ADifferenceIsPaintedWhereItIsHit) {
  ZRRegion frame(1, 0, 7, 5);
  const ZRRegion hole(2, 1, 5, 3);
  frame -= hole;
  // The engine's Difference empties its argument, but here the subtracted region must survive.
  EXPECT_EQ(hole, ZRRegion(2, 1, 5, 3));

  TPaletteBuffer device;
  device.CreateSurface(8, 6);
  platform::PaintRgn(device.GetSurface(), frame.GetRegion().GetHandle());
  const Sketch expected{".WWWWWW.", ".WWWWWW.", ".WW...W.", ".WW...W.", ".WWWWWW.", "........"};
  EXPECT_EQ(SketchOf(device), expected);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(frame.CheckHit({x, y}), expected[y][x] == 'W');
  }
}

TEST_F(RegionTest, WhatTheEngineRefusesIsReportedAndChangesNothing) {
  TCustomRegion region(0, 0, 9, 9);
  const TCustomRegion other(2, 2, 4, 4);
  EXPECT_FALSE(region.Union(other));
  EXPECT_FALSE(region.Intersect(other));
  EXPECT_FALSE(region.Xor(other));
  EXPECT_FALSE(region.Diff(region));
  EXPECT_FALSE(region.Copy(region));
  EXPECT_TRUE(region.Equal(TCustomRegion(0, 0, 9, 9)));

  // One polygon and 31 differences make 32, the engine's limit. The count can grow each time
  // because Diff leaves its argument whole.
  for (int polygons = 1; polygons < 32; ++polygons) ASSERT_TRUE(region.Diff(other));
  EXPECT_FALSE(region.Diff(other));
}

TEST_F(RegionTest, TheHandleIsKeptUntilTheRegionChanges) {
  ZRRegion region(0, 0, 10, 10);
  const ZRRegion copy = region;
  const platform::RegionHandle handle = region.GetRegion().GetHandle();
  EXPECT_EQ(region.GetRegion().GetHandle(), handle);

  // The change discards the old handle, so deleting it fails. Between the further changes a hit
  // test uses the region, and a stale handle would show in the next one.
  EXPECT_TRUE(region.Offset(20, 0));
  EXPECT_FALSE(platform::DeleteObject(handle));
  EXPECT_TRUE(region.CheckHit(25, 5));
  EXPECT_TRUE(region.MapRect({50, 50, 22, 22}));
  EXPECT_TRUE(region.CheckHit(69, 69));
  // The size grows from 22 to 44 about the centre, so the left edge moves from 50 to 50 - 11 = 39.
  EXPECT_TRUE(region.Inset(44, 44));
  EXPECT_TRUE(region.CheckHit(39, 39));
  EXPECT_TRUE(region.Clear());
  EXPECT_FALSE(region.CheckHit(50, 50));
  region = copy;
  EXPECT_TRUE(region.CheckHit(5, 5));
}

TEST_F(RegionTest, AnOpenRegionOnlyRecords) {
  TCustomRegion region(50, 50, 60, 60);
  TCustomRegion other(0, 0, 5, 5);
  TFile file("region", kF_None, kF_Write);
  EXPECT_FALSE(region.Close());
  ASSERT_TRUE(region.Open());
  for (const TPoint point : {TPoint{0, 0}, {20, 0}, {0, 20}}) region.AddPoint(point.x, point.y);

  // The chain goes on while the answers are false, so all the calls are made, and one true answer
  // fails the test.
  EXPECT_FALSE(region.Offset(1, 1) || region.Clear() || region.CreateRect(0, 0, 1, 1) ||
               region.Copy(other) || region.Write(file) || region.Empty() || other.Diff(region) ||
               other.Equal(region) || other.Open());
  EXPECT_EQ(region.GetBounds(), TRect{});
  EXPECT_EQ(other.GetBounds(), (TRect{0, 0, 5, 5}));

  ASSERT_TRUE(region.Close());
  region.AddPoint(90, 90);
  EXPECT_EQ(region.GetBounds(), (TRect{0, 0, 20, 20}));
  EXPECT_TRUE(region.CheckHit(5, 5));
  // The slanted edge lies where x + y = 20, so (15, 15) is inside the bounds but outside the
  // triangle.
  EXPECT_FALSE(region.CheckHit(15, 15));
}

TEST_F(RegionTest, ARecordingThatIsAbandonedOrInterruptedHoldsNothingUp) {
  TCustomRegion region;
  // The temporary dies at the end of this statement while still open, which must free the
  // recording for the region below.
  EXPECT_TRUE(TCustomRegion().Open());
  ASSERT_TRUE(region.Open());
  region.AddPoint(1, 1);
  const ZRRegion interruption(0, 0, 1, 1);
  EXPECT_FALSE(region.Close());
  EXPECT_TRUE(region.Empty());
}

TEST_F(RegionTest, RegionsFollowEachOtherInAFileAndFailuresAreReported) {
  ZRRegion first(1, 2, 3, 4);
  ZRRegion second(0, 0, 30, 30);
  second.Subtract(first).MapRect({5, 5, 10, 10});
  {
    TFile out("regions", kF_None, kF_Write);
    // The last piece is a text stream that breaks off after its header tag, for the third Read to
    // fail on.
    EXPECT_TRUE(first.Write(out) && second.Write(out) && out.Write("RGAS\r\nRGHD\r\n") > 0);
  }
  EXPECT_TRUE(drives.Read("regions").starts_with("RGBN"));

  TFile in("regions");
  ZRRegion region(0, 0, 0, 0);
  EXPECT_TRUE(region.Read(in));
  EXPECT_EQ(region, first);
  EXPECT_TRUE(region.Read(in));
  EXPECT_FALSE(region.Read(in));
  EXPECT_EQ(region, second);
  EXPECT_FALSE(region.Write(in));
  // 104 bytes are the first region: 8 for the outer tag and size, 8 + 48 for the header and 8 + 32
  // for four points.
  EXPECT_THAT(host.debugLines, IsSupersetOf({"Region wrote: 104", "Region read: 104"}));
}

TEST_F(RegionTest, WithoutMemoryConstructorsThrowOrLeaveARegionThatRefuses) {
  SetHeapSize(0, 0);
  EXPECT_THROW(TCustomRegion(), ZRDebugException);
  EXPECT_THROW(TCustomRegion(0, 0, 1, 1), ZRDebugException);
  // Unlike the two constructors above, this one does not throw; the region it leaves answers false
  // to what is asked, even to Empty.
  TCustomRegion hollow(TRect{0, 0, 5, 5});
  EXPECT_FALSE(hollow.Empty() || hollow.Offset(1, 1) || hollow.CheckHit(1, 1) || hollow.Open());
}

}  // namespace
