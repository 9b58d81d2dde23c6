// How a scene takes events, chooses cursors and draws.
#include "framework/runtime/cursor.h"
#include "tests/framework/runtime/scene_fixture.h"
#include "tests/support/dib_builder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SceneInputTest = SceneTest;

TEST_F(SceneInputTest, TheListenersHearFirstAndThenOnlyTheFrontMostHit) {
  AddProbe("old", k_WantsNotify);
  AddTile("back", {10, 10, 20, 20});
  Tile* front = AddTile("front", {20, 20, 20, 20}, k_Autoshow | k_WantsNotify);
  Probe* newest = AddProbe("new", k_WantsNotify);
  Start();

  EXPECT_TRUE(scene->Notify(TEvent(kE_MouseDown, 25, 25)));
  // The newest listener hears first. After the listeners, one tile gets the click, although "back"
  // lies under the same point.
  EXPECT_THAT(scripts.Take(), ElementsAre("new event", "old event", "front mouse down"));
  EXPECT_EQ(newest->lastHit, front);
  EXPECT_EQ(NamesOf(*scene->GetMediaAtPoint({25, 25})), "backfront");
  // Right and bottom edges are outside: "back" covers 10 to 29 and misses 30.
  EXPECT_EQ(NamesOf(*scene->GetMediaAtPoint({30, 30})), "front");
}

TEST_F(SceneInputTest, OnlyAHitIsConsumed) {
  AddTile("tile", {10, 10, 20, 20});
  Probe* listener = AddProbe("listener", k_WantsNotify);
  Start();

  // The press lands just past the tile's edge, and the key event has a point inside it, but keys
  // do not hit media.
  for (const TEvent& event : {TEvent(kE_MouseDown, 30, 30), TEvent(kE_MouseUp, -5, 900),
                              TEvent(kE_KeyDown, 15, 15), TEvent(kE_KeyChar, 'a')}) {
    EXPECT_FALSE(scene->Notify(event));
    EXPECT_THAT(scripts.Take(), ElementsAre("listener event"));
    EXPECT_EQ(listener->lastHit, nullptr);
  }
  // This kind of event does not reach the listeners, and neither does a mouse event while the
  // cursor is hidden.
  EXPECT_FALSE(scene->Notify(TEvent(kE_XferReady)));
  gStage->HideCursor();
  EXPECT_FALSE(scene->Notify(TEvent(kE_MouseDown, 15, 15)));
  EXPECT_THAT(scripts.Take(), IsEmpty());
}

TEST_F(SceneInputTest, AClickThatDeletesItsMediumDoesNotFallThrough) {
  AddTile("behind", {10, 10, 20, 20});
  Start();
  auto* dialog = new TScene;
  Tile* button = AddTile("button", {10, 10, 20, 20}, k_Autoshow, dialog);
  // The dialog goes while it is still handling the click. The click must count as used, or the
  // scene below would get it too.
  button->Script(kNameMouseDown, dialog, [dialog] { delete dialog; });
  dialog->Play();

  PressMouse({15, 15});
  EXPECT_THAT(scripts.Lines(), testing::Contains("button mouse down"));
  EXPECT_THAT(scripts.Lines(), testing::Not(testing::Contains("behind mouse down")));
}

TEST_F(SceneInputTest, APlacedSceneHitsInItsOwnCoordinatesAndInsideItsBounds) {
  // In stage coordinates the tile starts at (110, 60), and the scene cuts it off at x = 130.
  scene->SetBounds({100, 50, 30, 30});
  Tile* tile = AddTile("tile", {10, 10, 100, 100});
  Probe* listener = AddProbe("listener", k_WantsNotify);
  Start();

  // Misses by one: 109 lies in the scene but left of the tile, and 130 lies on the tile but past
  // the scene's edge.
  EXPECT_FALSE(scene->Notify(TEvent(kE_MouseUp, 109, 60)));
  EXPECT_FALSE(scene->Notify(TEvent(kE_MouseUp, 130, 60)));
  EXPECT_TRUE(scene->Notify(TEvent(kE_MouseUp, 110, 60)));
  EXPECT_EQ(listener->lastHit, tile);
  // Listeners get the point as it came, in stage coordinates.
  EXPECT_EQ(listener->lastPoint, (TPoint{110, 60}));
  EXPECT_EQ(scene->ScenePointToStagePoint({10, 10}), (TPoint{110, 60}));

  // Read as scene coordinates this point would be on the tile, so false proves that the mouse
  // position is converted.
  MoveMouse({15, 15});
  EXPECT_FALSE(scene->RefreshLocalCursors());
  MoveMouse({110, 60});
  EXPECT_TRUE(scene->RefreshLocalCursors());
}

using SceneRenderTest = SceneTest;

TEST_F(SceneRenderTest, MediaAreCutToTheClipAndTheSceneAndDrawnBackToFront) {
  scene->SetBounds({1, 1, 4, 3});
  Tile* white = AddTile("white", {-1, 0, 4, 9});
  Tile* red = AddTile("red", {2, 1, 9, 1});
  red->color = 'R';
  Tile* outside = AddTile("outside", {0, 2, 2, 2});
  scene->Play();
  red->Unload();

  const auto target = MakeBuffer({"......", "......", "......", "......"});
  // The clip ends after row 2 and the scene starts at (1, 1), which leaves columns 0 to 3 and rows
  // 0 to 1 of the scene to draw.
  scene->Render(*target, {0, 0, 6, 3}, ColorOf('G'));
  EXPECT_THAT(SketchOf(*target), ElementsAre("......",  //
                                             ".WWW..",  //
                                             ".WWRR.",  //
                                             "......"));
  // The tile starts one column left of the scene, so its own column 0 is cut and columns 1 to 3
  // remain.
  EXPECT_THAT(white->drawn, ElementsAre(TRect{1, 0, 3, 2}));
  // It begins at scene row 2, which is row 3 of the target and below the clip.
  EXPECT_THAT(outside->drawn, IsEmpty());
  // Drawing loads a visible medium that has been unloaded.
  EXPECT_TRUE(red->GetState(kLoaded));
}

TEST_F(SceneRenderTest, APlacedSceneInvalidatesInItsOwnCoordinates) {
  scene->SetBounds({100, 50, 200, 200});
  Tile* tile = AddTile("tile", {0, 0, 200, 200});
  Start();
  tile->drawn.clear();

  // Taken as stage coordinates, this area would lie wholly outside the scene and nothing would be
  // drawn.
  scene->Invalidate({8, 3, 4, 5});
  Settle();
  EXPECT_THAT(tile->drawn, ElementsAre(TRect{8, 3, 4, 5}));
}

class LocalCursorTest : public SceneTest {
 protected:
  // The tiles are made by the member initialisers, which run before this body, so "link" can
  // already be given its cursor.
  LocalCursorTest() {
    drives.Write("cursor.dib", DibBuilder(4, 4).Fill(kRed555).File());
    for (const char* name : {"arrow", "hand"}) {
      gStage->RegisterCursor(name, std::make_unique<TCursor>("cursor.dib", kF_None));
    }
    gStage->SetDefaultCursor("arrow");
    link->SetCursor("hand");
    Start();
  }

  static bool Shows(const char* name) {
    // Both names use the same picture, so the cursors are told apart by address.
    return gStage->GetCursor() == gStage->GetRegisteredCursor(name);
  }

  static constexpr TPoint kOnPlain{105, 105};
  // This point is on both tiles; "link" is created later and so lies in front.
  static constexpr TPoint kOnLink{115, 115};
  Tile* plain = AddTile("plain", {100, 100, 20, 20});
  Tile* link = AddTile("link", {110, 110, 20, 20});
};

TEST_F(LocalCursorTest, TheCursorIsChosenWhenTheMouseComesOntoAnotherMedium) {
  MoveMouse(kOnLink);
  EXPECT_TRUE(Shows("hand"));
  MoveMouse({300, 300});
  // Leaving for an empty place chooses nothing, so the last cursor stays.
  EXPECT_TRUE(Shows("hand"));

  gStage->SetCursor(gStage->GetRegisteredCursor("arrow"));
  MoveMouse(kOnLink);
  // The link was the last medium under the mouse, so coming back to it from an empty place is no
  // change and the cursor set by hand remains.
  EXPECT_TRUE(Shows("arrow"));

  MoveMouse(kOnPlain);
  MoveMouse(kOnLink);
  plain->SetCursor("unknown");
  MoveMouse(kOnPlain);
  // A name that is not registered leaves the cursor as it was.
  EXPECT_TRUE(Shows("hand"));
}

TEST_F(LocalCursorTest, HidingAndShowingChooseTheCursorUnderAStillMouse) {
  MoveMouse(kOnLink);
  link->Hide();
  // Hiding the link uncovers "plain", which has no cursor of its own, so the default is taken
  // without a mouse move.
  EXPECT_TRUE(Shows("arrow"));
  link->Show();
  EXPECT_TRUE(Shows("hand"));
}

TEST_F(LocalCursorTest, LocalCursorsCanBeSwitchedOff) {
  scene->DoAction(kNameLocalCursorsOff);
  MoveMouse(kOnLink);
  EXPECT_TRUE(Shows("arrow"));

  scene->DoAction(kNameLocalCursorsOn);
  // The mouse already rests on the link, so it has to visit another medium before the link's
  // cursor is chosen again.
  MoveMouse(kOnPlain);
  MoveMouse(kOnLink);
  EXPECT_TRUE(Shows("hand"));
}

}  // namespace
