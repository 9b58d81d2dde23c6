// The framework's diagnostic channel: a scrolling window, a static window, the bare screen and a
// log file. Every line written to a window also polls the developer's keys: Ctrl+S or the right
// button pauses the program, Ctrl+R or Ctrl and the right button resumes it, Ctrl+Q ends it.
#pragma once

#include <cstdint>

/// Formats are printf's, and never text from outside the program. An over-long text is cut.
class TError {
 public:
  TError() = delete;

  /// While switched off, nothing here touches a window, a file or a key.
  static void EnableMessage() { mEnabled = true; }
  static void DisableMessage() { mEnabled = false; }

  /// One line of the scrolling window.
  [[gnu::format(printf, 1, 2)]] static void OutputWindow(const char* format, ...);
  /// A text at (x, y) of the static window; (-1, -1) means a line of the scrolling window.
  [[gnu::format(printf, 3, 4)]] static void OutputWindow(int32_t x, int32_t y, const char* format,
                                                         ...);
  /// A text straight on the screen.
  [[gnu::format(printf, 3, 4)]] static void Output(int32_t x, int32_t y, const char* format, ...);
  /// A line appended to "error.txt" in the current directory.
  [[gnu::format(printf, 1, 2)]] static void OutputFile(const char* format, ...);

  static void SetWindowSize(int32_t width, int32_t height);
  static void SetStaticWindowSize(int32_t width, int32_t height);
  /// The least time between two scrolling lines, in milliseconds; -1 for none.
  static void SetOutputDelay(int32_t ms);

  /// Pauses the whole program until the developer resumes it.
  static void WaitClick();

 private:
  static inline bool mEnabled = true;
};
