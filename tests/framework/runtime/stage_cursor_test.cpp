/*
 * The cursor is drawn over the window but kept out of the stage's back buffer, and these tests
 * compare the two. They move the mouse through the test host, then read window pixels, the
 * rectangles copied to the window in host.presented, and the actions a tile receives. Visibility
 * is a counted level that hiding, showing and masks all change. The registry of named cursors and
 * the default cursor are tested on their own.
 */
#include "framework/display/graphic.h"
#include "framework/runtime/window.h"
#include "tests/framework/runtime/stage_props.h"
#include "tests/support/script_recorder.h"

namespace {

using platform::Rect;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

class StageCursorTest : public AppTest {
 protected:
  // The name is fixed and the registry keeps the first cursor of a name, so a second call on one
  // stage would not change the size.
  TCursor* UseCursor(TPoint size, TPoint hotSpot = {}) {
    TCursor* cursor = AddWhiteCursor(drives, "arrow", size, hotSpot);
    gStage->SetCursor(cursor);
    return cursor;
  }

  ScriptRecorder scripts;
};

// With its hot spot {2, 1} at {10, 10}, the cursor's corner is at {8, 9}. In a view starting at
// {7, 9} it fills columns 1 to 3, and its transparent top right pixel leaves red at column 3.
TEST_F(StageCursorTest, ShowsAtItsHotSpotInTheWindowButNeverInTheBackBuffer) {
  ShowTile(PlaySpyScene(), {0, 0}, Solid('R', 20, 20));
  UseCursor({3, 2}, {2, 1});
  MoveMouse({10, 10});

  EXPECT_EQ(SketchOf(*gStage->GetWindow(), {7, 9, 5, 3}), (Sketch{"RWWRR", "RWWWR", "RRRRR"}));
  EXPECT_EQ(SketchOf(*gStage, {7, 9, 5, 3}), Solid('R', 5, 3));

  host.Uncover(*gStage->GetWindow());
  Settle();
  EXPECT_EQ(WindowPixel(10, 10), kWhite);
  gStage->HideCursor();
  EXPECT_EQ(WindowPixel(10, 10), kRed);
}

TEST_F(StageCursorTest, EachChangeIsOneAlignedCopy) {
  UseCursor({32, 16});
  MoveMouse({100, 100});
  host.presented.clear();
  MoveMouse({101, 100});
  // The old place spans 100 to 132 and the new one 101 to 133; together, with the right edge
  // rounded up to a multiple of 4, that is 100 to 136 in one copy.
  EXPECT_THAT(host.presented, ElementsAre(Rect{100, 100, 136, 116}));

  MoveMouse({622, 100});
  host.presented.clear();
  gStage->DrawCursor();
  // 622 is rounded down to 620, and the right edge is cut at the stage's 640.
  EXPECT_THAT(host.presented, ElementsAre(Rect{620, 100, 640, 116}));
}

TEST_F(StageCursorTest, ShowsAgainWithoutMovingOnAndAroundACentredStage) {
  TGraphic::SetFullScreen(true);
  Restart();
  SpyScene* scene = PlaySpyScene();
  UseCursor({4, 4});
  for (const TPoint at : {TPoint{-50, -50}, TPoint{8, 8}}) {
    MoveMouse(at);
    gStage->HideCursor();
    gStage->ShowCursor();
    Settle();
    EXPECT_EQ(WindowPixel(at.x, at.y), kWhite);
    EXPECT_EQ(gStage->GetCursorPos(), at);
  }
  // The position outside the stage asks nothing of the scene, and the one inside asks once for its
  // 4 by 4 pixels.
  EXPECT_THAT(scene->clips, ElementsAre(TRect{8, 8, 4, 4}));
}

TEST_F(StageCursorTest, LevelsCountOnAndWarnBeyondZeroAndOne) {
  // Goes from 1 through 2 and 3, with a warning for each. Coming back down to 0 adds none.
  gStage->SetCursorLevel(3);
  gStage->SetCursorLevel(0);
  EXPECT_EQ(gStage->HideCursor(), -1);
  EXPECT_EQ(gStage->ShowCursor(), 0);
  EXPECT_THAT(host.debugLines,
              ElementsAre("Warning: cursor level is 2", "Warning: cursor level is 3",
                          "Warning: cursor level is -1"));
}

TEST_F(StageCursorTest, TouchingTheMaskHidesIt) {
  Tile* tile = ShowTile(PlaySpyScene(), {50, 50}, Solid('R', 60, 20));
  UseCursor({8, 8});
  MoveMouse({60, 60});
  scripts.Record(tile);

  gStage->AddMask({80, 50, 20, 20});
  // Eight pixels wide at 72, the cursor ends at 80 and just meets the mask; at 73 it overlaps by
  // one column and is hidden. At 100 it has passed the mask's exclusive right edge.
  MoveMouse({72, 60});
  EXPECT_THAT(scripts.Take(), IsEmpty());
  MoveMouse({73, 60});
  EXPECT_THAT(scripts.Take(), ElementsAre("mouse leave"));
  EXPECT_EQ(WindowPixel(73, 61), kRed);
  MoveMouse({100, 60});
  EXPECT_THAT(scripts.Take(), ElementsAre("mouse enter"));

  gStage->AddMask({100, 60, 1, 1});
  EXPECT_EQ(gStage->GetCursorLevel(), 0);
  gStage->RemoveMask();
  gStage->RemoveMask();
  EXPECT_EQ(gStage->GetCursorLevel(), 1);
}

TEST_F(StageCursorTest, TheRegistryKeepsTheFirstPictureOfAName) {
  const std::string longName(40, 'n');
  const TCursor* first = AddWhiteCursor(drives, longName, {4, 4});
  auto second = std::make_unique<TCursor>("cursor.dib", kF_None);

  // A refused cursor stays with the caller, so `second` is still full when it is registered as
  // "Hand".
  EXPECT_EQ(gStage->RegisterCursor(longName, std::move(second)), TStage::kCursorNameTaken);
  EXPECT_EQ(gStage->RegisterCursor("none", nullptr), TStage::kCursorRefused);
  EXPECT_EQ(gStage->RegisterCursor("Hand", std::move(second)), TStage::kCursorRegistered);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(gStage->GetRegisteredCursor(longName), first);
  EXPECT_NE(gStage->GetRegisteredCursor("Hand"), nullptr);
  EXPECT_EQ(gStage->GetRegisteredCursor("hand"), nullptr);
}

TEST_F(StageCursorTest, TheDefaultAppliesAtOnceOnlyOverAMediumWithoutACursor) {
  TCursor* arrow = AddWhiteCursor(drives, "arrow", {4, 4});
  TCursor* hand = AddWhiteCursor(drives, "hand", {4, 4});
  gStage->SetDefaultCursor("hand");
  EXPECT_EQ(gStage->GetCursor(), nullptr);

  Tile* tile = ShowTile(PlaySpyScene(), {0, 0}, {"R"});
  gStage->SetDefaultCursor("arrow");
  EXPECT_EQ(gStage->GetCursor(), arrow);

  gStage->SetCursor(hand);
  gStage->SetDefaultCursor("arrow");
  gStage->SetDefaultCursor("unknown");
  // With a cursor of its own the tile no longer takes the default, so the last change to "arrow"
  // leaves `hand` in place.
  tile->SetCursor("hand");
  gStage->SetDefaultCursor("arrow");
  EXPECT_EQ(gStage->GetCursor(), hand);
}

TEST_F(StageCursorTest, AnUnreadablePictureDrawsNothing) {
  TCursor missing("missing.dib", kF_None, 1, 1);
  gStage->SetCursor(&missing);
  host.presented.clear();
  MoveMouse({20, 20});
  EXPECT_THAT(host.presented, IsEmpty());
  // The stage still points to the local `missing`, so it is shut down before that cursor is
  // destroyed.
  ShutDown();
}

TEST_F(StageCursorTest, SettingItsPositionMovesTheSystemsCursorToo) {
  UseCursor({4, 4});
  gStage->GetWindow()->SetLoc(100, 50);
  gStage->SetCursorPos({20, 30});

  EXPECT_EQ(WindowPixel(20, 30), kWhite);
  EXPECT_EQ(host.MousePosition(), (platform::Point{120, 80}));
}

}  // namespace
