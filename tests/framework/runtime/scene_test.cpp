// A scene's life, its lists and the order of its media.
#include "framework/runtime/description/object_desc.h"
#include "framework/runtime/description/script_desc.h"
#include "tests/framework/runtime/scene_fixture.h"

namespace {

using testing::ElementsAre;

constexpr TRect kSomewhere{100, 100, 20, 20};

class SceneLifeTest : public SceneTest {
 protected:
  // Recorded under an empty name, the scene's lines read "load" where a tile's read "a load". Idle
  // has to be asked for separately, as AddProbe does.
  SceneLifeTest() {
    scripts.Record(scene);
    scripts.Record(scene, "", {kNameIdle});
  }
};

TEST_F(SceneLifeTest, PlayRunsItsStepsInOrderAndOnlyOnce) {
  AddTile("shown", kSomewhere);
  AddProbe("played", k_Autoplay);
  AddTile("preloaded", kSomewhere, k_Preload);

  scene->Play();
  scene->Play();
  // Preloaded media load before the scene's own load script runs, while an autoshow tile waits
  // until the scene plays and loads as part of being shown.
  EXPECT_THAT(scripts.Take(), ElementsAre("init", "preloaded load", "load", "play", "shown load",
                                          "shown show", "played play"));
  EXPECT_EQ(scene->GetStates(), kPlaying | kLoaded | kInitialised);
}

TEST_F(SceneLifeTest, StopEndsTheMediaAtOnceAndTheSceneAtItsNextIdle) {
  AddTile("a", kSomewhere);
  AddProbe("b", k_WantsIdle);
  Start();

  scene->Stop();
  EXPECT_THAT(scripts.Take(), ElementsAre("a kill", "b kill", "a unload", "unload"));
  // The media are killed and the scene is unloaded, yet it still counts as playing until an idle
  // pass runs its stop script.
  EXPECT_EQ(scene->GetStates(), kPlaying | kStopPending | kInitialised);
  RunPasses(2);
  EXPECT_THAT(scripts.Take(), ElementsAre("stop"));

  scene->Play();
  // There is no "init" here, as a stopped scene stays initialised.
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "play", "a load", "a show"));
}

TEST_F(SceneLifeTest, KillOvertakesAPendingStop) {
  // With this flag neither Stop nor Kill unloads the scene, which is why kLoaded survives below.
  scene->SetFlag(k_DontDispose);
  AddTile("a", kSomewhere);
  Start();

  scene->Stop();
  scene->Kill();
  scene->Kill();
  // The kill script takes the place of the stop script, and the second Kill finds nothing to end.
  EXPECT_THAT(scripts.Take(), ElementsAre("a kill", "kill"));
  EXPECT_EQ(scene->GetStates(), kLoaded | kInitialised);

  Start();
  scene->Idle();
  // An idle line and no "stop" shows that the pending stop did not outlive the kill.
  EXPECT_THAT(scripts.Take(), ElementsAre("idle"));
}

TEST_F(SceneLifeTest, TheNewestIdlesFirstAndAStopLetsThePassFinish) {
  Probe* late = AddProbe("late", k_NoFlag);
  AddProbe("early", k_WantsIdle);
  // "late" joined the scene first but asks for idle time last. The idle list goes by the latter,
  // so it idles first.
  late->SetFlag(k_WantsIdle);
  late->Script(kNameIdle, scene, kNameStop);
  scene->Play();
  scripts.Take();

  RunPasses(2);
  // The stop comes from inside the first pass: media are killed and the scene unloaded at once,
  // but "early" and the scene still get their idle. The stop script waits for the second pass.
  EXPECT_THAT(scripts.Take(), ElementsAre("late idle", "late kill", "early kill", "unload",
                                          "early idle", "idle", "stop"));
}

TEST_F(SceneLifeTest, UnloadAndUninitRefuseToNest) {
  // These scripts call back into the step that runs them. Without a guard, Unload and Uninit would
  // recurse without end.
  scene->Script(kNameUnload, scene, kNameUnload);
  scene->Script(kNameUninit, scene, kNameInit);
  scene->Script(kNameUninit, scene, kNameUninit);
  const TWatch tile(AddTile("a", kSomewhere, k_NoFlag));
  Start();

  // Refused because the scene is playing, so the tile must still exist.
  scene->Uninit();
  EXPECT_TRUE(tile);
  scene->Kill();
  scene->Uninit();
  EXPECT_FALSE(tile);
  EXPECT_THAT(scripts.Take(), ElementsAre("unload", "kill", "uninit", "init"));
  EXPECT_THAT(host.debugLines, ElementsAre("TScene: tried to Uninit while playing",
                                           "TScene: tried to Unload multiple times!",
                                           "TScene: tried to Uninit multiple times!"));
  // The guards must be cleared again, or every later Unload and Uninit would be refused.
  EXPECT_FALSE(scene->GetState(TScene::k_IsUnloading | TScene::k_IsUniniting));
}

TEST_F(SceneLifeTest, ActionsDriveTheStepsButKillIsNotOne) {
  for (const char* action : {"init", "load", "unload", "play", "idle", "stop", "idle", "uninit"}) {
    EXPECT_TRUE(scene->DoAction(action)) << action;
  }
  // Play loads again what "unload" dropped, and "stop" unloads at once. The second idle completes
  // the stop and so gives "stop" and no "idle".
  EXPECT_THAT(scripts.Take(), ElementsAre("init", "load", "unload", "load", "play", "idle",
                                          "unload", "stop", "uninit"));
  EXPECT_FALSE(scene->DoAction(kNameKill));
  EXPECT_THAT(host.debugLines, ElementsAre("Unhandled Action kill"));
}

TEST_F(SceneLifeTest, DeletingAPlayingSceneEndsItInOrder) {
  AddTile("a", kSomewhere);
  Start();
  delete scene;
  // The destructor goes through the same steps as an orderly end, so scripts can still clean up.
  EXPECT_THAT(scripts.Take(), ElementsAre("a kill", "a unload", "unload", "kill", "uninit"));
  EXPECT_TRUE(app->GetScenes()->IsEmpty());
}

TEST_F(SceneTest, ASceneThatNeverPlayedStillDeletesWhatItOwns) {
  // The scene was not initialised, so its destructor has to delete media and conditions without
  // relying on an Uninit that follows play.
  const TWatch medium(AddProbe("a", k_WantsIdle));
  const TWatch condition(scene->Create<TAndIf>(scene, std::initializer_list<TIf*>{}));
  delete scene;
  EXPECT_FALSE(medium);
  EXPECT_FALSE(condition);
}

TEST_F(SceneTest, ConditionsGoWithTheirSceneAndNotWithTheirCombinator) {
  // This one has no scene and lives on the stack, so the part that refers to it must not delete
  // it.
  TOrIf unowned(nullptr, {});
  const TWatch part(scene->Create<TNotIf>(scene, &unowned));
  delete new TAndIf(scene, {part.Get()});
  EXPECT_TRUE(part);

  scene->Init();
  scene->Uninit();
  EXPECT_FALSE(part);
}

TEST_F(SceneTest, AMediumIsInEachListOnlyOnce) {
  Tile* named = AddTile("a.dib", kSomewhere, k_Autoshow | k_WantsIdle);
  Probe* nameless = AddProbe("", k_WantsNotify);
  Start();

  // Each call repeats a membership that already exists: it is reported, and the list keeps its
  // single entry.
  scene->AddMedium(named);
  scene->AddMedium(nameless);
  named->SetFlag(k_WantsIdle);
  nameless->SetFlags(k_WantsNotify);
  named->SetState(kVisible);
  EXPECT_THAT(host.debugLines, ElementsAre("a.dib added to media list twice.",
                                           "-no filename- added to media list twice.",
                                           "a.dib added to media IDLE list twice.",
                                           "-no filename- added to media NOTIFY list twice.",
                                           "a.dib added to media VISIBLE list twice."));
  EXPECT_EQ(scene->GetMedia().GetNumElements(), 2u);
  EXPECT_EQ(scene->GetVisibleMedia().GetNumElements(), 1u);
  // Hiding a medium that is not in the visible list is an error, not a request without effect.
  EXPECT_THROW(scene->SetMediumVisible(nameless, false), ZRAssertException);
}

TEST_F(SceneTest, FindMediumAnswersTheBackMost) {
  scene->Create<TMedium>(k_NoFlag, scene, 1);
  // Two media share the number 2; the one created first stands further back and is the answer.
  TMedium* back = scene->Create<TMedium>(k_NoFlag, scene, 2);
  scene->Create<TMedium>(k_NoFlag, scene, 2);
  EXPECT_EQ(scene->FindMedium(2), back);
  EXPECT_EQ(scene->FindMedium(3), nullptr);
}

TEST_F(SceneTest, TheVisibleListFollowsEveryChangeOfOrder) {
  Tile* a = AddTile("a", kSomewhere, k_NoFlag);
  Tile* b = AddTile("b", kSomewhere, k_NoFlag);
  Tile* hidden = AddTile("_", kSomewhere, k_NoFlag);
  Tile* c = AddTile("c", kSomewhere, k_NoFlag);
  // Shown in another order than they were created, to prove that the visible list goes by the
  // media list and not by the time of showing.
  for (Tile* tile : {c, a, b}) tile->Show();

  const auto send = [this](const char* action, TScriptable* object) {
    const TActionParam param(object);
    EXPECT_TRUE(scene->DoAction(action, &param));
  };
  // Orders read from back to front, and each step starts from the result of the last. Promote
  // moves one place, counting hidden media: "ba_c" becomes "b_ac". A second medium names the
  // neighbour to stand next to, and a medium given itself just moves one place. A null, an object
  // that is no medium, or no parameter changes nothing.
  const struct {
    std::function<void()> change;
    std::string order;
  } steps[] = {
      {[] {}, "ab_c"},
      {[&] { send("promote", a); }, "ba_c"},
      {[&] { send("promote", a); }, "b_ac"},
      {[&] { send("promote", c); }, "b_ac"},
      {[&] { send("demote", c); }, "b_ca"},
      {[&] { send("demote", b); }, "b_ca"},
      {[&] { send("promotetofront", b); }, "_cab"},
      {[&] { send("demotetoback", a); }, "a_cb"},
      {[&] { scene->Promote(a, c); }, "_cab"},
      {[&] { scene->Demote(b, hidden); }, "b_ca"},
      {[&] { scene->Demote(a, a); }, "b_ac"},
      {[&] { scene->PromoteToFront(hidden); }, "bac_"},
      {[&] { send("promote", nullptr); }, "bac_"},
      {[&] { send("demotetoback", gStage); }, "bac_"},
      {[&] { scene->DoAction("promotetofront"); }, "bac_"},
  };
  // Copied rather than referenced, since the table is constant and the underscore is erased from
  // the order.
  for (auto [change, order] : steps) {
    change();
    EXPECT_EQ(NamesOf(scene->GetMedia()), order);
    std::erase(order, '_');
    EXPECT_EQ(NamesOf(scene->GetVisibleMedia()), order);
  }
}

TEST_F(SceneTest, OnlyAnObjectCanBeTheMediumOfAChangeOfOrder) {
  AddTile("a", kSomewhere)->Show();
  AddTile("b", kSomewhere)->Show();
  const TActionParam notObjects[] = {TActionParam(int32_t{8}), TActionParam("a"),
                                     TActionParam(2.5F), TActionParam(TActionParam::Point{1, 2})};
  for (const char* action : {"promote", "promotetofront", "demote", "demotetoback"}) {
    for (const TActionParam& param : notObjects) {
      EXPECT_THROW(scene->DoAction(action, &param), ZRAssertException) << action;
    }
    // An empty parameter is accepted and does nothing, unlike one that holds a value of the wrong
    // kind.
    const TActionParam empty{};
    EXPECT_TRUE(scene->DoAction(action, &empty));
  }
  EXPECT_EQ(NamesOf(scene->GetMedia()), "ab");
}

TEST_F(SceneTest, AVisibleMediumThatNeverJoinedStandsAtTheBack) {
  AddTile("a", kSomewhere)->Show();
  Tile stray("b", kSomewhere, k_NoFlag, nullptr);
  // Setting the owner does not put the tile in the media list, so the visible list has no position
  // to copy.
  stray.SetOwner(scene);
  stray.Show();
  EXPECT_EQ(NamesOf(scene->GetVisibleMedia()), "ba");
}

TEST_F(SceneTest, ARestackedMediumIsLoadedAndRedrawn) {
  Tile* red = AddTile("red", kSomewhere);
  red->color = 'R';
  AddTile("white", kSomewhere);
  Start();
  EXPECT_EQ(WindowPixel(100, 100), 0xFFFFFFu);

  // The tile stays visible though unloaded, so restacking has to load it, without a second "show".
  red->Unload();
  scene->PromoteToFront(red);
  EXPECT_THAT(scripts.Take(), ElementsAre("red unload", "red load"));
  Settle();
  EXPECT_EQ(WindowPixel(100, 100), 0xFF0000u);
}

TEST_F(SceneTest, AnotherScenesMediumChangesOwnerOnlyAtTheFrontOrBack) {
  auto* other = new TScene;
  Tile* stranger = AddTile("s", kSomewhere, k_NoFlag, other);
  stranger->Show();
  AddTile("a", kSomewhere);
  Start();

  // Promote by one place needs a position in this scene's list, which a stranger does not have.
  EXPECT_THROW(scene->Promote(stranger), ZRAssertException);
  scene->DemoteToBack(stranger);
  EXPECT_EQ(stranger->GetOwner(), scene);
  // The tile must survive this, as it now belongs to the other scene's former rival and no longer
  // to it.
  delete other;
  EXPECT_EQ(NamesOf(scene->GetVisibleMedia()), "sa");
}

/// Holds on every other time it is asked.
class EveryOtherTime : public TIf {
 public:
  using TIf::TIf;

  // False the first time, true the second, and so on by turns.
  bool Compare() override { return ++mAsked % 2 == 0; }

 private:
  int mAsked = 0;
};

TEST_F(SceneTest, ASceneBuiltFromDescriptionsPlays) {
  TMultiObjectDesc plan("scen");
  for (const char* name : {"intro", "outro"}) {
    auto desc = std::make_unique<TObjectDesc>("medm");
    desc->AddParams(std::string(name) + ".dat");
    desc->AddParam(Param(k_DontDispose));
    plan.AddObjectDesc(name, std::move(desc));
  }
  TMedium exemplar;
  std::map<std::string, TScriptable*, std::less<>> objects;
  for (auto child = plan.DescListStart(); child != plan.DescListEnd(); ++child) {
    const std::string& name = child->first.GetName();
    objects[name] = exemplar.CreateCopy(*child->second, scene);
    scripts.Record(objects[name], name, {kNameLoad});
  }
  // The text names the reason, the target and the action: when the scene plays, "intro" is told to
  // load.
  TScriptDesc entry;
  entry.AddParams("play, intro, load");
  // The target is known by name only, so the caller looks up the object. A failure ends the test,
  // as the rest relies on this script.
  ASSERT_TRUE(scene->Script(entry, objects.find(entry.GetTargetName().value())->second));
  objects["intro"]->Script(kNameLoad, objects["outro"], kNameLoad,
                           scene->Create<EveryOtherTime>(scene));

  scene->Play();
  EXPECT_EQ(NamesOf(scene->GetMedia()), "intro.datoutro.dat");
  EXPECT_THAT(scripts.Take(), ElementsAre("intro load"));
  // Play does nothing while the scene plays, so it must end first. The condition is then asked a
  // second time and holds, and "outro" loads too.
  scene->Kill();
  scene->Play();
  EXPECT_THAT(scripts.Take(), ElementsAre("intro load", "outro load"));
}

}  // namespace
