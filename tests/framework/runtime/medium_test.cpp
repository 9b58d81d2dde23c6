// The base medium and the graphic medium.
#include "framework/runtime/description/object_desc.h"
#include "tests/framework/runtime/scene_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using MediumTest = SceneTest;

TEST_F(MediumTest, ItsFlagsKeepItInItsScenesLists) {
  Probe* probe = AddProbe("probe", k_WantsIdle | k_WantsNotify);
  Start();
  // Sends one idle call and one event through the scene and returns what they caused. Take() also
  // empties the record, so each call starts afresh.
  const auto heard = [this] {
    scene->Idle();
    scene->Notify(TEvent(kE_KeyDown));
    return scripts.Take();
  };

  EXPECT_THAT(heard(), ElementsAre("probe idle", "probe event"));
  probe->ClearFlag(k_WantsNotify);
  // Clearing a flag that is already clear must change nothing and print nothing.
  probe->ClearFlag(k_WantsNotify);
  EXPECT_THAT(heard(), ElementsAre("probe idle"));
  probe->SetFlags(k_WantsNotify);
  EXPECT_THAT(heard(), ElementsAre("probe idle", "probe event"));
  // Had the scene kept it on a list, the next Idle() or Notify() would call a deleted medium.
  delete probe;
  EXPECT_THAT(heard(), IsEmpty());
  EXPECT_TRUE(scene->GetMedia().IsEmpty());
  EXPECT_THAT(host.debugLines, IsEmpty());
}

TEST_F(MediumTest, AMediumThatCannotJoinLeavesNoTrace) {
  delete AddProbe("leaves a spare node in the list of all media", k_NoFlag);
  // With the limit at what is in use, the next allocation fails, here within the medium's
  // constructor.
  const auto limit = static_cast<int32_t>(HeapBytesInUse());
  SetHeapSize(limit, limit);
  EXPECT_THROW(TMedium(k_WantsIdle, scene), ZRAllocFailedException);
  SetHeapSize(kDefaultSoftHeapLimit, kDefaultHardHeapLimit);
  // No destructor runs after a constructor has thrown, so the constructor itself has to take the
  // medium off the scene's list.
  EXPECT_TRUE(scene->GetMedia().IsEmpty());
}

TEST_F(MediumTest, AGroupFindsItsFirstOtherLoadedMember) {
  const int64_t before = HeapBytesInUse();
  {
    auto model = std::make_unique<TMedium>();
    TMedium copy;
    TMedium copyOfCopy;
    model->RegisterDependent(&copy);
    // Registering with a copy joins the model's group, so the model finds this one as well.
    copy.RegisterDependent(&copyOfCopy);

    copyOfCopy.SetState(kLoaded);
    // A medium does not count itself, even when it is the only one loaded.
    EXPECT_EQ(copyOfCopy.DependentLoaded(), nullptr);
    EXPECT_EQ(model->DependentLoaded(), &copyOfCopy);
    model->SetState(kLoaded);
    // Two members are loaded now, and the model comes first in the group.
    EXPECT_EQ(copy.DependentLoaded(), model.get());
    model.reset();
    // The group outlives the medium that began it.
    EXPECT_EQ(copy.DependentLoaded(), &copyOfCopy);

    copy.SetState(kLoaded);
    copy.UnregisterDependent(&copyOfCopy);
    EXPECT_EQ(copy.DependentLoaded(), nullptr);
    EXPECT_EQ(copyOfCopy.DependentLoaded(), nullptr);
  }
  // The group's own memory must be gone along with its members.
  EXPECT_EQ(HeapBytesInUse(), before);
}

TEST_F(MediumTest, AMediumIsInOneGroupOnce) {
  TMedium first;
  TMedium second;
  auto member = std::make_unique<TMedium>();
  member->SetState(kLoaded);
  first.RegisterDependent(member.get());
  // Moves the member out of the first group; the repetition below must not enter it twice, or an
  // entry would be left behind when it is deleted.
  second.RegisterDependent(member.get());
  second.RegisterDependent(member.get());
  EXPECT_EQ(first.DependentLoaded(), nullptr);
  EXPECT_EQ(second.DependentLoaded(), member.get());
  member.reset();
  EXPECT_EQ(second.DependentLoaded(), nullptr);
}

TEST_F(MediumTest, CopiesFollowTheirDescription) {
  // Only a number, or a file name and a number, is accepted. Anything else, such as a third
  // parameter or a negative number, still gives a copy, but one without file name, flags or scene.
  const struct {
    const char* params;
    const char* file;
    int32_t flags;
    bool owned;
  } cases[] = {
      {"6", "", 6, true},          {"a.dat 6", "a.dat", 6, true}, {"", "", 0, false},
      {"a.dat", "", 0, false},     {"-6", "", 0, false},          {"a.dat -6", "", 0, false},
      {"a.dat 6 7", "", 0, false},
  };
  TMedium exemplar;
  for (const auto& [params, file, flags, owned] : cases) {
    SCOPED_TRACE(params);
    TObjectDesc desc("medm");
    desc.AddParams(params);
    const std::unique_ptr<TMedium> copy(dynamic_cast<TMedium*>(exemplar.CreateCopy(desc, scene)));
    EXPECT_EQ(copy->GetFilename(), file);
    EXPECT_EQ(copy->GetFlags(), flags);
    EXPECT_EQ(scene->GetMedia().Contains(copy.get()), owned);
  }
  // The id does not match the medium's own, so there is no copy at all.
  EXPECT_EQ(exemplar.CreateCopy(TObjectDesc("pict"), scene), nullptr);
}

class GraphicTest : public SceneTest, public TNotifyHandler {
 protected:
  GraphicTest() { Start(); }

  void Notify(const TEvent& event, TMedium* medium) override {
    scripts.Add(medium->GetFilename() + " handler " + std::to_string(event.GetType()));
  }

  /// Rests the mouse at a point, and forgets the scripts that ran on the way.
  void PointAt(TPoint point) {
    MoveMouse(point);
    scripts.Take();
  }

  // Five pixels inside tile a, which covers 100 to 119 both ways; kOnB lies likewise in b.
  static constexpr TPoint kOnA{105, 105};
  static constexpr TPoint kOnB{205, 105};
  Tile* a = AddTile("a", {100, 100, 20, 20});
  Tile* b = AddTile("b", {200, 100, 20, 20});
};

TEST_F(GraphicTest, AClickRunsDownUserAndUp) {
  a->SetNotifyHandler(this);
  Click(kOnA);
  EXPECT_THAT(scripts.Take(), ElementsAre("a mouse enter", "a mouse down", "a handler 101",
                                          "a handler 102", "a user", "a mouse up"));
  EXPECT_THAT(host.debugLines, ElementsAre("SetMUcursor to: a"));
}

TEST_F(GraphicTest, AReleaseElsewhereIsNoClick) {
  a->SetNotifyHandler(this);
  PressMouse(kOnA);
  scripts.Take();
  ReleaseMouse(kOnB);
  // There is no "user" for either tile: a was pressed but not released, and b the other way round.
  EXPECT_THAT(scripts.Take(), ElementsAre("b mouse enter", "a mouse leave", "b mouse up"));
  EXPECT_FALSE(a->GetState(kPressed));
  // The press sets this flag so that a hears of the release wherever it happens; it must be
  // cleared again afterwards.
  EXPECT_FALSE(a->GetFlag(k_WantsNotify));
}

TEST_F(GraphicTest, ADragFollowsTheMouseEvenOffTheMedium) {
  a->SetFlag(k_Draggable);
  PressMouse(kOnA);
  MoveMouse({110, 108});
  // The tile was grabbed 5 pixels in from its corner and keeps that distance: (110 - 5, 108 - 5) =
  // (105, 103).
  EXPECT_EQ(a->GetBounds(), (TRect{105, 103, 20, 20}));
  ReleaseMouse({305, 205});
  // The release has already moved the tile to (300, 200); this later move must not take it along.
  MoveMouse({306, 206});
  EXPECT_EQ(a->GetBounds(), (TRect{300, 200, 20, 20}));

  PressMouse(kOnB);
  MoveMouse({210, 108});
  EXPECT_EQ(b->GetBounds().left, 200);
}

TEST_F(GraphicTest, ChangesUnderAStillMouseRunLeaveButNeverEnter) {
  // Lies exactly over a, in a scene of its own, and is not shown yet.
  Tile* cover = AddTile("cover", {100, 100, 20, 20}, k_NoFlag, new TScene);
  PointAt(kOnA);

  cover->Show();
  EXPECT_EQ(ZRGraphic::GetMediumUnderCursor(), cover);
  cover->Hide();
  EXPECT_EQ(ZRGraphic::GetMediumUnderCursor(), a);
  a->Hide();
  EXPECT_EQ(ZRGraphic::GetMediumUnderCursor(), nullptr);
  // The medium on record changes with each step, but only leave scripts run, as the mouse itself
  // did not move.
  EXPECT_THAT(scripts.Take(),
              ElementsAre("cover load", "a mouse leave", "cover show", "cover mouse leave",
                          "cover hide", "a mouse leave", "a hide"));
}

TEST_F(GraphicTest, ASceneThatStartsUnderTheMouseRunsEnter) {
  PointAt(kOnA);
  scene->Kill();
  scripts.Take();
  scene->Play();
  // Enter comes once, after both tiles are shown.
  EXPECT_THAT(scripts.Take(), ElementsAre("a load", "a show", "b load", "b show", "a mouse enter"));
}

TEST_F(GraphicTest, AMediumIsNotLeftWhileItIsBeingEntered) {
  Tile* glow = AddTile("glow", {100, 100, 20, 20}, k_NoFlag);
  scene->DemoteToBack(glow);
  // Shows another medium while a is still being entered. That change must not make a count as
  // left.
  a->Script(kNameMouseEnter, glow, kNameShow);
  // Keeps PointAt() from entering a already, so that the move below is the first to do so.
  gStage->HideCursor();
  PointAt(kOnA);
  gStage->ShowCursor();

  MoveMouse({106, 106});
  EXPECT_THAT(scripts.Take(), ElementsAre("a mouse enter", "glow load", "glow show"));
}

TEST_F(GraphicTest, ADeletedMediumIsNoLongerUnderTheCursor) {
  // Shows the medium again while it is being deleted, which must not put it back on record as the
  // one under the cursor.
  a->Script(kNameMouseLeave, a, kNameShow);
  PointAt(kOnA);
  delete a;
  EXPECT_THAT(scripts.Take(), ElementsAre("a mouse leave"));
  EXPECT_EQ(ZRGraphic::GetMediumUnderCursor(), nullptr);

  // Moving off a medium onto nothing leaves it on record.
  PointAt(kOnB);
  PointAt({400, 400});
  ASSERT_EQ(ZRGraphic::GetMediumUnderCursor(), b);
  delete b;
  EXPECT_EQ(ZRGraphic::GetMediumUnderCursor(), nullptr);
}

TEST_F(GraphicTest, OnlyAChangeThatShowsIsRedrawn) {
  Tile* ground = AddTile("ground", {0, 0, 640, 480});
  ground->Show();
  // The ground fills the stage, so its drawn list holds the areas redrawn. Taking the list empties
  // it for the next check.
  const auto redrawn = [&] {
    Settle();
    return std::exchange(ground->drawn, {});
  };
  b->Hide();
  redrawn();

  // None of these four shows: a is already at that place and has no clip, and b is hidden.
  a->Move(100, 100);
  a->ClipOff();
  b->Move(40, 40);
  b->Clip({0, 0, 5, 5});
  EXPECT_THAT(redrawn(), IsEmpty());
  a->Move(300, 200);
  // Both the place it left and the new one need drawing.
  EXPECT_THAT(redrawn(), ElementsAre(TRect{100, 100, 20, 20}, TRect{300, 200, 20, 20}));
  a->Clip({0, 0, 5, 5});
  EXPECT_THAT(redrawn(), ElementsAre(TRect{300, 200, 20, 20}));
}

TEST_F(GraphicTest, SetCursorNeedsItsText) {
  a->Script("with", b, kNameSetCursor, "hand");
  a->Script("without", b, kNameSetCursor);
  a->DoScript("with");
  a->DoScript("without");
  // Without a text the action reports failure and leaves "hand" as it was.
  EXPECT_FALSE(b->DoAction(kNameSetCursor));
  EXPECT_EQ(b->GetCursor(), "hand");
}

}  // namespace
