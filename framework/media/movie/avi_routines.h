// The commands of the "avivideo" device, one function each. Positions are frame numbers, and a
// truth value says whether the device carried the command out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/base/geometry.h"
#include "platform/video/mci.h"

/// In place of a position: from where the movie stands, or to its end.
inline constexpr int32_t kNoFrame = -1;

/// Opens the movie into `window`, which is hidden and will get a signal for every frame. Null,
/// after a debug line, on failure.
platform::MciDevice AVIOpen(platform::WindowHandle window, std::string_view file);
bool AVIClose(platform::MciDevice device);

/// `window` is notified when the play is over.
bool AVIPlay(platform::WindowHandle window, platform::MciDevice device, int32_t from = kNoFrame,
             int32_t to = kNoFrame, bool fullScreen = false, bool wait = false);
bool AVIStop(platform::MciDevice device);
bool AVISeek(platform::MciDevice device, int32_t frame);
bool AVICue(platform::MciDevice device, int32_t to = kNoFrame);

bool AVISetWindow(platform::MciDevice device, platform::WindowHandle window);
bool AVIWindowState(platform::MciDevice device, platform::ShowCommand state);
/// Draws the current frame into `dc`, or on the device's window when that is null.
bool AVIUpdate(platform::MciDevice device, platform::DcHandle dc, bool paint);
bool AVISignalPeriod(platform::MciDevice device, platform::WindowHandle window, int32_t period);
/// Sets the part of each frame that is shown, or else the part of the window that shows it.
platform::MciError AVIPut(platform::MciDevice device, const platform::Rect& rect, bool source);

// Each is 0 when the device does not answer.
int32_t AVIGetNumFrames(platform::MciDevice device);
/// In whole frames a second.
int32_t AVIGetFrameRate(platform::MciDevice device);
int32_t AVIGetCurFrame(platform::MciDevice device);

/// Counts both edges, and so is one more each way than the movie's size in pixels.
std::optional<TPoint> AVIGetMovieDim(platform::MciDevice device);
