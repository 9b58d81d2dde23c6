/*
 * Plays a movie by the clock: a play records where and when it began, and Poll works out from the
 * time elapsed which frame is due, shows it, signals it and feeds the sound. A play ends through
 * Finish, which stops the sound, removes the full-screen window and posts the outcome. ShowFrame
 * decodes and draws the frame at mPosition, so that is set before the call. Play and seek check
 * their frames before they end a running play, so one that is out of range leaves it going.
 */
#include "platform/video/avi_device.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/windowing/clock.h"
#include "platform/windowing/messages.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/windows.h"

namespace platform {
namespace {

WindowHandle OpenFullScreenWindow() {
  const WindowClass windowClass{.name = "FullScreenMovie"};
  RegisterClass(windowClass);
  const Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const WindowHandle window =
      CreateWindowEx(WS_EX_TOPMOST, windowClass.name, "", WS_POPUP, {}, screen);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

/// The largest rectangle of `shape`'s proportions in the middle of `area`.
Rect Fit(const Rect& shape, const Rect& area) {
  // Each side is the smaller of the area's own and the one that the other side allows. A 320x240
  // shape in 1920x1080 gets 1440x1080, placed at (240, 0).
  const Size size{std::min(area.Width(), area.Height() * shape.Width() / shape.Height()),
                  std::min(area.Height(), area.Width() * shape.Height() / shape.Width())};
  return Rect::At({(area.Width() - size.width) / 2, (area.Height() - size.height) / 2}, size);
}

}  // namespace

// mSource reads mPictures and mDestination reads mSource, so the members have to stay declared in
// that order.
AviDevice::AviDevice(std::unique_ptr<PictureDecoder> pictures, std::string_view path,
                     WindowHandle window)
    : mPictures(std::move(pictures)),
      mSound(path),
      mWindow(window),
      mSource(mPictures->Bounds()),
      mDestination(mSource) {}

MciError AviDevice::Run(const MciSetTimeFormat& command) {
  return command.format == MCI_FORMAT_FRAMES ? MCIERR_NONE : MCIERR_BAD_TIME_FORMAT;
}

MciError AviDevice::Run(const MciSetSeekExactly& /*command*/) { return MCIERR_NONE; }

MciError AviDevice::Run(const MciPlay& command) {
  const int32_t from = command.from.value_or(mPosition);
  const int32_t to = command.to.value_or(mPictures->FrameCount() - 1);
  if (!IsFrame(from) || !IsFrame(to) || to < from) return MCIERR_OUTOFRANGE;

  Finish(MCI_NOTIFY_SUPERSEDED);
  mPosition = from;
  // Starting the sound may have to open the audio device, so the clock is read only afterwards.
  mSound.Start(mPictures->TimeOf(from), mPictures->TimeOf(to + 1));
  const WindowHandle fullScreen = command.fullScreen ? OpenFullScreenWindow() : WindowHandle{};
  // Set before the first ShowFrame, which takes the full-screen window from here.
  mPlayback = Playback{from, to, timeGetTime(), command.notify, fullScreen};
  // A damaged first frame still lets the command return MCIERR_NONE; the failure reaches the
  // program by the notification.
  if (ShowFrame()) {
    Signal(from, from);
  } else {
    Finish(MCI_NOTIFY_FAILURE);
  }

  // Ends once Finish has cleared mPlayback, be it from Poll or from here when the program is asked
  // to end.
  while (command.wait && mPlayback) {
    YieldToHost();
    if (IsEndRequested()) Finish(MCI_NOTIFY_ABORTED);
  }
  return MCIERR_NONE;
}

MciError AviDevice::Run(const MciStop& /*command*/) {
  Finish(MCI_NOTIFY_ABORTED);
  return MCIERR_NONE;
}

MciError AviDevice::Run(const MciSeek& command) {
  if (!IsFrame(command.to)) return MCIERR_OUTOFRANGE;
  Finish(MCI_NOTIFY_ABORTED);
  mPosition = command.to;
  if (IsWindowVisible(mWindow)) ShowFrame();
  return MCIERR_NONE;
}

MciError AviDevice::Run(const MciCue& command) {
  // The seek ends a play but ignores a damaged frame, and decodes nothing while the window is
  // hidden. The Decode below covers both cases.
  const MciError error = Run(MciSeek{command.to.value_or(mPosition)});
  if (error != MCIERR_NONE) return error;
  return mPictures->Decode(mPosition) ? MCIERR_NONE : MCIERR_INVALID_FILE;
}

MciError AviDevice::Run(const MciSetWindow& command) {
  if (!IsWindow(command.window)) return MCIERR_NO_WINDOW;
  mWindow = command.window;
  return MCIERR_NONE;
}

MciError AviDevice::Run(const MciWindowState& command) {
  return ShowWindow(mWindow, command.state) ? MCIERR_NONE : MCIERR_NO_WINDOW;
}

MciError AviDevice::Run(MciStatus& command) {
  switch (command.item) {
    case MCI_STATUS_LENGTH:
      command.value = mPictures->FrameCount();
      break;
    case MCI_STATUS_POSITION:
      command.value = mPosition;
      break;
    case MCI_DGV_STATUS_FRAME_RATE:
      // 1,000 seconds are 1,000,000 ms, so a movie of 15 frames per second answers 15000.
      command.value = static_cast<int32_t>(
          std::min<int64_t>(mPictures->FramesIn(1'000'000), std::numeric_limits<int32_t>::max()));
      break;
  }
  return MCIERR_NONE;
}

MciError AviDevice::Run(const MciUpdate& command) {
  if (!command.dc && !IsWindow(mWindow)) return MCIERR_NO_WINDOW;
  // Comes before the drawing, so the window counts as painted even if the frame turns out damaged.
  if (command.paint) ValidateRect(mWindow);
  return ShowFrame(command.dc) ? MCIERR_NONE : MCIERR_INVALID_FILE;
}

MciError AviDevice::Run(const MciSignal& command) {
  if (command.period < 1) return MCIERR_OUTOFRANGE;
  if (!IsWindow(command.window)) return MCIERR_NO_WINDOW;
  mSignal = command;
  return MCIERR_NONE;
}

MciError AviDevice::Run(MciWhereSource& command) {
  command.rect = mSource;
  return MCIERR_NONE;
}

MciError AviDevice::Run(const MciPut& command) {
  const bool source = command.side == MciPut::kSource;
  // Only the source has to lie within the frame; a destination may be larger or elsewhere, but
  // neither may be empty.
  const bool leavesFrame = command.rect.Intersection(mPictures->Bounds()) != command.rect;
  if (command.rect.IsEmpty() || (source && leavesFrame)) return MCIERR_OUTOFRANGE;
  (source ? mSource : mDestination) = command.rect;
  if (IsWindowVisible(mWindow)) ShowFrame();
  return MCIERR_NONE;
}

void AviDevice::Poll() {
  if (!mPlayback) return;
  const Playback playback = *mPlayback;
  const uint32_t elapsed = timeGetTime() - playback.startTime;
  // Counted from the start of the play, not from the last poll, so rounding does not add up. At 15
  // frames per second, a play from frame 10 is due at frame 25 after 1000 ms.
  const int64_t due = playback.from + mPictures->FramesIn(elapsed);

  // A program that was busy misses frames; the movie keeps its pace.
  const auto frame = static_cast<int32_t>(std::min<int64_t>(due, playback.to));
  if (frame != mPosition) {
    const int32_t previous = std::exchange(mPosition, frame);
    if (!ShowFrame()) return Finish(MCI_NOTIFY_FAILURE);
    Signal(previous + 1, frame);
  }

  const int64_t time = mPictures->TimeOf(playback.from) + elapsed;
  // Greater, not equal, so that the last frame gets its full time. Frames 0 to 29 at 15 per second
  // end at 2000 ms, though frame 29 appears at 1934. From then on each poll asks PlayOut again
  // until it agrees.
  if (due > playback.to) {
    if (mSound.PlayOut(time)) Finish(MCI_NOTIFY_SUCCESSFUL);
    return;
  }
  mSound.Feed(time, mPictures->TimeOf(frame));
}

// Of several signals that are due at once only the last is sent, as only the last frame is shown.
void AviDevice::Signal(int32_t first, int32_t last) const {
  // The last multiple of the period up to `last`. With a period of 10, a step over frames 18 to 23
  // sends 20, while 21 to 23 sends nothing, as 20 is before `first`.
  const int32_t position = last - last % mSignal.period;
  if (position >= first) PostMessage(mSignal.window, MM_MCISIGNAL, mId.id, position);
}

void AviDevice::Finish(uint32_t outcome) {
  // Clears the play before anything else, so a second call finds none and each play is notified
  // once.
  const std::optional<Playback> playback = std::exchange(mPlayback, std::nullopt);
  if (!playback) return;
  mSound.Stop();
  DestroyWindow(playback->fullScreen);
  PostMessage(playback->notify, MM_MCINOTIFY, outcome, mId.id);
}

bool AviDevice::ShowFrame(DcHandle dc) {
  if (!mPictures->Decode(mPosition)) return false;
  if (dc) {
    mPictures->Draw(dc, mDestination, mSource);
    return true;
  }

  // Drawing to a given `dc` has returned by now, so the full-screen window replaces only mWindow.
  // There the picture is fitted to the screen and mDestination is not used.
  const WindowHandle fullScreen = mPlayback ? mPlayback->fullScreen : WindowHandle{};
  const WindowHandle window = fullScreen ? fullScreen : mWindow;
  // To GetDC, no window would mean the screen.
  if (!window) return true;
  const DcHandle windowDc = GetDC(window);
  mPictures->Draw(windowDc, fullScreen ? Fit(mSource, GetClientRect(window)) : mDestination,
                  mSource);
  ReleaseDC(window, windowDc);
  return true;
}

}  // namespace platform
