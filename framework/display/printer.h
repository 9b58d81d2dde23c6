// Finds the default printer.
//
// It is named in WIN.INI, in at most 80 characters, by a name of the user's choice, its driver and
// its port:
//
//   [windows]
//   Device=My printer,pdf,C:\PICTURE.PDF
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/handle.h"

class TPrinter {
 public:
  virtual ~TPrinter() = default;

  /// The caller deletes the device context. Null when there is no printer.
  platform::DcHandle GetPrinterDC(bool landscape) const;

  /// 1 when the file has the signature of a 32-bit library, 0 when it has not, and -1 when it
  /// cannot be read that far.
  int32_t IsDLLImage32Bit(std::string_view file) const;

  int32_t GetWindowsVersion() const { return 3; }
};
