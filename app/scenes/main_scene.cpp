#include "app/scenes/main_scene.h"

#include <algorithm>
#include <string>

#include "app/progress_bar.h"
#include "framework/base/text.h"
#include "framework/base/util.h"
#include "framework/media/hotspot.h"
#include "framework/media/rollover_button.h"
#include "framework/runtime/application.h"
#include "framework/runtime/event.h"
#include "framework/runtime/stage.h"
#include "platform/windowing/input.h"

namespace {

constexpr int32_t kFirstRowTop = 201;
constexpr int32_t kRowHeight = 44;
/// The one row whose Details button has pictures of its own.
constexpr int32_t kRowWithOwnDetails = 4;

/// The name of a file in the main screen's folder.
std::string Art(std::string_view name) { return std::string(R"(interfac\main\)").append(name); }

/// Shows and hides `follower` whenever `leader` is.
void ShowTogether(ZRGraphic* leader, ZRGraphic* follower) {
  leader->Script(kNameShow, follower, kNameShow);
  leader->Script(kNameHide, follower, kNameHide);
}

void ScriptExit(ZRPicture* panel, ZRRolloverButton* exit) {
  ShowTogether(panel, exit);
  exit->Script(kNameUser, panel, kNameHide);
}

}  // namespace

// The media lie in the order they are made, from the back to the front.
void GSceneMainScene::CreateMedia() {
  AddPicture(Art("main.dib"), {0, 0}, k_Autoshow);
  mQuit = AddButton("quit", {342, 434}, k_Autoshow);
  mGoCredits = AddButton("credits", {240, 434}, k_Autoshow);

  mCommonDetails = AddButton(R"(packs\common\detail1)", {0, 0});
  mCommonInstall = AddButton(R"(packs\common\install)", {0, 0});
  mCommonUninstall = AddButton(R"(packs\common\uninsta)", {0, 0});
  mCommonInstalled = AddPicture(Art(R"(packs\common\install.dib)"), {0, 0});
  mDescExitCommon = AddButton(R"(packs\common\ok)", {0, 0});

  for (int32_t pack = 0; pack < kNumPacks; ++pack) CreateRow(pack);
  mAll = Create<ZRHotspot>(R"(interfac\common\all.spt)", "All", k_NoFlag, this, 0, 0);
  for (int32_t pack = 0; pack < kNumPacks; ++pack) CreatePanels(pack);
  CreateProgress();

  mCredits = AddPicture(Art(R"(credits\credits.dib)"), {0, 0});
  mExitCredits = AddButton(R"(credits\exit)", {484, 429});
  CreateDialogs();
}

ZRRolloverButton* GSceneMainScene::AddButton(std::string_view stem, TPoint at, int32_t flags) {
  const std::string path = Art(stem);
  return Create<ZRRolloverButton>(path + "u.dib", path + "d.dib", path + "r.dib", at.x, at.y, flags,
                                  this);
}

void GSceneMainScene::CreateRow(int32_t pack) {
  PackRow& row = mPacks[pack];
  const int32_t y = kFirstRowTop + kRowHeight * pack;
  row.mDetails = pack == kRowWithOwnDetails ? AddButton(R"(packs\4\detail2)", {72, y}, k_Autoshow)
                                            : AddCopy(mCommonDetails, {72, y}, k_Autoshow);
  row.mInstall = AddCopy(mCommonInstall, {487, y});
  row.mUninstall = AddCopy(mCommonUninstall, {487, y});
  row.mInstalled = AddCopy(mCommonInstalled, {414, y});
}

void GSceneMainScene::CreatePanels(int32_t pack) {
  PackRow& row = mPacks[pack];
  const std::string folder = Art(Format(R"(packs\%d\)", pack));
  row.mDescription = AddPicture(folder + "desc.dib", {105, 75});
  row.mExitDescription = AddCopy(mDescExitCommon, {288, 358});
  row.mInstalling = AddPicture(folder + "install.dib", {171, 172});
  row.mUninstalling = AddPicture(folder + "unst.dib", {171, 172});
  row.mInstallSuccess = AddPicture(folder + "isuc.dib", {131, 173});
  row.mUninstallSuccess = AddPicture(folder + "usuc.dib", {131, 173});
  row.mInstallSuccessExit = AddCopy(mDescExitCommon, {293, 259});
  row.mUninstallSuccessExit = AddCopy(mDescExitCommon, {293, 259});
}

void GSceneMainScene::CreateProgress() {
  mProgressBack = AddPicture(Art(R"(progress\win_inst.dib)"), {171, 156});
  mProgress = Create<ZRProgressBar>(230, 25, 205, 252, k_NoFlag, this, kProgressTag,
                                    TColor(140, 148, 180), TColor(255, 255, 255));
  mProgressText = Create<ZRCanvas>(297, 75, 171, 160, k_NoFlag, this);
}

void GSceneMainScene::CreateDialogs() {
  constexpr TPoint kPanelAt{155, 140};
  constexpr TPoint kExitAt{288, 293};
  mInstallSuccess = AddPicture(Art(R"(dialog\win_gen.dib)"), kPanelAt);
  mUninstallSuccess = AddCopy(mInstallSuccess, kPanelAt);
  mInstallSuccessExit = AddButton(R"(dialog\ok)", kExitAt);
  mUninstallSuccessExit = AddCopy(mInstallSuccessExit, kExitAt);
  mErrorBack = AddCopy(mInstallSuccess, kPanelAt);
  mErrorText = Create<ZRCanvas>(330, 75, 155, 150, k_NoFlag, this);
  mExitError = AddCopy(mInstallSuccessExit, kExitAt);
}

void GSceneMainScene::ScriptMedia() {
  for (int32_t pack = 0; pack < kNumPacks; ++pack) ScriptRow(pack);

  mQuit->Script(kNameUser, gApplication, kNameQuit);
  // The credits cover the stage, so they take every click by themselves.
  mGoCredits->Script(kNameUser, mCredits, kNameShow);
  ScriptExit(mCredits, mExitCredits);

  ShowTogether(mErrorBack, mErrorText);
  ScriptExit(mErrorBack, mExitError);

  mProgress->Script(kNameShow, gStage, kNameHideCursor);
  mProgress->Script(kNameHide, gStage, kNameShowCursor);
}

void GSceneMainScene::ScriptRow(int32_t pack) {
  const PackRow& row = mPacks[pack];
  row.mDetails->Script(kNameUser, row.mDescription, kNameShow);
  row.mInstall->Script(kNameUser, this, &GSceneMainScene::InstallPack, pack);
  row.mUninstall->Script(kNameUser, this, &GSceneMainScene::UninstallPack, pack);

  ScriptModal(row.mDescription, row.mExitDescription);
  ShowTogether(row.mInstalling, mProgress);
  ShowTogether(row.mUninstalling, mProgress);
  ScriptModal(row.mInstallSuccess, row.mInstallSuccessExit);
  ScriptModal(row.mUninstallSuccess, row.mUninstallSuccessExit);
}

void GSceneMainScene::ScriptModal(ZRPicture* panel, ZRRolloverButton* ok) {
  ScriptExit(panel, ok);
  ShowTogether(panel, mAll);
}

void GSceneMainScene::OnPlay() {
  for (int32_t pack = 0; pack < kNumPacks; ++pack) UpdateInstall(pack);
}

bool GSceneMainScene::Notify(const TEvent& event) {
  if (event.GetType() != kE_KeyDown) return GScene::Notify(event);

  if (event.GetKey() == platform::VK_RETURN) {
    PressOK();
    return true;
  }
  if (event.GetKey() == 'Q' && event.GetState(kModCtrl)) {
    if (!IsQuitBlocked()) mQuit->SimulateClick();
    return true;
  }
  return false;
}

// A button that is hidden ignores the click.
void GSceneMainScene::PressOK() {
  for (ZRRolloverButton* button :
       {mInstallSuccessExit, mUninstallSuccessExit, mExitCredits, mExitError}) {
    button->SimulateClick();
  }
  for (const PackRow& row : mPacks) row.mExitDescription->SimulateClick();
}

bool GSceneMainScene::IsQuitBlocked() const {
  const auto panels = {mProgressBack, mCredits, mErrorBack, mInstallSuccess, mUninstallSuccess};
  return std::any_of(panels.begin(), panels.end(),
                     [](const ZRPicture* panel) { return panel->GetState(kVisible); });
}
