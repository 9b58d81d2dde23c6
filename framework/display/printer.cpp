#include "framework/display/printer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/profile.h"
#include "platform/graphics/printing.h"

namespace {

constexpr size_t kMaxDeviceEntry = 80;

/// Takes the text up to the next comma off the front, and with it the comma and the spaces after
/// it.
std::string_view TakePiece(std::string_view& entry) {
  const std::string_view piece = entry.substr(0, entry.find(','));
  entry.remove_prefix(std::min(entry.find_first_not_of(' ', piece.size() + 1), entry.size()));
  return piece;
}

}  // namespace

platform::DcHandle TPrinter::GetPrinterDC(bool landscape) const {
  const std::string entry = platform::GetProfileString("windows", "Device", "");
  // Cut short, the port would name some other file.
  if (entry.size() > kMaxDeviceEntry) return {};
  std::string_view rest = entry;
  TakePiece(rest);  // The printer's name means nothing to the driver.
  const std::string_view driver = TakePiece(rest);
  const std::string_view port = TakePiece(rest);

  std::optional<platform::DevMode> mode = platform::ExtDeviceMode(driver);
  if (!mode) return {};
  if ((mode->dmFields & platform::DM_ORIENTATION) != 0) {
    mode->dmFields = platform::DM_ORIENTATION;
    mode->dmOrientation = landscape ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
  }
  return platform::CreateDC(driver, port, *mode);
}

int32_t TPrinter::IsDLLImage32Bit(std::string_view file) const {
  constexpr int64_t kSignatureOffset = 128;
  constexpr std::array<uint8_t, 4> kSignature{'P', 'E', 0, 0};
  platform::File library = platform::OpenFile(file);
  std::array<uint8_t, 4> found{};
  if (!library.Seek(kSignatureOffset) || library.Read(found) != found.size()) return -1;
  return found == kSignature ? 1 : 0;
}
