/*
 * Checks ZRHotspot, an invisible area read by name from a data file, against points, clicks and
 * damaged files. The fixture writes rooms.spt, and Make places a hotspot at (5, 5), so a point is
 * tested after taking 5 from each coordinate. Some tests replace or remove the file first to show
 * what loading accepts and what a copy shares.
 */
#include "framework/media/hotspot.h"

#include <limits>

#include "tests/support/hotspot_file.h"
#include "tests/support/picture_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// The number of areas comes first, then for each its name, its number of rectangles and their
// left, top, right and bottom edges.
const std::string kRooms =
    HotspotFile({2, "Door", 2, 0, 0, 4, 4, 10, 0, 12, 2, "Window", 1, 0, 10, 4, 12});

class HotspotTest : public PictureFixture {
 protected:
  HotspotTest() { drives.Write("rooms.spt", kRooms); }

  ZRHotspot* Make(std::string_view area) {
    auto* hotspot = scene->Create<ZRHotspot>("rooms.spt", area, k_NoFlag, scene, 5, 5);
    hotspot->Show();
    return hotspot;
  }
};

TEST_F(HotspotTest, IsHitInsideItsOwnAreaAtItsOwnPlace) {
  ZRHotspot* door = Make("Door");
  // (16, 6) becomes (11, 1), inside Door's second rectangle. Below, (9, 8) becomes (4, 3) and
  // misses because right edges are excluded, and (5, 15) becomes (0, 10), which belongs to Window.
  for (const TPoint point : {TPoint{5, 5}, {8, 8}, {16, 6}}) EXPECT_TRUE(door->CheckHit(point, {}));
  for (const TPoint point : {TPoint{4, 5}, {9, 8}, {5, 15}})
    EXPECT_FALSE(door->CheckHit(point, {}));
  door->Clip({0, 0, 2, 2});
  EXPECT_TRUE(door->CheckHit({6, 6}, {}));
  EXPECT_FALSE(door->CheckHit({8, 8}, {}));

  EXPECT_FALSE(Make("door")->CheckHit({5, 5}, {}));
  EXPECT_THAT(host.debugLines, Contains("No Hotspot in file: door"));
}

TEST_F(HotspotTest, ShieldsWhatLiesBehindItUntilItIsHidden) {
  scripts.Record(scene->FindMedium(0), "backdrop", {kNameUser});
  ZRHotspot* door = Make("Door");
  scripts.Record(door, "door", {kNameUser, kNameUnload});
  Click({6, 6});
  Click({20, 20});
  door->Hide();
  Click({6, 6});
  EXPECT_THAT(scripts.Take(),
              ElementsAre("door user", "backdrop user", "door unload", "backdrop user"));
}

TEST_F(HotspotTest, ACopyAnswersForAnotherAreaOfTheSameData) {
  ZRHotspot* door = Make("Door");
  drives.Remove("rooms.spt");
  auto* window = scene->Create<ZRHotspot>(*door, "Window", k_NoFlag, scene, 0, 0);
  window->Show();
  delete door;
  EXPECT_TRUE(window->CheckHit({0, 10}, {}));
}

TEST_F(HotspotTest, AFullNameFieldAndExtremeEdgesAreSafe) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  // A name of 32 characters fills its field with no terminator, and the 40 asked for match on
  // those 32. Adding the place to the largest edge would overflow int32_t.
  drives.Write("rooms.spt", HotspotFile({1, std::string(32, 'n'), 1, -9, -9, kMost, kMost}));
  EXPECT_TRUE(Make(std::string(40, 'n'))->CheckHit({500, 500}, {}));
}

TEST_F(HotspotTest, ACutFileOrAnImpossibleCountDoesNotLoad) {
  std::vector<std::string> files = {HotspotFile({-1}), HotspotFile({1 << 30, "Door", 0}),
                                    HotspotFile({1, "Door", -1}),
                                    HotspotFile({1, "Door", 1 << 30, 0, 0, 4, 4})};
  // Cuts the file at 0, 7, 14 and so on, always short of its full length.
  for (size_t size = 0; size < kRooms.size(); size += 7) files.push_back(kRooms.substr(0, size));
  for (const std::string& file : files) {
    drives.Write("rooms.spt", file);
    EXPECT_FALSE(Make("Door")->GetState(kLoaded | kVisible)) << file.size();
  }
  EXPECT_THAT(host.debugLines, Contains("'rooms.spt' ZRHotspot: Could not load hotspot "));
}

}  // namespace
