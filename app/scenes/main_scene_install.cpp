// What the main scene does when Install or Uninstall is clicked. All of it happens inside that one
// click, and reaches the window only because the progress bar refreshes the stage.
#include <algorithm>
#include <string>

#include "app/packages/packages.h"
#include "app/progress_bar.h"
#include "app/scenes/main_scene.h"
#include "framework/base/debug_output.h"
#include "framework/media/rollover_button.h"

namespace {

std::array<GSceneMainScene::Error, 14> gErrorStrings{{
    {eFTY_NoError, "No Error", "none.dib"},
    {eFTY_InstallSuccess, "Installation was successful", "none.dib"},
    {eFTY_UninstallSuccess, "Uninstallation was successful", "none.dib"},
    {eFTY_FTYNotFound, "Error: Facetry Not Found", "error01.dib"},
    {eFTY_PackageNotFound, "Error: Package Not Found", "error02.dib"},
    {eFTY_OSError, "Error: OS Error", "error03.dib"},
    {eFTY_StringSizeTooSmall, "Error: Path Too Long", "error04.dib"},
    {eFTY_PackageNameInvalid, "Error: Package Name Invalid", "error05.dib"},
    {eFTY_InsufficientDiskSpace, "Error: Insufficient Disk Space", "error06.dib"},
    {eFTY_InsufficientMemory, "Error: Insufficient Memory", "error07.dib"},
    {eFTY_DestinationVolumeLocked, "Error: Disk Locked", "error08.dib"},
    {eFTY_CouldNotFindDirectory, "Error: Could Not Find Directory", "error09.dib"},
    {eFTY_DuplicateFileName, "Error: Duplicate File Name", "error10.dib"},
    {eFTY_UnknownError, "Error: Unknown Error Code", "error11.dib"},
}};

void ReportDestination() {
  constexpr size_t kRoom = 255;
  std::string folder;
  if (FTYPackageDirectory(folder, kRoom) == eFTY_NoError) {
    TError::OutputWindow("Installing to %s", folder.c_str());
  } else {
    TError::OutputWindow("error: could not find fty package directory");
  }
}

}  // namespace

void GSceneMainScene::InstallPack(int32_t pack) {
  const PackRow& row = mPacks.at(pack);
  ShowProgressMessage("Installing ", pack);
  ReportDestination();
  ShowOutcome(FTYPackageInstall(row.directory, FindProgressBar()), row.mInstallSuccess);
  HideProgressMessage(pack);
  ResetProgressBar();
  UpdateInstall(pack);
}

void GSceneMainScene::UninstallPack(int32_t pack) {
  const PackRow& row = mPacks.at(pack);
  row.mUninstalling->Show();
  ShowOutcome(FTYPackageUninstall(row.directory, FindProgressBar()), row.mUninstallSuccess);
  row.mUninstalling->Hide();
  ResetProgressBar();
  UpdateInstall(pack);
}

void GSceneMainScene::UpdateInstall(int32_t pack) {
  const PackRow& row = mPacks.at(pack);
  if (FTYPackageExists(row.directory, mProgress) == eFTY_NoError) {
    row.mInstall->Hide();
    row.mUninstall->Show();
    row.mInstalled->Show();
  } else {
    row.mInstall->Show();
    row.mUninstall->Hide();
    row.mInstalled->Hide();
  }
}

void GSceneMainScene::ShowProgressMessage(std::string_view /*text*/, int32_t pack) {
  ResetProgressBar();
  mPacks.at(pack).mInstalling->Show();
}

void GSceneMainScene::HideProgressMessage(int32_t pack) { mPacks.at(pack).mInstalling->Hide(); }

void GSceneMainScene::ResetProgressBar() {
  mProgress->SetMinimumValue(0);
  mProgress->SetMaximumValue(0);
  mProgress->SetValue(0);
}

ZRProgressBar* GSceneMainScene::FindProgressBar() const {
  return dynamic_cast<ZRProgressBar*>(FindMedium(kProgressTag));
}

void GSceneMainScene::ShowOutcome(FTYPackReturnCode code, ZRPicture* success) {
  if (code == eFTY_NoError) {
    success->Show();
  } else {
    ShowError(code);
  }
}

void GSceneMainScene::ShowError(FTYPackReturnCode code) {
  Error* error = GetError(code);
  if (error == nullptr) error = GetError(eFTY_UnknownError);

  if (!error->error_dib) {
    const std::string file = std::string(R"(interfac\main\error\)").append(error->error_path);
    error->error_dib = AddPicture(file, {131, 173});
    error->error_ok = AddCopy(mExitError, {288, 259});
    ScriptModal(error->error_dib.Get(), error->error_ok.Get());
  }
  error->error_dib->Show();
}

GSceneMainScene::Error* GSceneMainScene::GetError(FTYPackReturnCode code) {
  auto* const found = std::find_if(gErrorStrings.begin(), gErrorStrings.end(),
                                   [code](const Error& error) { return error.value == code; });
  return found == gErrorStrings.end() ? nullptr : found;
}

std::string_view GSceneMainScene::GetErrorString(FTYPackReturnCode code) {
  const Error* error = GetError(code);
  return error != nullptr ? error->string : "An unknown error has occurred.";
}
