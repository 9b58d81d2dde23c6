// The one application object. It starts the framework, runs the message loop, keeps the scenes in
// order, releases memory when the heap asks, and shuts everything down again.
//
// A program derives its own class, fills in at least CheckConfig and InitScenes, and hands an
// object of it out through CreateApplication (execute_app.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/base.h"
#include "framework/base/file.h"
#include "framework/base/list.h"
#include "framework/runtime/event_filter.h"
#include "framework/runtime/scriptable.h"

class TEvent;
class TEventHandler;
class TScene;
class TSoundSession;
class TStage;

struct TGraphMode {
  int32_t colors = 0;  ///< The largest int32_t when there are more.
  int32_t width = 0;
  int32_t height = 0;
};

class TApplication : public TBase,
                     public TScriptable,
                     public TMemoryRelief,
                     private TCDPromptClient {
 public:
  /// The flag that a granted quit sets.
  static constexpr int32_t kAPP_quit = 1 << (k_UserFlag + 1);

  /// The name titles the stage's window and the fatal-error box. Empty: "Trellan2 Application".
  /// The sound session, which the application borrows, is started by Init and ended by Cleanup;
  /// without one the program has no sound.
  explicit TApplication(std::string_view name = {}, TSoundSession* sound = nullptr);
  /// Frees the stage, the event handler and the sound session, which run no scripts, and gives the
  /// system palette back. Scenes run scripts, which need the whole program, so Go frees them: once
  /// it has returned, whether the loop ran or the start was refused, none are left. Only after an
  /// exception, when the application is left as it was, do they stay.
  ~TApplication() override;

  /// The application's whole life: start-up, the message loop and clean-up. A refused start frees
  /// what it has made before Go returns, so that deleting the application is always enough.
  void Go();
  /// Asks for the stage's window to close. QuitRequest decides.
  void Quit();

  /// Mouse and key events go to the playing scenes, front to back, until one consumes them.
  virtual void Notify(const TEvent& event);
  /// "quit".
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  // Null before Init and after Cleanup.
  TStage* GetStage() const { return mStage.get(); }
  TEventHandler* GetEventHandler() const { return mEventHandler.get(); }
  /// Back to front: by falling layer, and the newest of a layer in front.
  TList<TScene*>* GetScenes() const { return mScenes.get(); }

  // A scene calls these three itself. CleanupScenes deletes whatever is in the list.
  void AddScene(TScene* scene);
  void RemoveScene(TScene* scene);
  void ChangeSceneLayer(TScene* scene);
  /// The back-most scene with this id, or null.
  TScene* GetScene(int32_t id) const;

  /// Unloads or uninitialises one idle scene. When aggressive and there is none, unloads a
  /// protected one, or else the unused media of one playing scene.
  bool FreeMemory(bool aggressive) override;

  void AddEvtFilter(TEvtFilter* filter) { mEvtFilters.Add(filter); }
  void RemoveEvtFilter(TEvtFilter* filter) { mEvtFilters.Remove(filter); }
  void RemoveAllEvtFilters() { mEvtFilters.RemoveAll(); }

  /// Only spaces separate arguments; tabs and quotes are ordinary characters.
  void SetCmdLine(std::string_view line);
  int32_t GetNumFileArguments() const { return static_cast<int32_t>(mFileArguments.size()); }
  std::optional<std::string_view> GetFileArgument(int32_t index) const;

  const std::string& GetAppName() const { return mAppName; }
  void SetHighPriority(bool high) { mSetHighPriority = high; }

  static TGraphMode GetGraphMode();
  /// Whether the system names the usual driver for AVI movies.
  static bool CheckVideo();
  // No machine fails the next two, and none has capabilities to report.
  static bool CheckMemory(int32_t /*bytes*/) { return true; }
  static bool CheckSound() { return true; }
  static int32_t GetGraphicsCaps(int32_t, int32_t, int32_t) { return 0; }

 protected:
  // The program's hooks, in the order they run. A false from CheckConfig or PreInit ends Go at
  // once. A false from PostInit ends it without Cleanup's other hooks, once CleanupScenes has freed
  // the scenes and the rest of what Init made has gone as Cleanup frees it.
  virtual bool CheckConfig() = 0;
  virtual bool PreInit() { return true; }
  /// Creates the scenes with `new`; each enters the scene list by itself.
  virtual void InitScenes() = 0;
  virtual bool PostInit() { return true; }
  /// False refuses the quit. The argument is always null.
  virtual bool QuitRequest(void* /*info*/) { return true; }
  virtual void PreCleanup() {}
  /// An override must still dispose of every scene.
  virtual void CleanupScenes();
  virtual void PostCleanup() {}

  // The steps of Go.

  /// CheckConfig, PreInit, Init and PostInit. False when one of them refuses, and then what Init
  /// had made is gone already: the scenes through CleanupScenes, while the program is whole, and
  /// the rest as Cleanup frees it, but without its other hooks. Scenes and media run their scripts
  /// meanwhile, and these may throw.
  bool Start();
  /// False when the stage, the event handler or the scene list could not be made.
  bool Init();
  /// BeginRun, then RunPass until it answers false.
  void Run();
  /// Shows the stage, plays the scenes that have k_Autoplay and handles the waiting messages.
  void BeginRun();
  /// Handles a message, if one waits, and idles. False once the loop is over.
  bool RunPass();
  void Idle();
  void Cleanup();

  // For the program's own use; the framework reads none of them.
  std::string mMediaPath = ".\\";
  std::string mFastMediaPath = ".\\";
  std::string mBinaryPath = ".\\";
  bool mSetHighPriority = true;

 private:
  // The steps of Init and Cleanup. The empty ones have nothing to do on this platform.
  static void InitOS();
  static void InitMemory() {}
  bool InitObjects();
  void InitGraphics();
  void InitSound();
  /// What a refused start has left.
  void Dispose();
  /// Gives the system palette back too, if InitObjects took it, even when nothing could be made.
  void CleanupObjects();
  static void CleanupGraphics() {}
  void CleanupSound();
  static void CleanupMemory() {}
  static void CleanupOS() {}

  // For the boxes that ask for the CD.
  platform::WindowHandle GetPromptOwner() override { return GetStageWindow(); }
  void HideStageCursor() override;
  void ShowStageCursor() override;
  void QuitFromPrompt() override { DoAction(kNameQuit); }

  bool IsQuitting() const { return GetFlag(kAPP_quit); }
  /// Null when there is none.
  platform::WindowHandle GetStageWindow() const;
  void HandleNextMessage();
  void OfferToScenes(const TEvent& event);
  void HandleQuitRequest(const TEvent& event);
  void NotifyStageOfQuit(const TEvent& event);

  std::string mAppName;
  std::vector<std::string> mFileArguments;
  TEvtFilters mEvtFilters;
  std::unique_ptr<TStage> mStage;
  std::unique_ptr<TEventHandler> mEventHandler;
  std::unique_ptr<TList<TScene*>> mScenes;
  TSoundSession* mSoundSession = nullptr;
  bool mObjectsStarted = false;  ///< From the start of InitObjects to CleanupObjects.
  bool mSoundStarted = false;
  bool mStageShown = false;
  bool mDone = false;
};

/// Set by ExecuteApp, and cleared when the application is deleted.
inline TApplication* gApplication = nullptr;

/// Back to front. Null without an application, or while it has no scene list.
inline const TList<TScene*>* GetAllScenes() {
  return gApplication != nullptr ? gApplication->GetScenes() : nullptr;
}

/// Waits without handling any message.
void GotoSleep(uint32_t ms);
