// Modal message boxes. The program stands still until the user has answered.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/handle.h"

namespace platform {

// A box's style is one choice of buttons, at most one icon and at most one modality, or-ed.
inline constexpr uint32_t MB_OK = 0;
inline constexpr uint32_t MB_OKCANCEL = 1 << 0;
inline constexpr uint32_t MB_ICONHAND = 1 << 1;  ///< The stop sign.
inline constexpr uint32_t MB_ICONINFORMATION = 1 << 2;
inline constexpr uint32_t MB_SYSTEMMODAL = 1 << 3;  ///< Stays above every other program's windows.
inline constexpr uint32_t MB_TASKMODAL = 1 << 4;

/// The caption of a box that has none of its own.
inline constexpr std::string_view kDefaultCaption = "Error";

enum class Answer { kOk, kCancel };

constexpr Answer EscapeAnswer(uint32_t style) {
  return (style & MB_OKCANCEL) != 0 ? Answer::kCancel : Answer::kOk;
}

/// `owner` may be null. Where no box can be shown, the text goes to standard error and the answer
/// is the one that Escape would give.
Answer MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                  uint32_t style);

void MessageBeep();

}  // namespace platform
