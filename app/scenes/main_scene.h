// The main screen: a row for each pack, with its Details button and its Install or Uninstall
// button, and the panels that these bring up. The media and their scripts are in main_scene.cpp,
// installing and its outcomes in main_scene_install.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/packages/return_code.h"
#include "app/scenes/scene_base.h"
#include "framework/runtime/watch.h"

class ZRCanvas;
class ZRHotspot;
class ZRProgressBar;
class ZRRolloverButton;

class GSceneMainScene : public GScene {
 public:
  static constexpr int32_t kNumPacks = 5;
  /// The medium tag of the progress bar.
  static constexpr int32_t kProgressTag = MakeTag("PROG");

  /// What an outcome of the package functions means, and how it is shown.
  struct Error {
    FTYPackReturnCode value;
    std::string_view string;
    std::string_view error_path;  ///< In the folder of the error pictures.
    // Made when they are first needed, and null again once the scene has deleted them.
    TWatch<ZRPicture> error_dib{};
    TWatch<ZRRolloverButton> error_ok{};
  };

  using GScene::GScene;

  /// Enter closes a description or the credits. Ctrl+Q quits, except over the credits.
  bool Notify(const TEvent& event) override;

  // Each does its work to the end, and leaves the panel of the outcome open. `pack` is a row.
  void InstallPack(int32_t pack);
  void UninstallPack(int32_t pack);
  /// Makes the row agree with the product's record.
  void UpdateInstall(int32_t pack);

  /// A code that has no picture of its own shows that of eFTY_UnknownError.
  void ShowError(FTYPackReturnCode code);
  /// Null for a code that is not in the table.
  static Error* GetError(FTYPackReturnCode code);
  static std::string_view GetErrorString(FTYPackReturnCode code);

 protected:
  void CreateMedia() override;
  void ScriptMedia() override;
  void OnPlay() override;

  /// The panel is a picture, so the text does not show.
  virtual void ShowProgressMessage(std::string_view text, int32_t pack);
  virtual void HideProgressMessage(int32_t pack);
  void ResetProgressBar();

 private:
  struct PackRow {
    std::string_view directory;  ///< The pack's name, as the package functions take it.
    std::string_view description;
    ZRRolloverButton* mDetails = nullptr;
    ZRRolloverButton* mInstall = nullptr;
    ZRRolloverButton* mUninstall = nullptr;
    ZRPicture* mInstalled = nullptr;
    ZRPicture* mDescription = nullptr;
    ZRRolloverButton* mExitDescription = nullptr;
    ZRPicture* mInstalling = nullptr;
    ZRPicture* mUninstalling = nullptr;
    ZRPicture* mInstallSuccess = nullptr;
    ZRPicture* mUninstallSuccess = nullptr;
    ZRRolloverButton* mInstallSuccessExit = nullptr;
    ZRRolloverButton* mUninstallSuccessExit = nullptr;
  };

  /// Of the files <stem>u.dib, <stem>d.dib and <stem>r.dib in the main screen's folder.
  ZRRolloverButton* AddButton(std::string_view stem, TPoint at, int32_t flags = k_NoFlag);
  void CreateRow(int32_t pack);
  void CreatePanels(int32_t pack);
  void CreateProgress();
  void CreateDialogs();

  void ScriptRow(int32_t pack);
  /// The panel brings its OK button, which closes it, and keeps clicks from what lies behind.
  void ScriptModal(ZRPicture* panel, ZRRolloverButton* ok);

  void PressOK();
  bool IsQuitBlocked() const;

  ZRProgressBar* FindProgressBar() const;
  void ShowOutcome(FTYPackReturnCode code, ZRPicture* success);

  /// From the top down. What the pictures say of each pack is in disc/texts.cmake.
  std::array<PackRow, kNumPacks> mPacks{{
      {R"(addons\hair\classic)", "Classic Cuts..."},
      {R"(addons\hair\runway)", "Runway Hair..."},
      {R"(addons\makeup\evening)", "Evening Glow..."},
      {R"(addons\eyewear\frames)", "Signature Frames..."},
      {R"(addons\hats\seasonal)", "Seasonal Hats"},
  }};

  ZRRolloverButton* mQuit = nullptr;
  ZRRolloverButton* mGoCredits = nullptr;
  ZRPicture* mCredits = nullptr;
  ZRRolloverButton* mExitCredits = nullptr;
  ZRProgressBar* mProgress = nullptr;
  /// Covers the stage, in front of the rows and behind the panels.
  ZRHotspot* mAll = nullptr;

  // Hidden models, whose pixels the rows and panels share.
  ZRRolloverButton* mCommonDetails = nullptr;
  ZRRolloverButton* mCommonInstall = nullptr;
  ZRRolloverButton* mCommonUninstall = nullptr;
  ZRRolloverButton* mDescExitCommon = nullptr;
  ZRPicture* mCommonInstalled = nullptr;

  // General panels, for which every pack and every error has a picture of its own. None is shown
  // at present, but mExitError is the model of the error pictures' OK buttons.
  ZRPicture* mProgressBack = nullptr;
  ZRCanvas* mProgressText = nullptr;
  ZRPicture* mInstallSuccess = nullptr;
  ZRRolloverButton* mInstallSuccessExit = nullptr;
  ZRPicture* mUninstallSuccess = nullptr;
  ZRRolloverButton* mUninstallSuccessExit = nullptr;
  ZRPicture* mErrorBack = nullptr;
  ZRCanvas* mErrorText = nullptr;
  ZRRolloverButton* mExitError = nullptr;
};
