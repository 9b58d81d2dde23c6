// A palette of 256 colours and the platform palette made from it. Whatever is loaded, entry 0 is
// black and entry 255 white.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "framework/base/base.h"
#include "framework/base/file.h"
#include "framework/display/color.h"
#include "platform/graphics/palette.h"

inline constexpr int32_t kPaletteSize = 256;

struct TLogPalette : TGuarded {
  uint16_t version = 0;
  uint16_t numEntries = 0;
  std::array<platform::PaletteEntry, kPaletteSize> entry{};
};

class TPalette : public TBase {
 public:
  TPalette() = default;
  TPalette(const TPalette&) = delete;
  TPalette& operator=(const TPalette&) = delete;
  ~TPalette() override;

  // A loader answers whether it ended with a platform palette. One that finds nothing to load, or
  // is asked for entries beyond the 256, changes nothing.

  /// Replaces the entries from `start` on, and the handle.
  bool LoadEntries(std::span<const RGBA> entries, int32_t start = 0);
  /// Reads `count` quads of blue, green, red and a spare byte. The other entries become black.
  bool LoadEntries(TFile* file, int32_t count);
  /// Reads a RIFF palette file.
  bool LoadEntries(std::string_view name, TFileMode mode);

  /// The last "data" chunk of a RIFF palette file; null when there is none.
  static std::unique_ptr<TLogPalette> ReadRIFFPalette(std::string_view name, TFileMode mode);

  /// 0 until something is loaded, then 256.
  int32_t GetNumEntries() const { return mLogPalette.numEntries; }
  /// The alpha of an entry is always 0.
  RGBA GetEntry(uint8_t index) const;
  /// A snapshot, which the next call overwrites.
  std::span<const RGBA> GetEntries();
  /// Fills `out` with the entries from `start` on. False when it reaches beyond the 256.
  bool CopyEntries(std::span<RGBA> out, int32_t start = 0) const;
  std::span<const platform::PaletteEntry> GetPalEntries() const { return mLogPalette.entry; }

  /// Null until something is loaded.
  platform::PaletteHandle GetHandle() const { return mPalette; }
  operator platform::PaletteHandle() const { return mPalette; }

  /// On a display with a palette, takes the system's static colours for the program and sets the
  /// desktop to black and white. Cleanup gives them back. Neither affects other displays.
  static void Init();
  static void Cleanup();
  /// False keeps Init from doing so.
  static void UseAllColors(bool use) { sUseAllColors = use; }

 private:
  void StoreEntries(std::span<const RGBA> entries, int32_t start);
  bool Commit();

  TLogPalette mLogPalette;
  std::array<RGBA, kPaletteSize> mRGBEntries{};
  platform::PaletteHandle mPalette;

  static inline bool sUseAllColors = true;
};
