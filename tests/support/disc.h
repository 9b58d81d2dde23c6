// The disc that the build has made, and where the installer is expected to show its pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "tests/support/temp_drives.h"

/// The packs' names, by row.
inline constexpr std::string_view kPackNames[] = {
    R"(addons\hair\classic)", R"(addons\hair\runway)", R"(addons\makeup\evening)",
    R"(addons\eyewear\frames)", R"(addons\hats\seasonal)"};

inline constexpr std::string_view kProductProfile = R"(C:\WINDOWS\FTY.INI)";

/// Copies the disc, all but the executable, to D:, and installs Facetry in C:\FACETRY.
void SetUpDiscAndProduct(const TempDrives& drives);
/// Answers where the copy is.
std::filesystem::path CopyExecutable(const TempDrives& drives);

/// Replaces "config.ini". The lines go before the data path, so they may also override it.
void Configure(const TempDrives& drives, std::string_view lines);

/// A pack's folder on the disc, and in the product.
std::string SourceOf(int row);
std::string DestinationOf(int row);
/// The value of the pack's "Installed" on the mounted drives; empty when it has none.
std::string RecordOf(int row);

/// The colour, as 0xRRGGBB, at a point of the stage.
using StagePixels = std::function<uint32_t(platform::Point)>;

/// A picture of the built disc at its place on the stage.
struct Art {
  std::string file;  ///< Below data/.
  platform::Point at;
  int32_t rows = INT32_MAX;  ///< From the top. Further down, other pictures lie upon this one.

  platform::Point Centre() const;
  /// Compares every pixel that is not cut out, nor under the cursor at `mouse`.
  bool IsShown(const StagePixels& pixels, platform::Point mouse) const;
};

/// A pixel that only a movie shows, from about its first second until it fades.
struct MovieSpot {
  platform::Point at;
  uint32_t color;

  bool IsShown(const StagePixels& pixels) const { return pixels(at) == color; }
};

namespace art {

enum Face : char { kUp = 'u', kDown = 'd', kOver = 'r' };

inline constexpr MovieSpot kFirstMovie{{320, 206}, 0xE4B664};
inline constexpr MovieSpot kSecondMovie{{320, 184}, 0xF6D2C9};

Art Black();
Art Brand();
Art Background();
/// The main screen above the rows, of which every panel covers a part.
Art Heading();
Art Cursor(platform::Point mouse);

Art Details(int row, Face face = kUp);
Art Install(int row, Face face = kUp);
Art Uninstall(int row, Face face = kUp);
Art InstalledMark(int row);
Art Quit(Face face = kUp);
Art GoCredits(Face face = kUp);

Art Credits();
Art CreditsOK(Face face = kUp);
Art Description(int row);
Art DescriptionOK(Face face = kUp);
Art Installing(int row);
Art Uninstalling(int row);
Art InstallSuccess(int row);
Art UninstallSuccess(int row);
Art SuccessOK(Face face = kUp);
Art Error(int number);
Art ErrorOK(Face face = kUp);

}  // namespace art
