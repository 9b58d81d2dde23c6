/*
 * Runs the start and the end of the installer. PreInit turns config.ini into members and into
 * settings of TFile, TGraphic and TError. A missing section, an overlong data path, a cancelled CD
 * prompt or a movie runtime that does not start makes it return false before the later steps run.
 * ReadSettings has to come before SetMediaPaths, which tests the data path stored there. At the
 * end PreCleanup closes the movie runtime, and the destructor puts the volume back.
 */
#include "app/addon_pack.h"

#include "app/catcher.h"
#include "app/checks.h"
#include "app/scenes/background_screen.h"
#include "app/scenes/cursor_screen.h"
#include "app/scenes/logo_scene.h"
#include "app/scenes/main_scene.h"
#include "framework/base/config_file.h"
#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/text.h"
#include "framework/display/graphic.h"
#include "framework/media/sound/sound_medium.h"
#include "framework/runtime/execute_app.h"
#include "framework/runtime/stage.h"
#include "platform/video/movie_runtime.h"
#include "platform/windowing/message_box.h"

namespace {

constexpr int32_t kFewestColors = 65535;
constexpr int32_t kSoftHeapLimit = 16'000'000;
constexpr int32_t kHardHeapLimit = 40'000'000;

/// The data path must leave room for the name of every file below it.
constexpr std::string_view kLongestMediaName = R"(interfac\main\packs\common\installu.dib)";
// The media name has 39 characters and one more place is kept free, so the data path may have at
// most kPathSize - 40.
constexpr size_t kLongestDataPath = kPathSize - 1 - kLongestMediaName.size();

/// False when the user gives up.
bool WaitForCD() {
  const std::string marker = TFile::ResolveMediaName("present.cd");
  TFile::SetCDFile(marker);
  TError::OutputWindow("%s", marker.c_str());

  // The drive is tested before the first prompt, so a disc that is already in causes no message.
  // Each OK leads to another test, and any other answer ends the wait.
  while (!CheckRemoveableMedia(marker)) {
    const platform::Answer answer = platform::MessageBox(
        {},
        "Please insert your Facetry CD-ROM into your CD-ROM drive now.\n\n"
        "Press OK when ready.\nPress CANCEL to return to Windows.",
        "Facetry", platform::MB_OKCANCEL | platform::MB_ICONINFORMATION | platform::MB_TASKMODAL);
    if (answer != platform::Answer::kOk) return false;
  }
  return true;
}

void ChooseGraphics() {
  TGraphic::SetBitDepth(kBitDepth16);
  TGraphic::SetResolution(640, 480);
  TGraphic::SetFastGraphics(false);
  TGraphic::SetResolutionChange(false);
}

bool StartMovieRuntime() {
  // Zero is the success value here; every other result shows the message and stops the start-up.
  if (platform::QTInitialize() == 0) return true;
  platform::MessageBox({},
                       "Apple Quicktime was not found on your computer\n"
                       "Please install Apple Quicktime and try again.",
                       "QuickTime error", platform::MB_ICONHAND);
  return false;
}

}  // namespace

std::unique_ptr<TApplication> CreateApplication() {
  return TryMake<AddonPack>("Facetry Add-On Pack");
}

TPropertyTree AddonPack::sPropertyTree;

// The other constructor finishes first, so the volume is already noted when the assertion fails.
AddonPack::AddonPack() : AddonPack(std::string_view()) { FailAssertion(); }

AddonPack::AddonPack(std::string_view name)
    : TApplication(name, &ZRSound::Session()), mOriginalVolumeLevel(ZRSound::GetGlobalVolume()) {}

// This body runs before the base class is destroyed.
AddonPack::~AddonPack() { ZRSound::SetGlobalVolume(mOriginalVolumeLevel); }

bool AddonPack::CheckConfig() {
  if (GetGraphMode().colors >= kFewestColors) return true;
  platform::MessageBox({},
                       "Facetry needs a display with thousands of colors, please change the color "
                       "depth and try again.",
                       "Unsupported video mode", platform::MB_OK);
  return false;
}

bool AddonPack::PreInit() {
  TConfigFile config("config.ini", kF_None, kF_Read);
  if (!config.GotoSection("SND")) return false;
  ReadSettings(config);
  if (!SetMediaPaths()) return false;
  // A missing CheckCD key does not equal "true", so without it no disc is asked for.
  if (config.GetKeyValue("CheckCD") == "true" && !WaitForCD()) return false;

  ChooseGraphics();
  if (!StartMovieRuntime()) return false;
  // InitSignal returns nothing. When it fails it posts the quit message, and PreInit still returns
  // true.
  InitSignal();
  return true;
}

// A missing key is an empty optional, which differs from every string. With none of the keys
// present, the three paths are empty, movies play, the stage is not full screen and the debug
// messages are off.
void AddonPack::ReadSettings(TConfigFile& config) {
  mDataPath = config.GetKeyValue("DataPath").value_or("");
  mCurrentDir = config.GetKeyValue("Navigation").value_or("");
  mCDDrive = config.GetKeyValue("CDDrive").value_or("");
  // Only the value "false" turns movies off.
  mPlayMovies = config.GetKeyValue("Movies") != "false";

  const bool fullScreen = config.GetKeyValue("FullScreen") == "true";
  TGraphic::SetFullScreen(fullScreen);
  // The debug windows would have no room beside a full-screen stage.
  if (fullScreen || config.GetKeyValue("Message") != "true") TError::DisableMessage();
}

bool AddonPack::SetMediaPaths() const {
  // Tested before TFile is given the path, so an overlong one never becomes the media path.
  if (mDataPath.size() > kLongestDataPath) {
    platform::MessageBox({},
                         Format("The DataPath in config.ini is too long.\n"
                                "Please shorten it to at most %zu characters and try again.",
                                kLongestDataPath),
                         GetAppName(), platform::MB_ICONHAND);
    return false;
  }
  TFile::SetMediaPath(mDataPath);
  TFile::SetFastMediaPath(R"(.\Media\)");
  return true;
}

void AddonPack::InitScenes() {
  // From the back to the front.
  mCursorScreen = new GSceneCursorScreen(k_Autoplay);
  mBgScreen = new GSceneBackgroundScreen(k_NoFlag);
  mMainScene = new GSceneMainScene(k_NoFlag);
  mLogoScene = new LogoScene(k_Autoplay);
}

bool AddonPack::PostInit() {
  SetHeapSize(kSoftHeapLimit, kHardHeapLimit);
  gStage->ClearFlag(k_Menubar);
  gStage->SetTransparentColor(GScene::CutOutColor());
  return true;
}

void AddonPack::PreCleanup() { platform::QTTerminate(); }

void AddonPack::CleanupScenes() {
  TApplication::CleanupScenes();
  // The pointers are cleared after the base class has done its part, so the getters return null
  // from then on and not a scene of the past.
  mCursorScreen = mBgScreen = mMainScene = mLogoScene = nullptr;
}
