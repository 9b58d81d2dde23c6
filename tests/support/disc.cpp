/*
 * Prepares the drives from the built disc and decides whether its pictures are on the stage. The
 * functions in art pair a file with the place where it is expected. Art::IsShown then gets that
 * file through a cache, converts its pixels to 0xRRGGBB and compares them with what the caller's
 * function reads from the stage.
 */
#include "tests/support/disc.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "framework/base/text.h"
#include "platform/byte_order.h"
#include "platform/files/profile.h"

namespace {

namespace fs = std::filesystem;

// Compared in the file's own 5-5-5 form, before Widen.
constexpr uint16_t kCutOut = 0x03E0;

/// Read without the framework, whose reading is among what the tests check.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;  ///< As in the file: padded rows, from the bottom up.

  // Turns a row counted from the top into the stored one. Rows are padded to an even number of
  // pixels: with width 5 and height 4, (2, 0) is entry 3 * 6 + 2 = 20.
  uint16_t At(int32_t x, int32_t y) const {
    return pixels[(height - 1 - y) * (width + width % 2) + x];
  }
};

Picture ReadPicture(const fs::path& path) {
  std::vector<uint8_t> bytes(fs::file_size(path));
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  platform::ByteReader reader(bytes);
  // Passes the 14-byte file header and the info header's size field, so that width and height come
  // next.
  reader.Skip(18);
  // Braces evaluate their elements from left to right, which the order of the two reads relies on.
  Picture picture{reader.Read<int32_t>(), reader.Read<int32_t>(), {}};
  reader.Skip(28);
  picture.pixels.resize(static_cast<size_t>(picture.width + picture.width % 2) * picture.height);
  for (uint16_t& pixel : picture.pixels) pixel = reader.Read<uint16_t>();
  if (!reader.Ok()) throw std::runtime_error("not a 16-bit picture: " + path.string());
  return picture;
}

// Each file is read on first use and kept for the rest of the process. References stay valid while
// others are added, because a std::map does not move its elements; IsShown holds one while it
// looks up the cursor.
const Picture& PictureOf(const Art& art) {
  static std::map<std::string, Picture> pictures;
  if (!pictures.contains(art.file)) {
    pictures[art.file] = ReadPicture(fs::path(FACETRY_DISC_DIR) / "data" / art.file);
  }
  return pictures[art.file];
}

uint32_t Widen(uint16_t pixel) {
  const auto channel = [pixel](int shift) -> uint32_t {
    const uint32_t value = pixel >> shift & 31;
    // The low three bits are repeated below the five: 31 becomes 255, and 1 becomes 9. So 0x7C00
    // widens to 0xFF0000.
    return value << 3 | (value & 7);
  };
  return channel(10) << 16 | channel(5) << 8 | channel(0);
}

// The face is the letter at the end of the file name: the stem quit with kOver gives
// interfac/main/quitr.dib.
Art Button(const char* stem, art::Face face, platform::Point at) {
  return {Format("interfac/main/%s%c.dib", stem, face), at};
}

Art PackPanel(int row, const char* name, platform::Point at, int32_t rows) {
  return {Format("interfac/main/packs/%d/%s.dib", row, name), at, rows};
}

int32_t RowTop(int row) { return 201 + 44 * row; }

}  // namespace

void SetUpDiscAndProduct(const TempDrives& drives) {
  for (const char* name : {"config.ini", "data", "addons"}) {
    fs::copy(fs::path(FACETRY_DISC_DIR) / name, drives.HostPath(name), fs::copy_options::recursive);
  }
  drives.MakeFolder(R"(C:\FACETRY)");
  drives.Write(kProductProfile, "[Main]\r\nPath=C:\\FACETRY\r\n");
}

fs::path CopyExecutable(const TempDrives& drives) {
  const fs::path copy = drives.HostPath("addon");
  fs::copy_file(fs::path(FACETRY_DISC_DIR) / "addon", copy, fs::copy_options::overwrite_existing);
  return copy;
}

void Configure(const TempDrives& drives, std::string_view lines) {
  drives.Write("config.ini", "[SND]\n" + std::string(lines) + "\nDataPath=.\\data\\\n");
}

std::string SourceOf(int row) { return R"(D:\)" + std::string(kPackNames[row]); }

std::string DestinationOf(int row) { return R"(C:\FACETRY\)" + std::string(kPackNames[row]); }

std::string RecordOf(int row) {
  return platform::GetPrivateProfileString(kPackNames[row], "Installed", "", kProductProfile);
}

platform::Point Art::Centre() const {
  const Picture& picture = PictureOf(*this);
  return {at.x + picture.width / 2, at.y + picture.height / 2};
}

bool Art::IsShown(const StagePixels& pixels, platform::Point mouse) const {
  const Picture& picture = PictureOf(*this);
  const Art cursor = art::Cursor(mouse);
  const platform::Rect covered =
      platform::Rect::At(cursor.at, {PictureOf(cursor).width, PictureOf(cursor).height});

  for (int32_t y = 0; y < std::min(rows, picture.height); ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const platform::Point point{at.x + x, at.y + y};
      const uint16_t pixel = picture.At(x, y);
      // The cursor hides what lies beneath it, but its own picture must still be compared, or it
      // would pass without a look at its pixels.
      if (pixel == kCutOut || (covered.Contains(point) && file != cursor.file)) continue;
      if (pixels(point) != Widen(pixel)) return false;
    }
  }
  return true;
}

namespace art {

Art Black() { return {"splash/black.dib", {0, 0}}; }
Art Brand() { return {"splash/belvy.dib", {0, 0}}; }
Art Background() { return {"interfac/common/bg.dib", {0, 0}, RowTop(0)}; }
Art Heading() { return {"interfac/main/main.dib", {0, 0}, RowTop(0)}; }
Art Cursor(platform::Point mouse) {
  // The picture starts 2 left of the mouse and 1 above it: at (100, 100) it is drawn from (98,
  // 99).
  return {"interfac/common/cur_def.dib", {mouse.x - 2, mouse.y - 1}};
}

Art Details(int row, Face face) {
  return Button(row == 4 ? "packs/4/detail2" : "packs/common/detail1", face, {72, RowTop(row)});
}
Art Install(int row, Face face) { return Button("packs/common/install", face, {487, RowTop(row)}); }
Art Uninstall(int row, Face face) {
  return Button("packs/common/uninsta", face, {487, RowTop(row)});
}
Art InstalledMark(int row) {
  return {"interfac/main/packs/common/install.dib", {414, RowTop(row)}};
}
Art Quit(Face face) { return Button("quit", face, {342, 434}); }
Art GoCredits(Face face) { return Button("credits", face, {240, 434}); }

Art Credits() { return {"interfac/main/credits/credits.dib", {0, 0}, 429}; }
Art CreditsOK(Face face) { return Button("credits/exit", face, {484, 429}); }
Art Description(int row) { return PackPanel(row, "desc", {105, 75}, 283); }
Art DescriptionOK(Face face) { return Button("packs/common/ok", face, {288, 358}); }
Art Installing(int row) { return PackPanel(row, "install", {171, 172}, 80); }
Art Uninstalling(int row) { return PackPanel(row, "unst", {171, 172}, 80); }
Art InstallSuccess(int row) { return PackPanel(row, "isuc", {131, 173}, 86); }
Art UninstallSuccess(int row) { return PackPanel(row, "usuc", {131, 173}, 86); }
Art SuccessOK(Face face) { return Button("packs/common/ok", face, {293, 259}); }
Art Error(int number) {
  // The number has at least two digits: 7 gives error07.dib.
  return {Format("interfac/main/error/error%02d.dib", number), {131, 173}, 86};
}
Art ErrorOK(Face face) { return Button("dialog/ok", face, {288, 259}); }

}  // namespace art
