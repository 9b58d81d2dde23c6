/*
 * Checks how an application orders its scenes, passes idle time and events to them, gives up
 * memory and shuts down, with a few tests of its file prompt, command line and machine checks at
 * the end. Most tests add SpyScenes whose scripts are recorded under a label, then compare the
 * order of the recorded lines. Several let a script delete or add scenes while the application is
 * walking through them.
 */
#include "framework/runtime/application.h"

#include <limits>

#include "framework/runtime/window.h"
#include "tests/framework/runtime/stage_props.h"
#include "tests/support/script_recorder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ApplicationTest : public AppTest {
 protected:
  SpyScene* AddScene(const std::string& label, int32_t flags = k_NoFlag) {
    auto* scene = new SpyScene(flags);
    scripts.Record(scene, label, {kNameIdle, kNameUnload, kNameUninit, kNameKill});
    // Returning true keeps the event from the scenes further back, which the "greedy" scene does.
    // The label is copied into the handler because that outlives this call.
    scene->onEvent = [this, label](const TEvent&) {
      scripts.Add(label + " hears");
      return label == "greedy";
    };
    return scene;
  }

  /// Initialised and loaded, but not playing.
  SpyScene* AddRestingScene(const std::string& label, int32_t flags = k_NoFlag) {
    SpyScene* scene = AddScene(label, flags);
    scene->Init();
    scene->Load();
    return scene;
  }

  std::vector<TScene*> Scenes() const {
    std::vector<TScene*> scenes;
    for (TScene* scene : *app->GetScenes()) scenes.push_back(scene);
    return scenes;
  }

  ScriptRecorder scripts;
};

TEST_F(ApplicationTest, ScenesStandByFallingLayerWithTheNewestInFront) {
  auto* first = new TScene;
  auto* far = new TScene;
  far->SetLayer(5);
  auto* near = new TScene;
  near->SetLayer(-1);
  auto* last = new TScene;
  // The list runs from back to front: layer 5, then the two of layer 0 in order of creation, then
  // -1. GetScene searches it in that order, so of two scenes with the same ID the one further back
  // is found.
  EXPECT_THAT(Scenes(), ElementsAre(far, first, last, near));

  first->SetSceneID(7);
  near->SetSceneID(7);
  EXPECT_EQ(app->GetScene(7), first);
  delete first;
  EXPECT_EQ(app->GetScene(7), near);
  EXPECT_EQ(app->GetScene(8), nullptr);
}

TEST_F(ApplicationTest, PlayingScenesIdleFromTheBackAndHearFromTheFront) {
  for (const char* label : {"back", "greedy", "front"}) AddScene(label)->Play();
  AddScene("resting");

  RunPasses();
  EXPECT_THAT(scripts.Take(), ElementsAre("back idle", "greedy idle", "front idle"));
  app->Notify(TEvent(kE_MouseDown));
  EXPECT_THAT(scripts.Take(), ElementsAre("front hears", "greedy hears"));
  // An event of this kind is not passed to the scenes at all.
  app->Notify(TEvent(kE_Activate));
  EXPECT_THAT(scripts.Take(), IsEmpty());
}

TEST_F(ApplicationTest, AWalkSurvivesScriptsThatDeleteScenes) {
  SpyScene* first = AddScene("first");
  SpyScene* second = AddScene("second", k_DontDispose);
  SpyScene* third = AddScene("third");
  first->SetFlag(k_DontDispose);
  // The walk is at "first" when both it and the next scene vanish. It must go on to "third"
  // without touching either, and "second" never gets its idle call.
  first->Script(kNameIdle, app.get(), [=] {
    delete second;
    delete first;
  });
  for (SpyScene* scene : {first, second, third}) scene->Play();

  RunPasses();
  EXPECT_THAT(scripts.Take(), ElementsAre("first idle", "second kill", "second uninit",
                                          "first kill", "first uninit", "third idle"));
}

TEST_F(ApplicationTest, CleanUpReachesScenesThatScriptsAddOrDelete) {
  SpyScene* playing = AddScene("playing", k_DontDispose);
  playing->Play();
  playing->Script(kNameKill, app.get(), [=, this] {
    // Layer 9 puts the new scene at the back, behind the one being cleaned up, so a single walk
    // forward from there would miss it. "untouched" was never initialised and so runs no script.
    AddRestingScene("late")->SetLayer(9);
    delete playing;
  });
  AddScene("untouched");

  ShutDown();
  EXPECT_THAT(scripts.Take(), ElementsAre("playing kill", "playing uninit", "late uninit"));
}

TEST_F(ApplicationTest, NothingIdlesOnceAQuitIsGranted) {
  SpyScene* quitter = AddScene("quitter");
  quitter->Script(kNameIdle, app.get(), kNameQuit);
  quitter->Play();
  AddScene("other")->Play();

  // "other" stands in front and would idle later in the same pass, but the quit stops that pass
  // too.
  EXPECT_FALSE(RunPasses(3));
  EXPECT_THAT(scripts.Take(), ElementsAre("quitter idle"));
  EXPECT_THAT(host.Windows(), IsEmpty());
}

TEST_F(ApplicationTest, ReliefReleasesOneItemAtATimeAndTheLeastNeededFirst) {
  AddRestingScene("kept", k_DontUnload | k_DontUninit);
  AddRestingScene("plain");
  // The pin lets the scene be unloaded but not uninitialised, as the lines expected below show.
  const TScene::Pin pin(AddRestingScene("pinned"));
  std::vector<Tile*> hidden;
  for (SpyScene* scene : {AddScene("playing"), AddScene("playing too")}) {
    scene->Play();
    hidden.push_back(ShowTile(scene, {50, 50}, {"R"}));
    hidden.back()->Hide();
  }
  const Tile* shown = ShowTile(hidden[0]->GetOwner(), {50, 50}, {"R"});

  for (const char* line : {"plain unload", "pinned unload", "plain uninit"}) {
    EXPECT_TRUE(app->FreeMemory(false));
    EXPECT_THAT(scripts.Take(), ElementsAre(line));
  }
  // Without the argument true, relief stops at resting scenes that allow it. With true it goes on
  // to unload "kept" despite k_DontUnload, though never to uninitialise it, and then takes the
  // hidden media of playing scenes.
  EXPECT_FALSE(app->FreeMemory(false));

  EXPECT_TRUE(app->FreeMemory(true));
  EXPECT_THAT(scripts.Take(), ElementsAre("kept unload"));
  for (const Tile* tile : hidden) {
    // Still loaded just before its own turn, which proves that the earlier call took one item and
    // no more.
    EXPECT_TRUE(tile->GetState(kLoaded));
    EXPECT_TRUE(app->FreeMemory(true));
    EXPECT_FALSE(tile->GetState(kLoaded));
  }
  EXPECT_FALSE(app->FreeMemory(true));
  // A visible medium is spared even when nothing else is left to release.
  EXPECT_TRUE(shown->GetState(kLoaded));
}

TEST_F(ApplicationTest, AMediumThatLoadsAgainIsNoRelief) {
  Tile* tile = ShowTile(PlaySpyScene(), {50, 50}, {"R"});
  tile->Hide();
  // The unload is undone at once, so nothing was gained. If it counted as relief, a caller
  // repeating FreeMemory while it returns true would never finish.
  tile->Script(kNameUnload, tile, kNameLoad);
  EXPECT_FALSE(app->FreeMemory(true));
}

TEST_F(ApplicationTest, TheHeapAsksForReliefPastItsSoftLimit) {
  AddRestingScene("resting");
  // The soft limit is set to exactly what is in use, after the scene has loaded, so the next 100
  // bytes exceed it. That one allocation asks repeatedly, until the scene is both unloaded and
  // uninitialised.
  SetHeapSize(static_cast<int32_t>(HeapBytesInUse()), std::numeric_limits<int32_t>::max());

  const THeapArray<uint8_t> block(100);
  EXPECT_THAT(scripts.Take(), ElementsAre("resting unload", "resting uninit"));
}

TEST_F(ApplicationTest, TheCDPromptBelongsToTheStageAndHidesItsCursor) {
  TFile::SetCDFile("present.cd");
  // Stays -1 if the box never appears, which tells that apart from a hidden cursor at level 0.
  int32_t levelInBox = -1;
  host.OnBox([&] {
    levelInBox = gStage->GetCursorLevel();
    // The file appears while the box is open, so the retry after OK finds it. Both the handler and
    // the answer must be set before Open, which shows the box itself.
    drives.Write("late.dib", "");
  });
  host.AnswerNextBox(platform::Answer::kOk);

  EXPECT_TRUE(TFile("late.dib").Open());
  EXPECT_EQ(levelInBox, 0);
  EXPECT_EQ(gStage->GetCursorLevel(), 1);
  // The setting is static and would otherwise carry over into later tests.
  TFile::SetCDFile();
}

TEST_F(ApplicationTest, OnlySpacesSplitTheCommandLine) {
  const std::string longWord(5000, 'x');
  // Gives four words: a, "b with the tab and c, d", and the long one. Quotes and tabs are ordinary
  // characters, and runs of spaces make no empty words.
  app->SetCmdLine(" a  \"b\tc d\" " + longWord);
  EXPECT_EQ(app->GetNumFileArguments(), 4);
  EXPECT_EQ(app->GetFileArgument(1), "\"b\tc");
  EXPECT_EQ(app->GetFileArgument(3), longWord);
  EXPECT_EQ(app->GetFileArgument(4), std::nullopt);
  EXPECT_EQ(app->GetFileArgument(-1), std::nullopt);

  app->SetCmdLine("");
  EXPECT_EQ(app->GetNumFileArguments(), 0);
}

using MachineCheckTest = DisplayTest;

TEST_F(MachineCheckTest, TheColourCountSaturates) {
  // 32 bits would be 2^32 colours, too many for an int32_t, so the largest value stands in.
  const std::pair<int32_t, int32_t> cases[] = {
      {8, 256}, {15, 32768}, {16, 65536}, {24, 1 << 24}, {32, std::numeric_limits<int32_t>::max()}};
  for (const auto& [bits, colors] : cases) {
    host.SetDisplay({800, 600}, bits);
    const TGraphMode mode = TApplication::GetGraphMode();
    EXPECT_EQ(mode.colors, colors) << bits;
    EXPECT_EQ((TPoint{mode.width, mode.height}), (TPoint{800, 600}));
  }
}

TEST_F(MachineCheckTest, VideoNeedsTheExactDriverName) {
  // The same driver in capitals does not count: the comparison is case-sensitive.
  drives.Write("C:\\WINDOWS\\system.ini", "[mci]\r\nAVIVideo=MCIAVI.DRV\r\n");
  EXPECT_FALSE(TApplication::CheckVideo());
  drives.Write("C:\\WINDOWS\\system.ini", "[mci]\r\nAVIVideo=mciavi.drv\r\n");
  EXPECT_TRUE(TApplication::CheckVideo());
}

}  // namespace
