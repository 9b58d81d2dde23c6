/*
 * Wraps each operation on an MCI movie device in one command structure and sends it. AVIOpen
 * yields the device handle that the other calls take, until AVIClose gives it up. Most results
 * shrink to a truth value in Send; AVIOpen also logs the error text, and AVIPut hands back the
 * error code itself.
 */
#include "framework/media/movie/avi_routines.h"

#include "framework/base/debug_output.h"

using platform::MciDevice;
using platform::WindowHandle;

namespace {

/// Tells the window that a play is about to start.
constexpr uint32_t kPlayAnnouncement = 0x7EA;

// Takes the command by forwarding reference so that the device can write its answer into the
// caller's structure, as Status and AVIGetMovieDim need.
template <typename Command>
bool Send(MciDevice device, Command&& command) {
  return platform::mciSendCommand(device, command) == platform::MCIERR_NONE;
}

// Frame 0 is a real position, so only negative numbers mean that none was given: 0 plays from the
// first frame, -1 from where the movie stands.
std::optional<int32_t> FrameIfAny(int32_t frame) {
  return frame >= 0 ? std::optional(frame) : std::nullopt;
}

int32_t Status(MciDevice device, platform::MciStatusItem item) {
  platform::MciStatus status{item};
  // The result is dropped, so a caller cannot tell a failed query from a true 0.
  Send(device, status);
  return status.value;
}

}  // namespace

MciDevice AVIOpen(WindowHandle window, std::string_view file) {
  platform::MciOpen open{.deviceType = "avivideo", .element = file, .parent = window};
  const platform::MciError error = platform::mciSendCommand(open);
  if (error != platform::MCIERR_NONE) {
    TError::OutputWindow("error:%d, %s", error, platform::mciGetErrorString(error).c_str());
    return {};
  }

  // Seeks, plays and status queries count in frames from here on. The results of these setup steps
  // are not checked, so a device that opened is returned even if one of them fails.
  Send(open.device, platform::MciSetTimeFormat{platform::MCI_FORMAT_FRAMES});
  // Without this a seek may land on a nearby key frame instead of the frame asked for.
  Send(open.device, platform::MciSetSeekExactly{});
  AVISetWindow(open.device, window);
  AVIWindowState(open.device, platform::SW_HIDE);
  AVISignalPeriod(open.device, window, 1);
  return open.device;
}

bool AVIClose(MciDevice device) { return Send(device, platform::MciClose{}); }

bool AVIPlay(WindowHandle window, MciDevice device, int32_t from, int32_t to, bool fullScreen,
             bool wait) {
  // SendMessage returns only after the window has handled the message, so the window knows of the
  // play before the device starts.
  platform::SendMessage(window, kPlayAnnouncement, 1, 0);
  // Unless `wait` is set, success means that the play has started, not that it has finished.
  return Send(device, platform::MciPlay{.notify = window,
                                        .from = FrameIfAny(from),
                                        .to = FrameIfAny(to),
                                        .fullScreen = fullScreen,
                                        .wait = wait});
}

bool AVIStop(MciDevice device) { return Send(device, platform::MciStop{}); }

bool AVISeek(MciDevice device, int32_t frame) { return Send(device, platform::MciSeek{frame}); }

bool AVICue(MciDevice device, int32_t to) { return Send(device, platform::MciCue{FrameIfAny(to)}); }

bool AVISetWindow(MciDevice device, WindowHandle window) {
  return Send(device, platform::MciSetWindow{window});
}

bool AVIWindowState(MciDevice device, platform::ShowCommand state) {
  return Send(device, platform::MciWindowState{state});
}

bool AVIUpdate(MciDevice device, platform::DcHandle dc, bool paint) {
  return Send(device, platform::MciUpdate{dc, paint});
}

bool AVISignalPeriod(MciDevice device, WindowHandle window, int32_t period) {
  return Send(device, platform::MciSignal{window, period});
}

platform::MciError AVIPut(MciDevice device, const platform::Rect& rect, bool source) {
  using platform::MciPut;
  return mciSendCommand(device, MciPut{source ? MciPut::kSource : MciPut::kDestination, rect});
}

int32_t AVIGetNumFrames(MciDevice device) { return Status(device, platform::MCI_STATUS_LENGTH); }

int32_t AVIGetFrameRate(MciDevice device) {
  // The device reports thousandths of a frame per second, and the division drops the fraction:
  // 29970 gives 29.
  return Status(device, platform::MCI_DGV_STATUS_FRAME_RATE) / 1000;
}

int32_t AVIGetCurFrame(MciDevice device) { return Status(device, platform::MCI_STATUS_POSITION); }

std::optional<TPoint> AVIGetMovieDim(MciDevice device) {
  platform::MciWhereSource where;
  if (!Send(device, where)) return std::nullopt;
  // A source of 320 by 240 comes back as 321 by 241, so a caller that wants pixels takes 1 off
  // each.
  return TPoint{where.rect.Width() + 1, where.rect.Height() + 1};
}
