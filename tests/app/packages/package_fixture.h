// A product that is installed on drive C:, and a place for one pack on the disc.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/packages/packages.h"
#include "tests/support/host_fixture.h"

/// As TempDrives::Tree gives it.
using Tree = std::map<std::string, std::string>;

inline constexpr const char* kFolder = TempDrives::kFolder;

inline const std::string kPack = "media\\hair";
inline const std::string kSource = "D:\\" + kPack;
inline const std::string kProduct = "C:\\FACETRY";
inline const std::string kInstalled = kProduct + "\\" + kPack;
inline const std::string kIni = "C:\\WINDOWS\\FTY.INI";

/// "FTY.INI" with this record of the pack; an empty one means no section for it.
inline std::string IniText(std::string_view record = "", std::string_view product = kProduct) {
  std::string text = "; the product's own\r\n[Main]\r\nPath=" + std::string(product) + "\r\n";
  if (!record.empty()) text += "[" + kPack + "]\r\nInstalled=" + std::string(record) + "\r\n";
  return text;
}

/// Writes the calls down as "min 0", "max 10" and "5".
class ProgressRecorder final : public ProgressCallback {
 public:
  void SetMinimumValue(int16_t value) override { calls.push_back("min " + std::to_string(value)); }
  void SetMaximumValue(int16_t value) override { calls.push_back("max " + std::to_string(value)); }
  void SetValue(int16_t value) override { calls.push_back(std::to_string(value)); }

  std::vector<std::string> calls;
};

class PackageTest : public HostTest {
 protected:
  PackageTest() { Reset(); }

  /// An empty product folder, no record and no pack.
  void Reset() {
    for (const char* folder : {"C:\\FACETRY", "C:\\WINDOWS", "D:\\media"}) drives.Remove(folder);
    drives.MakeFolder(kProduct);
    drives.Write(kIni, IniText());
  }

  void WriteTree(const std::string& folder, const Tree& tree) {
    drives.MakeFolder(folder);
    for (const auto& [path, contents] : tree) {
      if (contents == kFolder) {
        drives.MakeFolder(folder + "\\" + path);
      } else {
        drives.Write(folder + "\\" + path, contents);
      }
    }
  }

  /// Both drives, "FTY.INI" included.
  std::vector<Tree> Everything() const { return {drives.Tree("C:"), drives.Tree("D:")}; }
};
