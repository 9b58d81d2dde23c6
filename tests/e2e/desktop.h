// A desktop of its own, on Xvfb: its pixels, and a user at its mouse and keyboard.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "tests/e2e/process.h"

/// What fails here throws.
class Desktop {
 public:
  static constexpr platform::Size kSize{800, 600};

  /// The server keeps its pixels in a file of `folder`.
  explicit Desktop(const std::filesystem::path& folder);
  ~Desktop();

  /// The value for DISPLAY.
  const std::string& Name() const { return mName; }
  /// 0xRRGGBB.
  uint32_t Pixel(platform::Point at) const;

  /// Runs xdotool to its end.
  void Do(const std::vector<std::string>& arguments) const;
  /// The id of the visible window with this title; empty when there is none.
  std::string FindWindow(const std::string& title) const;
  platform::Rect BoundsOf(const std::string& window) const;

 private:
  Process Xdotool(std::vector<std::string> arguments) const;

  Process mServer;
  std::string mName;
  std::span<uint8_t> mFile;
  size_t mPixelsOffset = 0;
};
