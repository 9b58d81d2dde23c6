// The media control interface and its one device, "avivideo", which plays an AVI file in a window.
//
// Each command is a record of its own. Positions are frame numbers, counted from 0. A command has
// taken effect when it returns; only playing goes on afterwards, by the host's clock, for as long
// as the program reads its messages.
//
// A play that reaches its last frame is over only once its sound has been heard to the end of that
// frame: the notification waits for the audio device to have taken it all, however far the device
// lags behind the clock, and the last frame stays shown meanwhile. So a program that closes the
// device as soon as it is told loses none of the sound. A stop, a seek, another play or a close
// before the notification cuts the sound at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/handle.h"
#include "platform/windowing/windows.h"

namespace platform {

using MciDevice = Handle<struct MciDeviceKind>;

enum MciError : int32_t {
  MCIERR_NONE = 0,
  MCIERR_INVALID_DEVICE_ID = 257,
  MCIERR_INVALID_DEVICE_NAME = 263,
  MCIERR_FILE_NOT_FOUND = 275,
  MCIERR_OUTOFRANGE = 282,
  MCIERR_BAD_TIME_FORMAT = 293,
  MCIERR_INVALID_FILE = 296,
  MCIERR_NO_WINDOW = 346,
};

/// Posted once for each play, when it is over. wParam says how, lParam is the device's id.
inline constexpr uint32_t MM_MCINOTIFY = 0x3B9;
inline constexpr uint32_t MCI_NOTIFY_SUCCESSFUL = 1;  ///< It reached its last frame, sound and all.
inline constexpr uint32_t MCI_NOTIFY_SUPERSEDED = 2;  ///< Another play took its place.
inline constexpr uint32_t MCI_NOTIFY_ABORTED = 4;     ///< It was stopped, moved or closed.
inline constexpr uint32_t MCI_NOTIFY_FAILURE = 8;     ///< The file is cut or damaged.

/// wParam is the device's id, lParam the position.
inline constexpr uint32_t MM_MCISIGNAL = 0x3CB;

inline constexpr uint32_t MCI_FORMAT_FRAMES = 3;

enum MciStatusItem {
  MCI_STATUS_LENGTH = 1,
  MCI_STATUS_POSITION = 2,
  MCI_DGV_STATUS_FRAME_RATE = 0x400E,  ///< In frames per 1,000 seconds.
};

struct MciOpen {
  std::string_view deviceType;
  std::string_view element;  ///< The file.
  WindowHandle parent;       ///< Shows the frames until MciSetWindow names another window.
  MciDevice device{};        ///< The answer.
};

struct MciClose {};

struct MciSetTimeFormat {
  uint32_t format = MCI_FORMAT_FRAMES;  ///< No other is known.
};

/// Asks that a seek land on its very frame, not on a key frame near it. This device's always do.
struct MciSetSeekExactly {};

struct MciPlay {
  WindowHandle notify;            ///< Gets MM_MCINOTIFY. May be null.
  std::optional<int32_t> from{};  ///< Else the current position.
  std::optional<int32_t> to{};    ///< The last frame shown; else the movie's last.
  bool fullScreen = false;
  bool wait = false;  ///< Returns only when the play is over.
};

struct MciStop {};

/// Stops a play, too.
struct MciSeek {
  int32_t to = 0;
};

/// A seek that also decodes the frame, so that the next play starts without delay.
struct MciCue {
  std::optional<int32_t> to{};
};

struct MciSetWindow {
  WindowHandle window;
};

struct MciWindowState {
  ShowCommand state = SW_HIDE;
};

struct MciStatus {
  MciStatusItem item = MCI_STATUS_POSITION;
  int32_t value = 0;  ///< The answer.
};

/// Draws the current frame.
struct MciUpdate {
  DcHandle dc;         ///< Null for the device's window.
  bool paint = false;  ///< The drawing answers a paint request, so the window counts as painted.
};

/// Asks for MM_MCISIGNAL at every multiple of `period` that a play reaches.
struct MciSignal {
  WindowHandle window;
  int32_t period = 1;
};

struct MciWhereSource {
  Rect rect{};  ///< The answer: the part of each frame that is shown.
};

/// Chooses the part of each frame that is shown, or the part of the window it is stretched to.
/// Both start as the whole frame at (0, 0).
struct MciPut {
  enum Side { kSource, kDestination };
  Side side = kDestination;
  Rect rect;
};

MciError mciSendCommand(MciOpen& command);
MciError mciSendCommand(MciDevice device, const MciClose& command);
MciError mciSendCommand(MciDevice device, const MciSetTimeFormat& command);
MciError mciSendCommand(MciDevice device, const MciSetSeekExactly& command);
MciError mciSendCommand(MciDevice device, const MciPlay& command);
MciError mciSendCommand(MciDevice device, const MciStop& command);
MciError mciSendCommand(MciDevice device, const MciSeek& command);
MciError mciSendCommand(MciDevice device, const MciCue& command);
MciError mciSendCommand(MciDevice device, const MciSetWindow& command);
MciError mciSendCommand(MciDevice device, const MciWindowState& command);
MciError mciSendCommand(MciDevice device, MciStatus& command);
MciError mciSendCommand(MciDevice device, const MciUpdate& command);
MciError mciSendCommand(MciDevice device, const MciSignal& command);
MciError mciSendCommand(MciDevice device, MciWhereSource& command);
MciError mciSendCommand(MciDevice device, const MciPut& command);

std::string mciGetErrorString(MciError error);

}  // namespace platform
