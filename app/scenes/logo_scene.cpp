#include "app/scenes/logo_scene.h"

#include <initializer_list>

#include "app/addon_pack.h"
#include "framework/media/movie/movie_medium.h"
#include "framework/media/timer.h"
#include "framework/runtime/event.h"
#include "framework/runtime/stage.h"
#include "platform/windowing/input.h"

namespace {

constexpr int32_t kPauseMs = 2000;
constexpr int32_t kBrandMs = 5000;

}  // namespace

void LogoScene::Init() {
  const Pin pin(this);
  mBg = AddPicture(R"(splash\black.dib)", {0, 0}, k_Autoshow);
  mQBLogoMovie = Create<ZRMovie>(R"(splash\qb.avi)", 140, 108, k_Direct | k_Preload, this);
  mKavraLogoMovie = Create<ZRMovie>(R"(splash\krondal.avi)", 160, 120, k_Direct | k_Preload, this);
  mBelvyLogo = AddPicture(R"(splash\belvy.dib)", {0, 0});
  mBelvyHider = AddTimer(kBrandMs);
  ScriptSequence();

  SetState(kInitialised);
  DoScript(kNameInit);
}

void LogoScene::Play() {
  if (GetState(kPlaying)) return;
  TScene::Play();  // NOLINT(bugprone-parent-virtual-call): this scene has no OnPlay.
  // The sequence hangs on this script, which a picture that cannot be read does not run.
  if (!mBg->GetState(kVisible)) mBg->DoScript(kNameShow);
}

bool LogoScene::Notify(const TEvent& event) {
  if (event.GetType() != kE_KeyDown) return GScene::Notify(event);
  if (event.GetKey() != platform::VK_ESCAPE) return false;
  GoNext();
  return true;
}

void LogoScene::GoNext() {
  // The cursor was hidden once. Were it shown again for every Escape, it could not be hidden later.
  if (mBelvyHider->GetState(kPlaying) || GetState(kStopPending)) return;

  mQBLogoMovie->DoAction(kNameHide, nullptr);
  mKavraLogoMovie->DoAction(kNameHide, nullptr);
  gStage->RefreshNow();
  mBelvyLogo->Show();
  if (mBelvyLogo->GetState(kVisible)) {
    gStage->RefreshNow();
    mBelvyHider->Play();
  } else {
    // With no picture to look at, the other scenes start all the same and there is no wait.
    mBelvyLogo->DoScript(kNameShow);
    Stop();
  }
  gStage->DoAction(kNameShowCursor, nullptr);
}

ZRTimer* LogoScene::AddTimer(int32_t ms) { return Create<ZRTimer>(ms, k_NoFlag, this); }

void LogoScene::ScriptSequence() {
  const auto& app = dynamic_cast<const AddonPack&>(*gApplication);
  ZRTimer* const betweenTime1 = AddTimer(kPauseMs);
  ZRTimer* const betweenTime2 = AddTimer(kPauseMs);
  ZRTimer* const belvyTime = AddTimer(0);
  ZRTimer* const beforeTime = AddTimer(kPauseMs);

  mBg->Script(kNameShow, gStage, kNameRefresh);
  mBg->Script(kNameShow, beforeTime, kNamePlay);
  mBg->Script(kNameShow, gStage, kNameHideCursor);

  if (app.AreMoviesPlayable()) {
    PlayAfter(beforeTime, mKavraLogoMovie);
  } else {
    beforeTime->Script(kNameDone, mBelvyLogo, kNameShow);
    beforeTime->Script(kNameDone, belvyTime, kNamePlay);
  }
  mKavraLogoMovie->Script(kNameDone, betweenTime1, kNamePlay);
  mKavraLogoMovie->Script(kNameDone, mKavraLogoMovie, kNameHide);

  PlayAfter(betweenTime1, mQBLogoMovie);
  mQBLogoMovie->Script(kNameDone, betweenTime2, kNamePlay);
  mQBLogoMovie->Script(kNameDone, mQBLogoMovie, kNameHide);
  mQBLogoMovie->Script(kNameDone, gStage, kNameRefreshAll);

  betweenTime2->Script(kNameDone, mBelvyLogo, kNameShow);
  betweenTime2->Script(kNameDone, belvyTime, kNamePlay);
  belvyTime->Script(kNameDone, this, &LogoScene::GoNext);

  // However the brand picture is reached, it starts the rest of the program and ends all before it.
  for (GScene* scene : {app.GetBgScreen(), app.GetCursorScreen(), app.GetMainScene()}) {
    mBelvyLogo->Script(kNameShow, scene, kNamePlay);
  }
  for (TMedium* medium : std::initializer_list<TMedium*>{
           mQBLogoMovie, mKavraLogoMovie, betweenTime1, betweenTime2, belvyTime, beforeTime}) {
    mBelvyLogo->Script(kNameShow, medium, kNameKill);
  }
  mBelvyHider->Script(kNameDone, this, kNameStop);
}

void LogoScene::PlayAfter(ZRTimer* pause, ZRMovie* movie) {
  pause->Script(kNameDone, movie, kNamePlay);
  // A movie that does not open is over at once.
  pause->Script(kNameDone, this, [movie] {
    if (!movie->GetState(kPlaying)) movie->DoScript(kNameDone);
  });
}
