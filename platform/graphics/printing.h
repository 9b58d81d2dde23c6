// Printers. There is one driver, "pdf", and it is built in: it prints on letter paper at 300 pixels
// to the inch, into the PDF file that its port names.
//
// A printer's device context takes StretchDIBits between StartPage and EndPage, and no other
// drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/handle.h"

namespace platform {

/// The bit of DevMode::dmFields that says its orientation counts.
inline constexpr uint32_t DM_ORIENTATION = 1;

enum Orientation : int16_t { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };

struct DevMode {
  uint32_t dmFields = 0;
  Orientation dmOrientation = DMORIENT_PORTRAIT;
};

/// The driver's own settings. Nothing when there is no such driver.
std::optional<DevMode> ExtDeviceMode(std::string_view driver);

/// Null when there is no such driver. Deleting the device context abandons an unfinished document.
DcHandle CreateDC(std::string_view driver, std::string_view port, const DevMode& mode);

/// The calls below answer one of these when they fail, and a positive number when they succeed.
enum SpoolerError : int32_t {
  SP_ERROR = -1,
  SP_USERABORT = -3,
  SP_OUTOFDISK = -4,
  SP_OUTOFMEMORY = -5,
};

int32_t StartDoc(DcHandle dc, std::string_view name);
int32_t StartPage(DcHandle dc);
int32_t EndPage(DcHandle dc);
int32_t EndDoc(DcHandle dc);

}  // namespace platform
