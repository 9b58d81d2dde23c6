/*
 * Plays an AVI file in a window through the MCI device and keeps at most one such movie running.
 * SetMovie opens the file, PreRoll reopens it if needed, and Play starts it and returns at once.
 * The end arrives later in NotifyWindowProc, which passes it to PlayEnded to close the file or
 * start the next round of a loop. Stop and PlayEnded both leave the playing state through Close,
 * which keeps the shared sCounter and sMoviePlaying in step with the mixer.
 */
#include "framework/media/movie/mci_movie.h"

#include <optional>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/media/sound/wave_mix_sound.h"
#include "framework/runtime/stage.h"
#include "framework/runtime/window.h"
#include "platform/windowing/windows.h"

namespace {

/// Where among a window's extra values its player is kept.
constexpr int32_t kPlayerIndex = 0;

}  // namespace

TMCIMovie::TMCIMovie(TWindow* window) : mMovieWindow(window) {
  Assert(window != nullptr);
  window->SetWindowProc(NotifyWindowProc);
  window->SetPalette(gStage->GetPalette());
  gStage->SetPalette(gStage->GetPalette());
  // The window procedure is static, so this value is its only way to find the player.
  platform::SetWindowLong(*window, kPlayerIndex, reinterpret_cast<intptr_t>(this));
}

TMCIMovie::~TMCIMovie() {
  // Stop closes the device of a running movie, and Unload one that was opened but not playing.
  // Both return at once for a player made without a window.
  TMCIMovie::Stop();
  TMCIMovie::Unload();
  // Notifications may still be on their way to the window.
  if (mMovieWindow != nullptr) platform::SetWindowLong(*mMovieWindow, kPlayerIndex, 0);
}

bool TMCIMovie::SetMovie(std::string_view name, TFileMode mode) {
  Assert(mMovieWindow != nullptr);
  // The search comes before the old movie is stopped, so a file that is not found leaves that
  // movie as it was.
  std::optional<std::string> path = TFile::FindFile(name, mode);
  if (!path) return false;

  Stop();
  Unload();
  // PreRoll and PlayEnded pass mMovieFile itself as `name`, so `name` must not be read after this
  // assignment. The path found is kept so that they can reopen the file with kF_Absolute.
  mMovieFile = std::move(*path);
  mDeviceID = AVIOpen(*mMovieWindow, mMovieFile);
  TError::OutputWindow("setMCImovie AFTER OPEN file is: %s", mMovieFile.c_str());
  if (!mDeviceID) {
    TError::OutputWindow("*****TMCIMovie: AVIOpen Failed***");
    TError::WaitClick();
    return false;
  }

  if (const std::optional<TPoint> size = AVIGetMovieDim(mDeviceID)) {
    // Undoes the 1 that AVIGetMovieDim adds. Without an answer the window keeps its size, and the
    // load still counts as good.
    mMovieWindow->SetSize(size->x - 1, size->y - 1);
  } else {
    TError::OutputWindow("MCI couldn't get the dimensions of this baby");
  }
  return true;
}

void TMCIMovie::PreRoll() {
  Assert(mMovieWindow != nullptr);
  Assert(!mMovieFile.empty());
  if (!mDeviceID && !SetMovie(mMovieFile, kF_Absolute)) return;
  AVISeek(mDeviceID, kNoFrame);
  SetState(kPrerolled);
}

void TMCIMovie::Play(bool loop) {
  if (GetState(kPlaying)) return;
  if (!GetState(kPrerolled)) PreRoll();
  // PreRoll returns nothing, so a missing device is how its failure shows here.
  if (!mDeviceID) return;
  mLoop = loop;
  ForgetPause();
  // Set before the device starts, because Stop, which cleans up after a failed start, does nothing
  // without it.
  SetState(kPlaying);

  // Counted before the other movie stops, so that the mixer stays off in between.
  if (++sCounter > 1) {
    TError::OutputWindow("%d is MCIMOVIE sCounter", sCounter);
    TError::OutputWindow("new %s", mMovieFile.c_str());
    TError::OutputWindow("old %s", sMoviePlaying->mMovieFile.c_str());
  }
  TMSWaveMixSound::Activate(false);
  // Stop ends in Close, which clears sMoviePlaying, so the new movie is entered afterwards. The
  // count goes from 1 to 2 and back to 1, and the mixer comes on again only when this movie closes
  // too.
  if (sMoviePlaying != nullptr) sMoviePlaying->Stop();
  sMoviePlaying = this;

  mMovieWindow->Show();
  AVIUpdate(mDeviceID, mMovieWindow->GetSurface(), true);
  // No notification would ever end a play that did not start.
  if (!AVIPlay(*mMovieWindow, mDeviceID)) Stop();
}

void TMCIMovie::Stop() {
  if (!GetState(kPlaying)) return;
  mLoop = false;
  if (!AVIStop(mDeviceID)) TError::OutputWindow("Stoping failed MCIMovie");
  if (!Close()) TError::OutputWindow("MCI couldn't close file: %s ", mMovieFile.c_str());
}

void TMCIMovie::PlayEnded(platform::LParam device, bool mayLoop) {
  // A report can outlast its device, and says nothing of a play that has started since.
  if (!GetState(kPlaying) || device != mDeviceID.id) return;
  if (!Close()) TError::OutputWindow("MCI couldn't close the file: %s ", mMovieFile.c_str());
  // Close leaves mLoop alone, whereas Stop clears it, so only a movie that ran out starts over.
  // The file was just closed and has to be opened again first.
  if (mayLoop && mLoop && SetMovie(mMovieFile, kF_Absolute)) Play(true);
}

// Must run exactly once for each play, since it lowers sCounter; both callers test kPlaying first.
bool TMCIMovie::Close() {
  mMovieWindow->Hide();
  ClearState(kPlaying | kPrerolled);
  ForgetPause();
  // The handle is forgotten even if closing fails, so later reports from that device no longer
  // match in PlayEnded.
  const bool closed = AVIClose(std::exchange(mDeviceID, {}));
  if (--sCounter == 0) TMSWaveMixSound::Activate(true);
  sMoviePlaying = nullptr;
  return closed;
}

void TMCIMovie::Pause() {
  Assert(static_cast<bool>(mDeviceID));
  Assert(mMovieWindow != nullptr);
  if (GetState(kPaused)) return;
  SetState(kPaused);
  // Read while the device is still running. kPlaying stays set, so IsDone remains false during a
  // pause and Stop still works.
  mPausedFrame = GetCurrentFrame();
  if (!AVIStop(mDeviceID)) TError::OutputWindow("Pausing failed MCIMovie");
}

void TMCIMovie::Unpause(bool /*loop*/) {
  Assert(static_cast<bool>(mDeviceID));
  Assert(mMovieWindow != nullptr);
  if (!GetState(kPaused) || mPausedFrame == kNoFrame) return;
  // The play below names no start and so goes on from here: paused at frame 57, it resumes at 57.
  // Looping still follows what Play was told.
  AVISeek(mDeviceID, mPausedFrame);
  AVIPlay(*mMovieWindow, mDeviceID);
  ForgetPause();
}

void TMCIMovie::ForgetPause() {
  ClearState(kPaused);
  mPausedFrame = kNoFrame;
}

void TMCIMovie::Load() { TError::OutputWindow("TMCIMovie: Load not yet implemented"); }

// Leaves kPlaying and sCounter untouched, so a running movie has to be stopped first.
void TMCIMovie::Unload() {
  if (!mDeviceID) return;
  if (AVIClose(mDeviceID)) {
    mDeviceID = {};
    ClearState(kPrerolled);
    return;
  }
  // Closing fails for no other reason.
  const std::string reason = platform::mciGetErrorString(platform::MCIERR_INVALID_DEVICE_ID);
  TError::OutputWindow("MCI couldn't close the AVIitem");
  TError::OutputWindow("MCIerror: ");
  TError::OutputWindow("%s", reason.c_str());
  TError::WaitClick();
}

void TMCIMovie::DisableWaveMixOnPlay(bool on) {
  on ? SetFlag(k_DisableWaveMix) : ClearFlag(k_DisableWaveMix);
}

int32_t TMCIMovie::Yield_CPU() {
  for (;;) {
    const auto message = platform::PeekMessage(platform::PM_REMOVE);
    if (!message) return 0;
    platform::TranslateMessage(*message);
    // This may deliver the notice that a movie has ended, so a movie can close or start over
    // during the call.
    platform::DispatchMessage(*message);
  }
}

platform::LResult TMCIMovie::NotifyWindowProc(platform::WindowHandle window, uint32_t message,
                                              platform::WParam wParam, platform::LParam lParam) {
  if (message != platform::MM_MCINOTIFY) {
    return platform::DefWindowProc(window, message, wParam, lParam);
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a window's extra value is a number.
  auto* const player = reinterpret_cast<TMCIMovie*>(platform::GetWindowLong(window, kPlayerIndex));
  switch (wParam) {
    case platform::MCI_NOTIFY_SUCCESSFUL:
      if (player != nullptr) player->PlayEnded(lParam, true);
      return 0;
    // Stopping or pausing cuts a play short and is dealt with by the caller, so the player is not
    // told.
    case platform::MCI_NOTIFY_ABORTED:
      TError::OutputWindow("MCINotify:Aborted");
      return 0;
    case platform::MCI_NOTIFY_FAILURE:
      TError::OutputWindow("MCINotify:Failure");
      // A play that failed does not loop, as it could fail again on every round.
      if (player != nullptr) player->PlayEnded(lParam, false);
      return 0;
    default:
      TError::OutputWindow("MCINotify:none of the above");
      return 1;
  }
}
