/*
 * Ties a movie player and its child window to a medium on the scene. Play loads and shows the
 * medium, starts the player and masks the stage; Idle then polls the player and calls Done once it
 * has finished. Done, Stop, Hide and Kill take the medium out of the playing state, with or
 * without the "done" script. Scripts run in between and may unload, restart or delete the medium,
 * so the code reads its states again after them and watches itself with TWatch.
 */
#include "framework/media/movie/movie_medium.h"

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/media/described_picture.h"
#include "framework/media/load_and_dispose.h"
#include "framework/media/movie/mci_movie.h"
#include "framework/media/playback_action.h"
#include "framework/runtime/child_window.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"
#include "platform/text.h"

namespace {

/// Until the player gives the window the movie's size.
constexpr int32_t kFirstWindowSide = 100;

}  // namespace

ZRMovie::ZRMovie(std::string_view file, int32_t x, int32_t y, int32_t flags, TScene* owner)
    : ZRPicture(file, x, y, flags, owner) {}

// Giving back the stage's pieces allocates, and so may run memory relief and its scripts.
ZRMovie::~ZRMovie() {
  KeepFailure([this] { RemoveStageMask(); });
}

std::unique_ptr<TBuffer> ZRMovie::CreateMovieBuffer() {
  auto window =
      TryMake<TChildWin>(gStage->GetWindow(), 0, "", 0, 0, kFirstWindowSide, kFirstWindowSide);
  // The name is folded first, so "INTRO.MOV" matches too. Such a window is returned without a
  // place or palette, and a failed allocation leaves here as null.
  if (!window || platform::FoldCase(GetFilename()).ends_with(".mov")) return window;
  const TPoint offset = gStage->GetOffset();
  // The child window is placed on the stage's window, not on the scene: a left edge of 40 with a
  // stage offset of 10 gives 50.
  window->SetLoc(mBounds.left + offset.x, mBounds.top + offset.y);
  window->SetPalette(gStage->GetPalette());
  return window;
}

std::unique_ptr<TBaseMovie> ZRMovie::CreateBaseMovie() {
  // Tells Idle that frames need no following here.
  SetFlag(k_MCIMovie);
  // The buffer must be a window, since the player asserts that it gets one.
  auto player = TryMake<TMCIMovie>(dynamic_cast<TWindow*>(mBuffer.get()));
  if (player && GetFlag(k_PlayAllFrames)) player->SetFlag(k_PlayAllFrames);
  return player;
}

void ZRMovie::Load() {
  if (GetState(kLoaded) || GetFilename().empty()) return;
  const TScene::Pin pin(GetOwner());
  // The window may already exist when opening fails, so both parts are released.
  if (!OpenPlayer()) return ReleasePlayer();
  mMovie->PreRoll();
  if (GetFlag(k_LoadAll)) mMovie->Load();
  FinishLoad(mBuffer);
}

bool ZRMovie::OpenPlayer() {
  mBuffer = CreateMovieBuffer();
  if (mBuffer) mMovie = CreateBaseMovie();
  if (!mMovie) return false;
  if (mMovie->SetMovie(GetFilename(), GetFileMode())) return true;
  TError::OutputWindow("ZRMovie: Could not load movie '%s'", GetFilename().c_str());
  return false;
}

void ZRMovie::Unload() {
  const TWatch self(this);
  if (GetState(kPlaying | kVisible)) Kill();
  // The "kill" script may have unloaded the movie itself, or started it again.
  if (!self || !GetState(kLoaded) || GetState(kPlaying | kVisible)) return;
  ReleasePlayer();
  ClearState(kLoaded);
  // Runs last, because the script may load the medium again or delete it.
  DoScript(kNameUnload);
}

void ZRMovie::ReleasePlayer() {
  // The player goes first: its destructor still hides the window and clears the window's extra
  // value.
  mMovie.reset();
  mBuffer.reset();
}

void ZRMovie::Play() {
  const TWatch self(this);
  if (GetState(kPlaying) || !EnsureLoaded(*this)) return;
  if (!GetState(kVisible)) Show();
  // The "load" and "show" scripts may have started the movie themselves, or unloaded it.
  if (!self || !mMovie || GetState(kPlaying)) return;

  // Starting this player stops any other MCI movie at once, but that movie's medium learns of it
  // only at its next Idle.
  mMovie->Play(GetFlag(k_Loop));
  SetBuffer(mBuffer);
  mCurrentFrame = mMovie->GetCurrentFrame();
  if (DoStageMask()) {
    gStage->AddMask(mBounds);
    // From here the earlier owner's RemoveStageMask does nothing, so its late end cannot take away
    // this mask.
    sMasking = this;
  }

  if (!DoScript(kNamePlay)) return;
  // The "play" script may have unloaded the movie, which leaves nothing to mark as playing.
  if (!mMovie) return RemoveStageMask();
  SetState(kPlaying);
  // Idle is what notices the end, so this flag goes on and off together with kPlaying.
  SetFlag(k_WantsIdle);
}

void ZRMovie::Idle() {
  if (!GetState(kPlaying) || !mMovie) return;
  mMovie->Idle();
  if (!GetFlag(k_Direct | k_MCIMovie)) FollowFrame();
  // A looping MCI movie restarts within its end notice, so it is not seen as done between rounds.
  if (mMovie->IsDone()) Done();
}

void ZRMovie::FollowFrame() {
  const int32_t frame = mMovie->GetCurrentFrame();
  if (frame == mCurrentFrame) return;
  while (mCurrentFrame != frame) {
    // Walks frame by frame so that the path is asked about each one: from 10 to 13 it visits 11,
    // 12 and 13, and after a jump back it counts down.
    mCurrentFrame += frame > mCurrentFrame ? 1 : -1;
    if (mPath != nullptr) mPath->GetPoint(mCurrentFrame, mBounds.left, mBounds.top);
  }
  InvalidateBounds();
}

void ZRMovie::Stop() {
  if (!GetState(kPlaying)) return;
  mMovie->Stop();
  Done();
}

void ZRMovie::Done() {
  if (!GetState(kPlaying)) return;
  // Comes first so that the hiding and unloading below, and any scripts they run, find no playing
  // movie to stop again.
  LeavePlayingState();
  if (!GetFlag(k_DontHide)) {
    const TWatch self(this);
    ZRPicture::Hide();
    if (self && !GetFlag(k_DontDispose)) Unload();
    if (!self) return;
  }
  // The mask goes before "done" runs, so a movie started by that script can set its own.
  RemoveStageMask();
  DoScript(kNameDone);
}

void ZRMovie::Kill() {
  if (GetState(kPlaying)) {
    mMovie->Stop();
    RemoveStageMask();
    // Left before ZRPicture::Kill, so a script run there that calls Stop does not set off "done".
    LeavePlayingState();
  }
  ZRPicture::Kill();
}

void ZRMovie::Hide() {
  if (!GetState(kVisible)) return;
  const TWatch self(this);
  Stop();
  // Still needed after Stop, since Done leaves a medium with k_DontHide visible.
  if (self) ZRPicture::Hide();
}

void ZRMovie::LeavePlayingState() {
  ClearState(kPlaying);
  ClearFlag(k_WantsIdle);
}

void ZRMovie::RemoveStageMask() {
  if (sMasking != this) return;
  // Cleared before the stage is touched, so that a script run by the steps below cannot remove the
  // mask a second time.
  sMasking = nullptr;
  if (gStage == nullptr) return;
  InvalidateBounds();
  gStage->RemoveMask();
}

void ZRMovie::Pause() {
  if (!mMovie) return;
  // The player closes its device at the end of a movie and asserts an open one in Pause, hence the
  // test.
  if (!mMovie->IsDone()) mMovie->Pause();
  DoScript(kNamePause);
}

void ZRMovie::Unpause() {
  if (!mMovie) return;
  if (!mMovie->IsDone()) mMovie->Unpause(GetFlag(k_Loop));
  DoScript(kNameUnpause);
}

void ZRMovie::ChangeVolume(int32_t delta) {
  // No range is enforced here. TMCIMovie reports 0 and ignores the new value, so with it this has
  // no effect.
  if (mMovie) mMovie->SetVolume(mMovie->GetVolume() + delta);
}

void ZRMovie::SetVolume(int32_t volume) {
  if (mMovie) mMovie->SetVolume(volume);
}

void ZRMovie::ChangePan(int32_t delta) {
  if (mMovie) mMovie->SetPan(mMovie->GetPan() + delta);
}

void ZRMovie::SetPan(int32_t pan) {
  if (mMovie) mMovie->SetPan(pan);
}

bool ZRMovie::DoAction(const TSharedName& action, const TActionParam* param) {
  if (DoPlaybackAction(*this, action)) return true;
  if (action.Is("set path")) {
    if (param == nullptr) return false;
    SetPath(GetPointerParam<TPath>(param));
  } else if (action.Is("set volume")) {
    const std::optional<int32_t> volume = GetLongParam(param);
    if (!volume) return false;
    // Only the low 16 bits count: 65535 becomes -1, and 70000 becomes 4464.
    SetVolume(static_cast<int16_t>(*volume));
  } else if (action.Is("set pan")) {
    const std::optional<int32_t> pan = GetLongParam(param);
    if (!pan) return false;
    SetPan(static_cast<int16_t>(*pan));
  } else {
    return ZRPicture::DoAction(action, param);
  }
  return true;
}

ZRExemplar* ZRMovie::CreateCopy(const TObjectDesc& desc, TScene* owner) {
  return MakesType(desc) ? CreateDescribed<ZRMovie>("ZRMovie", desc, owner) : nullptr;
}

// Compares with the descriptor type "movi", not with the class tag "MOVI"; the two differ in case.
bool ZRMovie::MakesType(const TObjectDesc& desc) const { return desc.GetRuntimeId() == kDescType; }
