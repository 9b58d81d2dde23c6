/*
 * Answers questions about drives and displays by asking the platform layer, and leaves the error
 * mode and the device contexts as it found them.
 */
#include "app/checks.h"

#include "framework/runtime/application.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/graphics/dc.h"
#include "platform/windowing/painting.h"

namespace {

/// A display of 256 colours reports only those that the system keeps for itself.
constexpr int32_t kSystemColors = 20;

int32_t GetCapability(platform::WindowHandle window, platform::DeviceCapability capability) {
  const platform::DcHandle dc = platform::GetDC(window);
  const int32_t value = platform::GetDeviceCaps(dc, capability);
  // The value is read before the context is released, and every context obtained here is given
  // back.
  platform::ReleaseDC(window, dc);
  return value;
}

}  // namespace

bool CheckRemoveableMedia(std::string_view path) {
  const uint32_t previousMode = platform::SetErrorMode(platform::SEM_FAILCRITICALERRORS);
  // The opened file is a temporary, closed again at the end of this statement; only the result is
  // kept.
  const bool opens = static_cast<bool>(platform::OpenFile(path));
  platform::SetErrorMode(previousMode);
  return opens;
}

bool VFWCheck() { return TApplication::CheckVideo(); }

bool CheckFor256Colors(platform::WindowHandle window) {
  return GetCapability(window, platform::SIZEPALETTE) == 256;
}

bool CheckFor256ColorsOrBetter() { return GetCapability({}, platform::NUMCOLORS) >= kSystemColors; }
