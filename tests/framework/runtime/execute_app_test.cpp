// Whole lives of an application, from WinMain to its return.
#include "framework/runtime/execute_app.h"

#include <algorithm>
#include <map>
#include <set>

#include "framework/base/fatal_error.h"
#include "framework/base/util.h"
#include "framework/display/screen_dc.h"
#include "framework/media/picture.h"
#include "framework/runtime/event_handler.h"
#include "framework/runtime/sound_session.h"
#include "framework/runtime/window.h"
#include "platform/files/drives.h"
#include "platform/graphics/palette.h"
#include "platform/resources.h"
#include "tests/framework/runtime/stage_props.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Records each step of the application's life, and lets a test act in it or refuse it.
struct Plot : TSoundSession {
  // Records the step first, then runs its action, and looks at the refusals last. A step whose
  // action throws is therefore still on the list, and an action can change whether its own step is
  // refused.
  bool Step(const std::string& name) {
    steps.push_back(name);
    if (actions.contains(name)) actions[name]();
    return !refused.contains(name);
  }

  void Init(TWindow* /*window*/) override { Step("InitSound"); }
  void Cleanup() override { Step("CleanupSound"); }
  virtual ~Plot() = default;

  std::vector<std::string> steps;
  std::map<std::string, std::function<void()>> actions;
  std::set<std::string> refused;
};

class PlottedApp : public TApplication {
 public:
  // The plot also serves as the sound session, so InitSound and CleanupSound land in the same list
  // as the application's own steps.
  explicit PlottedApp(Plot& plot) : TApplication("Plotted", &plot), mPlot(plot) {}
  // Runs before the base class's destructor, so whatever TApplication still cleans up while being
  // deleted is recorded after "deleted".
  ~PlottedApp() override { mPlot.Step("deleted"); }

 private:
  bool CheckConfig() override { return mPlot.Step("CheckConfig"); }
  bool PreInit() override { return mPlot.Step("PreInit"); }
  void InitScenes() override { mPlot.Step("InitScenes"); }
  bool PostInit() override { return mPlot.Step("PostInit"); }
  bool QuitRequest(void* /*info*/) override { return mPlot.Step("QuitRequest"); }
  /// The quit event comes while the stage's window is destroyed.
  void Notify(const TEvent& event) override {
    // The quit event is not recorded as a step. The lookup comes first because operator[] would
    // insert an empty function, and calling that throws.
    if (event.GetType() == kE_Quit && mPlot.actions.contains("quit")) mPlot.actions["quit"]();
    TApplication::Notify(event);
  }
  void PreCleanup() override { mPlot.Step("PreCleanup"); }
  void CleanupScenes() override {
    // Recorded before the base class does its work, so the scenes' kill and uninit scripts follow
    // this step.
    mPlot.Step("CleanupScenes");
    TApplication::CleanupScenes();
  }
  void PostCleanup() override { mPlot.Step("PostCleanup"); }

  Plot& mPlot;
};

// CreateApplication() takes no arguments, so the running test's plot reaches it through this
// pointer.
Plot* sPlot = nullptr;

class ExecuteAppTest : public DisplayTest {
 protected:
  ExecuteAppTest() { sPlot = &plot; }

  // An application left behind by a failure must go here, while the plot still exists: its
  // destructor records a step, and the fixture's members are destroyed right after this body.
  ~ExecuteAppTest() override {
    DeleteAbandonedApplication();
    TFile::SetCDFile();
  }

  // The result is 0 for a refused start and for a failure too, so the tests tell the outcomes
  // apart by the steps, the boxes and gApplication.
  static void Execute() { EXPECT_EQ(WinMain(platform::kProgramInstance, {}, "one two", 0), 0); }

  /// An automatic scene with a tile at (10, 10) and a cursor, for InitScenes.
  void BuildScene() {
    scene = new TScene(k_Autoplay);
    tile = ShowTile(scene, {10, 10}, Solid('R', 20, 20));
    gStage->SetCursorLevel(1);
    gStage->SetCursor(AddWhiteCursor(drives, "arrow", {8, 8}));
  }

  void CloseWindowAfter(std::chrono::milliseconds delay) {
    // Reads gStage only when the time has come, so this can be called before the stage exists.
    host.After(delay, [this] { host.RequestClose(*gStage->GetWindow()); });
  }

  // Compares with the state at the fixture's construction, so it can be repeated after several
  // runs in one test.
  void ExpectNothingLeft() {
    EXPECT_EQ(gApplication, nullptr);
    EXPECT_EQ(gStage, nullptr);
    EXPECT_EQ(gEventHandler, nullptr);
    EXPECT_THAT(host.Windows(), IsEmpty());
    EXPECT_EQ(HeapBytesInUse(), mHeapAtStart);
    EXPECT_TRUE(PumpMessages()) << "a quit message was left in the queue";
    EXPECT_NE(platform::GetSystemPaletteUse(TScreenDC()), platform::SYSPAL_NOSTATIC);
    EXPECT_EQ(platform::GetSysColor(platform::COLOR_BTNFACE), mFaceAtStart);
  }

  Plot plot;
  TScene* scene = nullptr;
  Tile* tile = nullptr;

 private:
  int64_t mHeapAtStart = HeapBytesInUse();
  platform::ColorRef mFaceAtStart = platform::GetSysColor(platform::COLOR_BTNFACE);
};

TEST_F(ExecuteAppTest, AWholeLifeRunsInOrderAndLeavesNothing) {
  drives.MakeFolder("elsewhere");
  drives.StartIn("elsewhere");
  // The program starts in the folder "elsewhere", but PreInit already finds the root of E:, and
  // InitScenes the root of D:.
  plot.actions["PreInit"] = [] { EXPECT_EQ(platform::GetCurrentDirectory(), "E:\\"); };
  plot.actions["InitScenes"] = [this] {
    EXPECT_EQ(platform::GetCurrentDirectory(), "D:\\");
    EXPECT_EQ(gApplication->GetFileArgument(1), "two");
    BuildScene();
    // The scripts record themselves through the same plot, which shows where they fall among the
    // application's hooks.
    for (const TSharedName& reason : {kNamePlay, kNameKill, kNameUninit}) {
      scene->Script(reason, gStage, [this, reason] { plot.Step(reason.GetText()); });
    }
    (new TScene)->Script(kNamePlay, gStage, [] { ADD_FAILURE() << "not an automatic scene"; });
    // Left hidden on purpose: the end of the program has to bring the cursor back.
    TUtil::HideCursor();
  };
  // The point lies within the tile, which covers 10 to 29 both ways, and the check comes before
  // the window closes at 100 ms.
  host.After(50ms, [this] { EXPECT_EQ(host.ScreenPixel({15, 15}), 0xFF0000u); });
  CloseWindowAfter(100ms);
  Execute();

  EXPECT_THAT(plot.steps,
              ElementsAre("CheckConfig", "PreInit", "InitSound", "InitScenes", "PostInit", "play",
                          "QuitRequest", "PreCleanup", "CleanupScenes", "kill", "uninit",
                          "CleanupSound", "PostCleanup", "deleted"));
  EXPECT_TRUE(host.IsCursorVisible());
  EXPECT_THAT(host.boxes, IsEmpty());
  ExpectNothingLeft();
}

TEST_F(ExecuteAppTest, ARefusedStartSkipsTheLoopAndTheHooks) {
  // A refusal skips PreCleanup and PostCleanup. Only the one in PostInit comes after the sound and
  // the scenes have been set up, so only there are these cleaned up.
  const std::map<std::string, std::vector<std::string>> cases{
      {"CheckConfig", {"CheckConfig", "deleted"}},
      {"PreInit", {"CheckConfig", "PreInit", "deleted"}},
      {"PostInit",
       {"CheckConfig", "PreInit", "InitSound", "InitScenes", "PostInit", "CleanupScenes",
        "CleanupSound", "deleted"}}};
  plot.actions["InitScenes"] = [this] { BuildScene(); };
  for (const auto& [refused, steps] : cases) {
    plot.steps.clear();
    plot.refused = {refused};
    Execute();
    EXPECT_EQ(plot.steps, steps);
    ExpectNothingLeft();
  }
}

TEST_F(ExecuteAppTest, WhatARefusedStartLeftGoesWhileTheApplicationIsWhole) {
  plot.refused = {"PostInit"};
  plot.actions["InitScenes"] = [this] {
    BuildScene();
    // The refused start does not reach the loop that plays automatic scenes, and a scene that is
    // not playing would give no kill script to watch.
    scene->Play();
    for (const TSharedName& reason : {kNameKill, kNameUninit}) {
      scene->Script(reason, gStage, [reason] {
        // Once the destructor of PlottedApp has finished, the object counts as a plain
        // TApplication and the cast gives null. A script that ran that late would add the suffix
        // to its step.
        const bool whole = dynamic_cast<PlottedApp*>(gApplication) != nullptr;
        sPlot->Step(std::string(reason.GetText()) + (whole ? "" : " without the program"));
      });
    }
  };
  // Whoever deletes it: ExecuteApp, or a creator of its own.
  for (const auto& run : std::initializer_list<std::function<void()>>{Execute, [this] {
                                                                        gApplication =
                                                                            new PlottedApp(plot);
                                                                        // "deleted" is expected last here as well, so Go()
                                                                        // itself must clean up the scenes and the sound
                                                                        // before the delete below.
                                                                        gApplication->Go();
                                                                        delete gApplication;
                                                                      }}) {
    plot.steps.clear();
    run();
    EXPECT_THAT(plot.steps,
                ElementsAre("CheckConfig", "PreInit", "InitSound", "InitScenes", "PostInit",
                            "CleanupScenes", "kill", "uninit", "CleanupSound", "deleted"));
    EXPECT_THAT(host.boxes, IsEmpty());
    ExpectNothingLeft();
  }

  // A script that throws during this cleanup ends in a single box, and the application stays
  // behind for the fixture to delete.
  const ZRMissingMediaException missing("farewell.dib");
  plot.actions["InitScenes"] = [&] {
    BuildScene();
    scene->Play();
    scene->Script(kNameUninit, gStage, [&] { throw missing; });
  };
  Execute();
  EXPECT_THAT(BoxTexts(), ElementsAre(missing.getErrorString()));
  EXPECT_NE(gApplication, nullptr);
}

TEST_F(ExecuteAppTest, WithoutAWindowTheStartUpEnds) {
  // The stage cannot be created without a window, so the start ends before InitSound.
  host.RefuseWindows();
  Execute();

  EXPECT_THAT(plot.steps, ElementsAre("CheckConfig", "PreInit", "deleted"));
  EXPECT_THAT(host.debugLines, Contains("Could not create stage"));
  ExpectNothingLeft();
}

TEST_F(ExecuteAppTest, EveryRefusedAllocationEndsTheStartUpSafely) {
  // A display with a palette, whose system colours the start takes and must give back.
  host.SetDisplay({640, 480}, 8);
  // Ends the first start-up that gets all its memory before it enters the loop.
  plot.refused = {"PostInit"};
  // Repeats the start with 40 bytes more each time, so that the heap runs out at a later point,
  // until a run gets as far as PostInit.
  for (int32_t room = 0; std::ranges::count(plot.steps, "PostInit") == 0; room += 40) {
    plot.steps.clear();
    plot.actions["PreInit"] = [room] {
      // Counted from what is in use at this moment: the first run has no byte to spare, the second
      // 40, the third 80.
      const auto limit = static_cast<int32_t>(HeapBytesInUse()) + room;
      SetHeapSize(limit, limit);
    };
    // Lifts the limit of the previous round, so that the steps up to PreInit have their memory.
    SetHeapSize(kDefaultSoftHeapLimit, kDefaultHardHeapLimit);
    Execute();
    // What a refused allocation ended in its box.
    DeleteAbandonedApplication();
    ExpectNothingLeft();
  }
  // Shows that the rounds together reached the failures of the stage, its window, the event
  // handler and the scene list.
  EXPECT_THAT(
      host.debugLines,
      testing::IsSupersetOf({"Could not create stage", "TWinStage:: Could not create window",
                             "Could not create event handler", "Could not create scene list"}));
}

TEST_F(ExecuteAppTest, ARefusedQuitChangesNothing) {
  plot.refused = {"QuitRequest"};
  CloseWindowAfter(10ms);
  // Between the two requests: the one at 10 ms was refused and the window must still be there,
  // while the one at 60 ms goes through.
  host.After(50ms, [this] {
    EXPECT_TRUE(gStage->HasWindow());
    plot.refused.clear();
    plot.Step("still running");
  });
  CloseWindowAfter(60ms);
  Execute();

  EXPECT_THAT(plot.steps, Contains("still running"));
  EXPECT_THAT(plot.steps, Contains("QuitRequest").Times(2));
}

TEST_F(ExecuteAppTest, ABareQuitMessageIsDroppedAtTheStartButEndsTheLoopLater) {
  plot.actions["InitScenes"] = [this] { BuildScene(); };
  // Posted before the loop begins. If it were not dropped, the step at 50 ms would be missing.
  plot.actions["PostInit"] = [] { platform::PostQuitMessage(0); };
  host.After(50ms, [this] {
    plot.Step("still running");
    platform::PostQuitMessage(0);
  });
  Execute();

  EXPECT_THAT(plot.steps, testing::IsSupersetOf({"still running", "PostCleanup"}));
  // A bare quit message ends the loop without asking QuitRequest().
  EXPECT_THAT(plot.steps, Not(Contains("QuitRequest")));
  ExpectNothingLeft();
}

TEST_F(ExecuteAppTest, CancellingTheCDPromptWhileScenesStartEndsTheProgram) {
  plot.actions["InitScenes"] = [this] {
    BuildScene();
    TFile::SetCDFile("present.cd");
    // The file is not there, so opening it brings up the CD prompt, the one box counted below.
    scene->Script(kNameLoad, gStage, [] { TFile("picture.dib").Open(); });
    (new TScene(k_Autoplay))->Script(kNamePlay, gStage, [] { ADD_FAILURE() << "played too late"; });
  };
  Execute();

  EXPECT_EQ(host.boxes.size(), 1u);
  EXPECT_THAT(plot.steps, Contains("PostCleanup"));
  ExpectNothingLeft();
}

TEST_F(ExecuteAppTest, AQuitFromAnyStateEndsCleanly) {
  // Quits twice and then goes on using the stage, as a script would that does not know the program
  // is ending. The second call must not ask QuitRequest() again.
  const auto quitAndCarryOn = [] {
    gApplication->DoAction(kNameQuit);
    gApplication->Quit();
    // At PreInit there is no stage yet, so nothing is left to use.
    if (gStage == nullptr) return;
    gEventHandler->Idle();
    gStage->SetCursor(gStage->GetCursor());
    gStage->SetCursorPos({3, 3});
    gStage->DoAction(kNameRefreshAll);
    gStage->FadeOut(1);
  };
  for (const char* moment : {"PreInit", "InitScenes", "PostInit", "play", "idle", "mouse enter",
                             "mouse down", "user", "mouse leave"}) {
    SCOPED_TRACE(moment);
    plot.steps.clear();
    // The moment serves both as a step and as a script name; whichever of the two exists under
    // that name does the quitting.
    plot.actions = {{moment, quitAndCarryOn}};
    // Set after the assignment above, which replaces the whole map. Building the scene this early
    // means it already exists when the InitScenes step quits.
    plot.actions["InitSound"] = [&] {
      // Starts the mouse away from the tile, so that the click at (15, 15) enters it first.
      host.MoveMouse({100, 100});
      BuildScene();
      scene->Script(moment, gStage, quitAndCarryOn);
      tile->Script(moment, gStage, quitAndCarryOn);
      scene->Script(kNamePlay, gStage, [this] {
        host.Click({15, 15});
        host.After(20ms, [] {
          // Hiding the cursor takes it off the tile and brings the "mouse leave". By then the
          // program may have ended, hence the check.
          if (gStage != nullptr) gStage->HideCursor();
        });
      });
    };
    Execute();
    // Lets timers that outlived the program fire now, rather than in the next round.
    host.Advance(20ms);

    EXPECT_THAT(plot.steps, Contains("QuitRequest").Times(1));
    EXPECT_THAT(plot.steps, Contains("PostCleanup"));
    EXPECT_THAT(host.boxes, IsEmpty());
    ExpectNothingLeft();
  }
}

TEST_F(ExecuteAppTest, AnExceptionEndsInOneBoxAndLeavesTheApplicationAlone) {
  const ZRMissingMediaException missing("logo.dib");
  plot.actions["InitScenes"] = [&] {
    BuildScene();
    tile->Script(kNameMouseDown, gStage, [&] { throw missing; });
  };
  host.After(20ms, [this] { host.Click({15, 15}); });
  Execute();

  EXPECT_THAT(BoxTexts(), ElementsAre(missing.getErrorString()));
  EXPECT_EQ(host.boxes.at(0).caption, "Plotted");
  // No cleanup hook runs after the failure, so the last step is still the one before the loop.
  EXPECT_EQ(plot.steps.back(), "PostInit");
  EXPECT_NE(gApplication, nullptr);
}

TEST_F(ExecuteAppTest, OtherFailuresGetTheGeneralApology) {
  // Makes CreateApplication() return null, so there is no application whose name the box could
  // carry.
  plot.refused = {"CreateApplication"};
  Execute();
  plot.refused.clear();
  // An int is not a ZRException, so there is no message of its own to show.
  plot.actions["PreInit"] = [] { throw 0; };
  Execute();

  ASSERT_THAT(BoxTexts(), ElementsAre(kFatalExceptionText, kFatalExceptionText));
  EXPECT_EQ(host.boxes[0].caption, "Trellan2");
  EXPECT_EQ(host.boxes[1].caption, "Plotted");
}

TEST_F(ExecuteAppTest, AScriptThatFailsInADestructorEndsInTheBox) {
  // "fade out" reads a number, and fails its assertion for a text.
  const TActionParam noNumber("x");
  // Fails in the same way when called directly, which is how the expected text is found out below.
  const auto fail = [&] { gStage->DoAction(kNameFadeOut, &noNumber); };
  // Adds a second script for the same reason behind the failing one. It records "went on" if the
  // scripts continue after the failure.
  const auto failAndGoOn = [&](TScriptable* failing, const TSharedName& reason) {
    failing->Script(reason, gStage, kNameFadeOut, noNumber);
    failing->Script(reason, gStage, [this] { plot.Step("went on"); });
  };
  // Deletes the victim from within a mouse script, so its destructor runs while the loop is
  // handling a click.
  const auto deleteOnClick = [this](TScriptable* victim) {
    tile->Script(kNameMouseDown, gStage, [victim] { delete victim; });
    host.After(20ms, [this] { host.Click({15, 15}); });
  };
  const std::map<std::string, std::function<void()>> cases{
      {"a playing scene's kill script",
       [&] {
         failAndGoOn(scene, kNameKill);
         // Deleting a playing scene runs kill before uninit, so this would show that the
         // destructor carried on.
         scene->Script(kNameUninit, gStage, [this] { plot.Step("went on"); });
         deleteOnClick(scene);
       }},
      {"a scene's uninit script",
       [&] {
         failAndGoOn(scene, kNameUninit);
         deleteOnClick(scene);
       }},
      {"a visible picture's kill script",
       [&] {
         drives.Write("picture.dib", DibBuilder(8, 8).Fill(kWhite555).File());
         auto* picture = scene->Create<ZRPicture>("picture.dib", 40, 40, k_NoFlag, scene);
         picture->Show();
         failAndGoOn(picture, kNameKill);
         // The tile belongs to the same scene and must not be killed as a consequence of the
         // failure.
         tile->Script(kNameKill, gStage, [this] { plot.Step("went on"); });
         deleteOnClick(picture);
       }},
      {"the mouse leave script of a medium deleted under the cursor",
       [&] {
         // Covers the first tile exactly, so the click lands on this one. It deletes itself under
         // the cursor, and that sets off its mouse leave script.
         Tile* front = ShowTile(scene, {10, 10}, Solid('B', 20, 20));
         failAndGoOn(front, kNameMouseLeave);
         front->Script(kNameMouseDown, gStage, [front] { delete front; });
         host.After(20ms, [this] { host.Click({15, 15}); });
       }},
      {"the application's quit event, from the closing window's destructor", [&] {
         // Run by PlottedApp::Notify() when the closing window raises the quit event.
         plot.actions["quit"] = fail;
         CloseWindowAfter(20ms);
       }}};
  // The system's colours are taken on a display with a palette.
  host.SetDisplay({640, 480}, 8);
  for (const auto& [what, prepare] : cases) {
    SCOPED_TRACE(what);
    plot.steps.clear();
    // PostInit is the last hook before the loop, so the scene is built but starts to play only
    // afterwards.
    plot.actions = {{"PostInit", [&, &prepare = prepare] {
                       BuildScene();
                       prepare();
                     }}};
    host.boxes.clear();
    Execute();

    // Stops the test here if it fails, because the lines below use the stage of the application
    // left behind.
    ASSERT_NE(gApplication, nullptr) << "the application is left as the failure found it";
    // Provokes the same assertion again to get its text. If nothing were thrown, "none" would not
    // match the box.
    std::string assertion = "none";
    try {
      fail();
    } catch (const ZRException& failure) {
      assertion = failure.getErrorString();
    }
    EXPECT_THAT(BoxTexts(), ElementsAre(assertion));
    EXPECT_EQ(host.boxes.at(0).caption, "Plotted");
    // The palette and the cursor are given back even though the normal cleanup was skipped.
    EXPECT_NE(platform::GetSystemPaletteUse(TScreenDC()), platform::SYSPAL_NOSTATIC);
    EXPECT_THAT(plot.steps, Not(Contains("went on")));
    EXPECT_THAT(plot.steps, Not(Contains("PreCleanup")));
    EXPECT_TRUE(host.IsCursorVisible());
    DeleteAbandonedApplication();
    ExpectNothingLeft();
  }
}

TEST_F(ExecuteAppTest, ASessionThatFailsToEndWhileTheApplicationIsDeletedFailsAfterwards) {
  // Left after the box with its sound started, the application ends the session as it goes.
  plot.actions["InitScenes"] = [] { throw 0; };
  Execute();
  const ZRMissingMediaException missing("farewell.wav");
  plot.actions["CleanupSound"] = [&] { throw missing; };
  // The base class's destructor ends the session, hence CleanupSound after "deleted". An exception
  // must not leave a destructor, so the failure is kept until ThrowKeptFailure() throws it.
  delete gApplication;

  EXPECT_THAT(plot.steps, ElementsAre("CheckConfig", "PreInit", "InitSound", "InitScenes",
                                      "deleted", "CleanupSound"));
  try {
    ThrowKeptFailure();
    ADD_FAILURE() << "the failure was lost";
  } catch (const ZRMissingMediaException& failure) {
    EXPECT_EQ(failure.getErrorString(), missing.getErrorString());
  }
  ExpectNothingLeft();
}

}  // namespace

// Supplies WinMain with the application under test. The refusal is looked up directly, not through
// Step(), so creating the application leaves no entry in the steps.
std::unique_ptr<TApplication> CreateApplication() {
  if (sPlot->refused.contains("CreateApplication")) return nullptr;
  return std::make_unique<PlottedApp>(*sPlot);
}
