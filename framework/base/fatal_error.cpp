/*
 * Shows the last message box, after the registered cleanup, if there is one, has run.
 */
#include "framework/base/fatal_error.h"

#include <string>

#include "platform/windowing/message_box.h"

namespace {

void (*sPaletteCleanup)() = nullptr;

// Made at first use, so a static object elsewhere can set the caption before main begins.
std::string& Caption() {
  static std::string caption;
  return caption;
}

}  // namespace

void SetFatalErrorCaption(std::string_view caption) { Caption() = caption; }

void SetPaletteCleanup(void (*cleanup)()) { sPaletteCleanup = cleanup; }

void RunPaletteCleanup() {
  if (sPaletteCleanup != nullptr) sPaletteCleanup();
}

void ShowFatalError(std::string_view text) {
  RunPaletteCleanup();
  platform::MessageBox({}, text, Caption().empty() ? "Trellan2" : Caption(),
                       platform::MB_SYSTEMMODAL | platform::MB_ICONHAND);
}
