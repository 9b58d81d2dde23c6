/*
 * Formats printf texts and sends them to the debug windows, the screen or a log file; all but the
 * log's also go to the system's debug output. Each public operation checks the switch, starts the
 * argument list and leaves the rest to a worker function. A window line ends by polling the keys,
 * which may enter WaitClick, and WaitClick writes window lines of its own. The sPaused flag keeps
 * that circle from nesting.
 */
#include "framework/base/debug_output.h"

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/debug_window.h"
#include "framework/base/fatal_error.h"
#include "framework/base/text.h"
#include "framework/base/util.h"
#include "platform/debug.h"
#include "platform/files/files.h"
#include "platform/graphics/drawing.h"
#include "platform/scoped_value.h"
#include "platform/windowing/clock.h"
#include "platform/windowing/input.h"
#include "platform/windowing/message_box.h"
#include "platform/windowing/painting.h"

namespace {

using platform::IsKeyDownNow;

// Each size counts a terminator.
constexpr size_t kWindowTextSize = 512;
constexpr size_t kPlainTextSize = 200;

constexpr TPoint kScrollingLine{-1, -1};
constexpr platform::Size kScreenTextArea{640, 120};
/// So long after a resume, the click or key that caused it cannot end another pause.
constexpr uint32_t kResumeGuardMs = 250;

// Nothing here has a constructor to wait for or a destructor, so static objects may write lines.
constinit TDebugWindow sWindow("DEBUG_CLASS", "Debug & Diagnostics",
                               TDebugWindow::Corner::kBottomRight, {400, 600});
constinit TDebugWindow sStaticWindow("STATIC_DEBUG_CLASS", "Debug & Diagnostics -Static",
                                     TDebugWindow::Corner::kBottomLeft, {600, 300});
// A negative delay means no pacing. Zero passes the test in WriteInWindow but never sleeps.
int32_t sDelay = -1;
uint32_t sLastLineTime = 0;
uint32_t sLastResumeTime = 0;
bool sPaused = false;

// Serves both windows: letting go of the left button over either one pauses the program.
platform::LResult DEBUGWNDPROC(platform::WindowHandle window, uint32_t message,
                               platform::WParam wParam, platform::LParam lParam) {
  if (message != platform::WM_LBUTTONUP) {
    return platform::DefWindowProc(window, message, wParam, lParam);
  }
  TError::WaitClick();
  return 0;
}

/// What `format` makes of the arguments, cut to `size` bytes with the terminator.
[[gnu::format(printf, 2, 0)]] std::string FormatToSize(size_t size, const char* format,
                                                       va_list arguments) {
  return std::string(CutToSize(FormatV(format, arguments), size));
}

// Keeps the low 16 bits of each coordinate as a signed number, so 70000 becomes 4464 and 65535
// becomes -1.
TPoint Low16Bits(TPoint point) {
  return {static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)};
}

void WaitUntilPast(uint32_t since, uint32_t ms) {
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  // The test below keeps the subtraction for Sleep from going under zero.
  const uint32_t passed = TUtil::GetTime() - since;
  if (passed < ms) TUtil::Sleep(ms - passed);
}

bool IsDownWithCtrl(ZRKey key) { return IsKeyDownNow(platform::VK_CONTROL) && IsKeyDownNow(key); }

void WatchForcedQuit() {
  if (!IsDownWithCtrl('Q')) return;
  // What the system needs back is restored before the box, since _Exit runs no destructors and no
  // exit handlers.
  RunPaletteCleanup();
  TUtil::ShowCursor();
  platform::MessageBox({},
                       "*** You Have Just Press << CTRL-Q >> to Force Quit this Application ***",
                       "Trellan2", platform::MB_SYSTEMMODAL | platform::MB_ICONHAND);
  std::_Exit(EXIT_FAILURE);
}

void WatchKeys() {
  // With Ctrl down only S pauses. The right button is left out then because Ctrl with that button
  // means resume, and the next line written would otherwise pause again at once.
  if (IsKeyDownNow(platform::VK_CONTROL) ? IsKeyDownNow('S') : IsKeyDownNow(platform::VK_RBUTTON)) {
    TError::WaitClick();
  }
  WatchForcedQuit();
}

// The work of TError's operations, each of which has seen first that the channel is on.

[[gnu::format(printf, 2, 0)]] void WriteInWindow(TPoint at, const char* format, va_list arguments) {
  const std::string text = FormatToSize(kWindowTextSize, format, arguments);
  platform::OutputDebugString(text);
  sStaticWindow.Make(DEBUGWNDPROC);
  // Tested before the coordinates are cut to 16 bits, so (65535, 65535) is a place in the static
  // window and not a scrolling line.
  const bool scrolling = at == kScrollingLine;
  if (sWindow.Make(DEBUGWNDPROC)) {
    if (scrolling) {
      sWindow.AddLine(text);
    } else {
      sStaticWindow.WriteAt(Low16Bits(at), text);
    }
  }
  if (scrolling && sDelay >= 0) {
    WaitUntilPast(sLastLineTime, static_cast<uint32_t>(sDelay));
    sLastLineTime = TUtil::GetTime();
  }
  WatchKeys();
}

[[gnu::format(printf, 2, 0)]] void WriteOnScreen(TPoint at, const char* format, va_list arguments) {
  const std::string text = FormatToSize(kPlainTextSize, format, arguments);
  platform::OutputDebugString(text);
  at = Low16Bits(at);
  platform::Rect area = platform::Rect::At({at.x, at.y}, kScreenTextArea);
  const platform::DcHandle screen = platform::GetDC();
  platform::DrawText(screen, text, area, platform::DT_WORDBREAK);
  platform::ReleaseDC({}, screen);
}

[[gnu::format(printf, 1, 0)]] void WriteInFile(const char* format, va_list arguments) {
  // A text file's lines end in CR LF, those within the text too.
  std::vector<uint8_t> bytes;
  // The newline is added after the cut, so even a shortened text ends its line. A text "a\nb" is
  // written as a, CR LF, b, CR LF.
  for (const char letter : FormatToSize(kPlainTextSize, format, arguments) + '\n') {
    if (letter == '\n') bytes.push_back('\r');
    bytes.push_back(static_cast<uint8_t>(letter));
  }
  platform::OpenFile("error.txt", platform::Access::kAppend).Write(bytes);
}

}  // namespace

// The arguments must be started and ended in the function that takes them, so each operation does
// that much itself.

void TError::OutputWindow(const char* format, ...) {
  if (!mEnabled) return;
  va_list arguments;
  va_start(arguments, format);
  WriteInWindow(kScrollingLine, format, arguments);
  va_end(arguments);
}

void TError::OutputWindow(int32_t x, int32_t y, const char* format, ...) {
  if (!mEnabled) return;
  va_list arguments;
  va_start(arguments, format);
  WriteInWindow({x, y}, format, arguments);
  va_end(arguments);
}

void TError::Output(int32_t x, int32_t y, const char* format, ...) {
  if (!mEnabled) return;
  va_list arguments;
  va_start(arguments, format);
  WriteOnScreen({x, y}, format, arguments);
  va_end(arguments);
}

void TError::OutputFile(const char* format, ...) {
  if (!mEnabled) return;
  va_list arguments;
  va_start(arguments, format);
  WriteInFile(format, arguments);
  va_end(arguments);
}

void TError::SetWindowSize(int32_t width, int32_t height) {
  // While the channel is off the size is dropped, not kept for later.
  if (mEnabled) sWindow.SetSize({width, height});
}

void TError::SetStaticWindowSize(int32_t width, int32_t height) {
  if (mEnabled) sStaticWindow.SetSize({width, height});
}

void TError::SetOutputDelay(int32_t ms) {
  if (mEnabled) sDelay = ms;
}

void TError::WaitClick() {
  if (sPaused || !mEnabled) return;
  // Set before the first line below, whose key polling may call WaitClick again; that inner call
  // then returns at once. The flag goes back to false when this function ends, after the last line
  // too.
  const platform::ScopedValue paused(sPaused, true);
  OutputWindow("<<< PAUSED.  CTRL-Right-Click Anywhere (or Press CTRL-R) to Resume ... >>>");
  platform::MessageBeep();
  // A pause begun 100 ms after a resume sleeps for 150 ms before it looks at the keys, so the
  // chord still held from last time has a chance to be let go.
  WaitUntilPast(sLastResumeTime, kResumeGuardMs);

  // An end request also breaks the pause, or the program could not close while it waits. Ctrl+Q is
  // watched here as no lines are written meanwhile.
  while (!IsDownWithCtrl(platform::VK_RBUTTON) && !IsDownWithCtrl('R') &&
         !platform::IsEndRequested()) {
    WatchForcedQuit();
    platform::YieldToHost();
  }
  sLastResumeTime = TUtil::GetTime();
  OutputWindow("<<< UN-PAUSED >>>");
}
