/*
 * Runs a virtual X server and lets tests look at its screen and operate it. The server keeps its
 * screen in a file, which is mapped into memory, so reading a pixel needs no request to the
 * server. Input and window queries go through xdotool, started anew for each command with this
 * display in its environment.
 */
#include "tests/e2e/desktop.h"

#include <cstring>
#include <map>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "framework/base/text.h"
#include "platform/byte_order.h"

namespace {

// The mapping outlives the closed descriptor, and being shared it shows what the server draws
// later. A failed open surfaces as a failed mapping.
std::span<uint8_t> Map(const std::filesystem::path& path) {
  const size_t size = std::filesystem::file_size(path);
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  void* const bytes = mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0);
  close(file);
  if (bytes == MAP_FAILED) throw std::runtime_error("cannot map " + path.string());
  return {static_cast<uint8_t*>(bytes), size};
}

/// An XWD file has a header, which begins with its own size, then colours and then the pixels.
size_t FindPixels(std::span<const uint8_t> file) {
  constexpr size_t kFieldsBeforeColorCount = 18;
  constexpr size_t kColorSize = 12;
  platform::ByteReader header(file, std::endian::big);
  const auto headerSize = header.Read<uint32_t>();
  // One field is read and 18 are skipped, so the colour count is the twentieth, at byte 76.
  header.Skip(kFieldsBeforeColorCount * sizeof(uint32_t));
  return headerSize + header.Read<uint32_t>() * kColorSize;
}

}  // namespace

// The server picks a free display itself, and prints its number once it is ready.
Desktop::Desktop(const std::filesystem::path& folder)
    : mServer({{"Xvfb", "-displayfd", "1", "-screen", "0",
                Format("%dx%dx24", kSize.width, kSize.height), "-fbdir", folder, "-nocursor",
                "-noreset", "-nolisten", "tcp"}}),
      mName(Format(":%s", mServer.ReadLine().c_str())) {
  // An empty line means that the server ended without printing a number. The file is mapped after
  // this, when the server is ready.
  if (mName == ":") throw std::runtime_error("Xvfb did not start");
  mFile = Map(folder / "Xvfb_screen0");
  mPixelsOffset = FindPixels(mFile);
}

Desktop::~Desktop() { munmap(mFile.data(), mFile.size()); }

uint32_t Desktop::Pixel(platform::Point at) const {
  uint32_t pixel = 0;
  // The point must lie on the screen. Rows follow each other without padding, at four bytes a
  // pixel.
  std::memcpy(&pixel, &mFile[mPixelsOffset + (at.y * kSize.width + at.x) * sizeof pixel],
              sizeof pixel);
  return pixel & 0xFFFFFF;
}

Process Desktop::Xdotool(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "xdotool");
  return Process({.command = arguments, .environment = {{"DISPLAY", mName}}});
}

void Desktop::Do(const std::vector<std::string>& arguments) const {
  if (Xdotool(arguments).WaitForExit() != 0) {
    throw std::runtime_error("xdotool failed: " + arguments.at(0));
  }
}

// The title is used as a regular expression for the whole name. The first match is returned, or an
// empty string if there is none.
std::string Desktop::FindWindow(const std::string& title) const {
  return Xdotool({"search", "--onlyvisible", "--name", Format("^%s$", title.c_str())}).ReadLine();
}

platform::Rect Desktop::BoundsOf(const std::string& window) const {
  const Process tool = Xdotool({"getwindowgeometry", "--shell", window});
  std::map<std::string, int32_t> values;
  // Each line reads like "WIDTH=640", and an empty one ends the output. If a value is missing,
  // `at` throws below.
  for (std::string line; !(line = tool.ReadLine()).empty();) {
    const size_t equals = line.find('=');
    values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
  }
  return platform::Rect::At({values.at("X"), values.at("Y")},
                            {values.at("WIDTH"), values.at("HEIGHT")});
}
