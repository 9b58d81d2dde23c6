// Scripts and memory relief that pull the ground from under the step they interrupt. Most of what
// could go wrong here is a use of freed memory, which the sanitizers report.
#include "tests/framework/runtime/scene_fixture.h"

namespace {

/// Two overlapping tiles and a probe, taken through every step that runs a script.
struct Cast {
  // The watches turn empty when their object is deleted, so a step or a mishap can tell what is
  // left.
  TWatch<TScene> scene;
  TWatch<Tile> back;
  TWatch<Tile> front;
  TWatch<Probe> probe;
};

// A plain function pointer is enough, as the lambdas in the table capture nothing and get what
// they need from the cast.
struct Mishap {
  const char* name;
  void (*strike)(const Cast& cast);
};

/// Deleting an object from inside its own destructor is beyond help.
template <typename T>
void Delete(const TWatch<T>& object) {
  if (object && !object->IsRetired()) delete object.Get();
}

void KillAndUninit(const Cast& cast) {
  if (cast.scene) cast.scene->Kill();
  // Asked again because a script run by Kill may have deleted the scene. Kill comes first since a
  // playing scene refuses Uninit.
  if (cast.scene) cast.scene->Uninit();
}

constexpr Mishap kMishaps[] = {
    {"DeleteBack", [](const Cast& cast) { Delete(cast.back); }},
    {"DeleteFront", [](const Cast& cast) { Delete(cast.front); }},
    {"DeleteProbe", [](const Cast& cast) { Delete(cast.probe); }},
    {"DeleteScene", [](const Cast& cast) { Delete(cast.scene); }},
    {"Uninit", KillAndUninit},
    {"Stop", [](const Cast& cast) { cast.scene->Stop(); }},
    {"Hide", [](const Cast& cast) { cast.back ? cast.back->Hide() : void(); }},
    {"Show", [](const Cast& cast) { cast.back ? cast.back->Show() : void(); }},
    {"Reorder", [](const Cast& cast) { cast.scene->PromoteToFront(cast.back.Get()); }},
    {"Quit", [](const Cast&) { gApplication->Quit(); }},
};

// Each mishap is a test of its own, and each call of PlayThrough is one full life of a scene with
// the mishap at one chosen script.
class ReentryTest : public SceneTest, public testing::WithParamInterface<Mishap> {
 protected:
  /// The mishap strikes inside the script of that number. False when there are not that many.
  bool PlayThrough(int unluckyScript) {
    Restart();
    // This point lies in both tiles, so showing or hiding one also changes what is under the
    // mouse.
    MoveMouse({115, 115});
    // ShutDown deletes the scene of a run, so the next needs a new one, set before AddTile and
    // AddProbe use the member.
    scene = new TScene;
    // Braces evaluate from left to right, which puts the back tile behind the front one in the
    // scene's list.
    const Cast cast{scene, AddTile("back", {100, 100, 20, 20}, k_Autoshow | k_Preload),
                    AddTile("front", {110, 110, 20, 20}, k_Autoshow | k_Autoplay | k_Draggable),
                    AddProbe("probe", k_Autoplay | k_WantsIdle | k_WantsNotify)};
    int scriptsRun = 0;
    OnEveryScript(cast, [&] {
      // The count is compared before it grows, so 0 means the first script. Scripts set off by the
      // strike itself are counted too, but cannot strike again.
      if (scriptsRun++ == unluckyScript) GetParam().strike(cast);
    });

    // The moves go from the back tile alone at 105 to both tiles at 115, and the press, move and
    // release drag the front one. Idle follows Stop because a scene ends its stop there, and the
    // second Play starts it anew.
    const std::function<void()> steps[] = {
        [&] { cast.scene->Play(); },
        [&] { cast.scene->Idle(); },
        [&] { cast.scene->Notify(TEvent(kE_MouseMove, 105, 105)); },
        [&] { cast.scene->Notify(TEvent(kE_MouseMove, 115, 115)); },
        [&] { cast.scene->Notify(TEvent(kE_MouseDown, 115, 115)); },
        [&] { cast.scene->Notify(TEvent(kE_MouseMove, 116, 116)); },
        [&] { cast.scene->Notify(TEvent(kE_MouseUp, 116, 116)); },
        [&] { cast.scene->Notify(TEvent(kE_KeyDown)); },
        [&] { Send(cast.front, kNameHide); },
        [&] { Send(cast.front, kNameShow); },
        [&] { Send(cast.back, kNameUnload); },
        [&] { gStage->RefreshOffscreen(); },
        [&] { Send(cast.back, kNameUnload); },
        [&] { cast.scene->PromoteToFront(cast.back.Get()); },
        [&] { cast.scene->Stop(); },
        [&] { cast.scene->Idle(); },
        [&] { cast.scene->Play(); },
        [&] { Delete(cast.front); },
        [&] { KillAndUninit(cast); },
    };
    for (const auto& step : steps) {
      // A mishap may have deleted the scene, and every later step would need it.
      if (!cast.scene) break;
      step();
      if (cast.scene) ExpectVisibleListInStep(*cast.scene.Get());
    }
    // Runs even after an early end, and before the function returns, as scripts run here still use
    // the local counter.
    ShutDown();
    EXPECT_FALSE(cast.scene || cast.back || cast.front || cast.probe);
    EXPECT_EQ(ZRGraphic::GetMediumUnderCursor(), nullptr);
    // With 60 scripts, number 59 strikes and answers true; number 60 finds no script and ends the
    // caller's loop.
    return scriptsRun > unluckyScript;
  }

 private:
  void OnEveryScript(const Cast& cast, const std::function<void()>& action) {
    // The list type is spelled out because the pointers have different types and could not be
    // deduced.
    for (TScriptable* source : std::initializer_list<TScriptable*>{
             cast.scene.Get(), cast.back.Get(), cast.front.Get(), cast.probe.Get()}) {
      for (const char* reason :
           {"init", "uninit", "load", "unload", "play", "stop", "kill", "idle", "show", "hide",
            "event", "user", "mouse down", "mouse up", "mouse enter", "mouse leave"}) {
        source->Script(reason, &scripts, action);
      }
    }
  }

  static void Send(const TWatch<Tile>& tile, const TSharedName& action) {
    if (tile) tile->DoAction(action);
  }

  // The visible list must hold exactly the media marked visible, in the order of the full list.
  static void ExpectVisibleListInStep(const TScene& checked) {
    std::string visible;
    for (const TMedium* medium : checked.GetMedia()) {
      if (medium->GetState(kVisible)) visible += medium->GetFilename();
    }
    EXPECT_EQ(NamesOf(checked.GetVisibleMedia()), visible);
  }
};

TEST_P(ReentryTest, StrikesInEveryScriptInTurn) {
  int script = 0;
  while (PlayThrough(script)) {
    // Stops at the first script that fails, so that its number is the one reported.
    ASSERT_FALSE(HasFailure()) << "in script " << script;
    ++script;
  }
  // Guards against a cast that runs so few scripts that the loop would prove little.
  EXPECT_GT(script, 50);
}

// The mishap's name becomes part of the test's name, so it must stay unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Mishaps, ReentryTest, testing::ValuesIn(kMishaps),
                         [](const auto& mishap) { return mishap.param.name; });

/// Builds its media as the installer's scenes do, once it counts as initialised.
class SelfBuildingScene : public TScene {
 public:
  void Init() override {
    TScene::Init();
    Tile* first = Create<Tile>("a", TRect{}, k_Preload | k_WantsIdle, this);
    Tile* second = Create<Tile>("b", TRect{}, k_NoFlag, this);
    // Loading the scene preloads "a", whose load script then shows "b".
    first->Script(kNameLoad, second, kNameShow);
    first->RegisterDependent(second);
  }
};

TEST_F(SceneTest, MemoryReliefSparesASceneAtRestWhileItIsBeingWorkedOn) {
  auto* resting = new SelfBuildingScene;
  // With a soft limit of 0, any allocation asks for memory relief, also those made inside Init and
  // Load.
  SetHeapSize(0, kDefaultHardHeapLimit);
  resting->DoAction(kNameInit);
  resting->Load();
  EXPECT_EQ(NamesOf(resting->GetMedia()), "ab");
  EXPECT_EQ(NamesOf(resting->GetVisibleMedia()), "b");

  // One allocation while nobody works on the scene: now relief may take it, and it loses its media
  // and its states but is not deleted.
  HeapFree(HeapAllocate(1));
  SetHeapSize(kDefaultSoftHeapLimit, kDefaultHardHeapLimit);
  EXPECT_EQ(resting->GetStates(), 0);
  EXPECT_TRUE(resting->GetMedia().IsEmpty());
}

TEST_F(SceneTest, MemoryReliefSparesACombinatorWhileItIsBuilt) {
  TIf* part = scene->Create<TAndIf>(scene, std::initializer_list<TIf*>{});
  // This leaves the scene a spare node, so that the next condition joins it without allocating.
  delete new TNotIf(scene, part);
  // Uninit deletes a scene's conditions, so relief that chose this scene would take the part, and
  // the combinator with it, in the middle of its constructor.
  scene->Init();

  // There is room for the combinator, but not for its list of parts.
  SetHeapSize(static_cast<int32_t>(HeapBytesInUse() + sizeof(TAndIf) + 16), kDefaultHardHeapLimit);
  const TWatch<TIf> all = new TAndIf(scene, {part, part});
  EXPECT_TRUE(all && all->Compare());
}

TEST_F(SceneTest, MemoryReliefMayDeleteASceneAsItStarts) {
  auto* resting = new TScene;
  resting->Load();
  const TWatch starting(scene);
  // The chain: Play runs the play script, which drops the soft limit to 0; the next allocation
  // unloads the resting scene, and its unload script deletes the scene that is still inside Play.
  resting->Script(kNameUnload, scene, [this] { delete scene; });
  scene->Script(kNamePlay, scene, [] { SetHeapSize(0, kDefaultHardHeapLimit); });

  scene->Play();
  EXPECT_FALSE(starting);
}

}  // namespace
