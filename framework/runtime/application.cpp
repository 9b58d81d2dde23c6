// The application's life and its message loop. Its scene list is in application_scenes.cpp.
#include "framework/runtime/application.h"

#include <limits>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/fatal_error.h"
#include "framework/base/locale.h"
#include "framework/base/text.h"
#include "framework/base/tokenizer.h"
#include "framework/base/util.h"
#include "framework/display/palette.h"
#include "framework/runtime/event_handler.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/sound_session.h"
#include "framework/runtime/win_stage.h"
#include "framework/runtime/window.h"
#include "platform/files/drives.h"
#include "platform/files/profile.h"
#include "platform/graphics/dc.h"
#include "platform/windowing/painting.h"

namespace {

constexpr std::string_view kDefaultName = "Trellan2 Application";
constexpr size_t kAppNameSize = 80;
constexpr uint32_t kLowMemoryBlockSize = 544;

}  // namespace

TApplication::TApplication(std::string_view name, TSoundSession* sound)
    : mAppName(name.empty() ? kDefaultName : CutToSize(name, kAppNameSize)), mSoundSession(sound) {
  // From here on the file layer and the heap can call back into this object, so the destructor has
  // to withdraw each registration.
  TFile::SetBinaryPath(mBinaryPath);
  SetFatalErrorCaption(mAppName);
  SetMemoryRelief(this);
  TFile::SetCDPromptClient(this);
}

// Each clean-up step has its own KeepFailure, so that an exception neither leaves the destructor
// nor keeps the next step from running. After a normal Go both steps find their flags cleared and
// do nothing.
TApplication::~TApplication() {
  Retire();
  // The stage's window tells the program that it closes, and the sound session is the program's.
  KeepFailure([this] { CleanupObjects(); });
  KeepFailure([this] { CleanupSound(); });

  TFile::SetCDPromptClient(nullptr);
  SetMemoryRelief(nullptr);
  SetFatalErrorCaption({});
  if (gApplication == this) gApplication = nullptr;
}

void TApplication::Go() {
  if (!Start()) return;
  Run();
  Cleanup();
}

// A refusal by CheckConfig or PreInit needs no disposal, since Init has not run. Once Init has
// begun, a refusal at any point goes through Dispose, which copes with a half-made application.
bool TApplication::Start() {
  if (!CheckConfig() || !PreInit()) return false;
  if (Init() && PostInit()) return true;
  Dispose();
  return false;
}

void TApplication::Dispose() {
  // The scene list is the last thing InitObjects makes, so without it InitScenes has not run.
  // Scenes go first because their scripts still need the stage and the sound.
  if (mScenes != nullptr) CleanupScenes();
  CleanupObjects();
  CleanupSound();
}

bool TApplication::Init() {
  InitOS();
  InitMemory();
  if (!InitObjects()) return false;
  InitGraphics();
  InitSound();
  // Scenes come last, when the stage, the event handler, the scene list and the sound session are
  // ready for them.
  InitScenes();
  return true;
}

void TApplication::InitOS() {
  const std::string program = platform::GetModuleFileName(gInstance);
  if (const size_t last = program.rfind('\\'); last != std::string::npos) {
    // The last backslash is kept: "C:\App\game.exe" gives "C:\App\". For a program in the root
    // this matters, as "C:" without it means the drive's current directory, not its root.
    platform::SetCurrentDirectory(program.substr(0, last + 1));
  }
  GuardBelow1MBMemory(kLowMemoryBlockSize);
}

bool TApplication::InitObjects() {
  // Set before anything is made, so that CleanupObjects gives the palette back even when the stage
  // fails.
  mObjectsStarted = true;
  TPalette::Init();

  mStage = TryMake<TWinStage>(mAppName, k_NoFlag);
  gStage = mStage.get();
  // Without a window the program could neither be seen nor closed.
  if (mStage == nullptr || !GetStageWindow()) {
    TError::OutputWindow("Could not create stage");
    return false;
  }

  mEventHandler = TryMake<TEventHandler>(this);
  gEventHandler = mEventHandler.get();
  if (mEventHandler == nullptr) {
    TError::OutputWindow("Could not create event handler");
    return false;
  }

  mScenes = TryMake<TList<TScene*>>();
  if (mScenes == nullptr) TError::OutputWindow("Could not create scene list");
  return mScenes != nullptr;
}

void TApplication::InitGraphics() { mStage->Init(mStage->GetWindow()); }

void TApplication::InitSound() {
  // Without a session mSoundStarted stays false, which is what keeps CleanupSound from using the
  // null pointer.
  if (mSoundSession == nullptr) return;
  mSoundSession->Init(mStage->GetWindow());
  mSoundStarted = true;
}

void TApplication::Run() {
  BeginRun();
  while (RunPass()) {
  }
}

void TApplication::BeginRun() {
  mStage->Show();
  mStageShown = true;
  for (TScene* scene : *mScenes) {
    // The quit flag is tested for each scene, because the script of one that has just started may
    // quit the program.
    if (scene->GetFlag(k_Autoplay) && !IsQuitting()) scene->Play();
  }
  TEventHandler::FlushOSEvents();
}

// Takes at most one message and then idles, so a busy queue cannot starve the scenes. The peek
// leaves the message in place, and GetMessage, which would wait on an empty queue, is called only
// when one is there.
bool TApplication::RunPass() {
  if (platform::PeekMessage(platform::PM_NOREMOVE)) {
    HandleNextMessage();
  } else if (IsQuitting()) {
    // The quit message went to another reader of the queue, or there was no window to post it.
    mDone = true;
  }
  // After a granted quit the stage's window is gone, so passes only handle messages until the loop
  // ends.
  if (!IsQuitting()) Idle();
  // What a destructor could not throw ends the loop as any other failure does.
  ThrowKeptFailure();
  return !mDone;
}

void TApplication::HandleNextMessage() {
  auto message = platform::GetMessage();
  // An empty answer ends the loop. Any other message goes to the filters first, and one that they
  // consume is neither translated nor dispatched.
  if (!message) {
    mDone = true;
  } else if (!mEvtFilters.HandleEvent(*message)) {
    platform::TranslateMessage(*message);
    platform::DispatchMessage(*message);
  }
}

void TApplication::Idle() {
  mStage->Idle();
  for (TScene* scene : *mScenes) {
    if (scene->GetState(kPlaying) && !IsQuitting()) scene->Idle();
  }
  mEventHandler->Idle();
}

void TApplication::Cleanup() {
  PreCleanup();
  // Must come before CleanupObjects, which frees the stage and the list that holds the scenes.
  CleanupScenes();
  CleanupObjects();
  CleanupGraphics();
  CleanupSound();
  CleanupMemory();
  CleanupOS();
  PostCleanup();
}

void TApplication::CleanupObjects() {
  // The exchange makes a second call harmless, so Cleanup, Dispose and the destructor can each
  // call this.
  if (!std::exchange(mObjectsStarted, false)) return;
  TPalette::Cleanup();
  mEventHandler.reset();
  mStage.reset();
  mScenes.reset();
}

void TApplication::CleanupSound() {
  if (std::exchange(mSoundStarted, false)) mSoundSession->Cleanup();
}

void TApplication::Notify(const TEvent& event) {
  switch (event.GetType()) {
    case kE_MouseDown:
    case kE_MouseUp:
    case kE_MouseMove:
    case kE_KeyDown:
    case kE_KeyUp:
    case kE_KeyChar:
    case kE_XferReady:
    case kE_Closedsreq:
      OfferToScenes(event);
      break;
    case kE_QuitRequest:
      HandleQuitRequest(event);
      break;
    case kE_Quit:
      NotifyStageOfQuit(event);
      break;
    default:
      break;
  }
}

void TApplication::HandleQuitRequest(const TEvent& event) {
  // Once a quit is granted, later requests are dropped and QuitRequest is not asked again.
  if (IsQuitting() || !QuitRequest(nullptr)) return;
  // Set before the window is destroyed, because destroying it sends messages at once, and whatever
  // they run must already see the program as quitting.
  SetFlag(kAPP_quit);
  if (mStage != nullptr) mStage->DestroyWindow();
  NotifyStageOfQuit(event);
}

void TApplication::NotifyStageOfQuit(const TEvent& event) {
  if (mStage != nullptr) mStage->Notify(TEvent(kE_Destroy, event));
}

bool TApplication::DoAction(const TSharedName& action, const TActionParam* param) {
  if (!action.Is(kNameQuit)) return TScriptable::DoAction(action, param);
  Quit();
  return true;
}

void TApplication::Quit() {
  if (mStageShown && mEventHandler != nullptr) {
    // SendMessage returns only after the window has handled the close, so the quit may already be
    // granted or refused when Quit returns.
    platform::SendMessage(GetStageWindow(), platform::WM_CLOSE);
  } else {
    // No handler listens to the window, which would close without anybody hearing of it.
    Notify(TEvent(kE_QuitRequest, 0, 0, TUtil::GetTime()));
  }
}

platform::WindowHandle TApplication::GetStageWindow() const {
  if (mStage == nullptr || !mStage->HasWindow()) return {};
  return mStage->GetWindow()->GetHandle();
}

void TApplication::HideStageCursor() {
  if (mStage != nullptr) mStage->HideCursor();
}

void TApplication::ShowStageCursor() {
  if (mStage != nullptr) mStage->ShowCursor();
}

void TApplication::SetCmdLine(std::string_view line) {
  // Cleared first, so that a line that cannot be split leaves no arguments from an earlier one.
  mFileArguments.clear();
  if (const auto words = Tokenize(line, line.size(), " ")) {
    mFileArguments.assign(words->begin(), words->end());
  }
}

std::optional<std::string_view> TApplication::GetFileArgument(int32_t index) const {
  if (index < 0 || index >= GetNumFileArguments()) return std::nullopt;
  return mFileArguments[index];
}

TGraphMode TApplication::GetGraphMode() {
  using Limits = std::numeric_limits<int32_t>;
  const platform::DcHandle screen = platform::GetDC();
  // Colour depth is bits per pixel times planes. A depth of 8 gives 1 << 8 = 256 colours; from 31
  // bits on the shift would not fit an int32_t, so 32 gives the largest value instead.
  const int32_t bits = platform::GetDeviceCaps(screen, platform::BITSPIXEL) *
                       platform::GetDeviceCaps(screen, platform::PLANES);
  const TGraphMode mode{.colors = bits < Limits::digits ? 1 << bits : Limits::max(),
                        .width = platform::GetDeviceCaps(screen, platform::HORZRES),
                        .height = platform::GetDeviceCaps(screen, platform::VERTRES)};
  platform::ReleaseDC({}, screen);
  return mode;
}

bool TApplication::CheckVideo() {
  // The default "-" stands for a missing entry and can never equal the driver's name, so the
  // answer is then false.
  return platform::GetPrivateProfileString("mci", "AVIVideo", "-", "system.ini") == "mciavi.drv";
}

void GotoSleep(uint32_t ms) { TUtil::Sleep(ms); }
