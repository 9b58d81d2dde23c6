// The made-up packs that the benchmarks install.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/base/text.h"

struct Pack {
  const char* name;
  int folders;
  int filesPerFolder;
  size_t fileSize;

  int Files() const { return folders * filesPerFolder; }
};

// 50 folders of 100 files make 5,000 files of 8,192 bytes each, about 41 MB.
inline constexpr Pack kSmallFiles{"small", 50, 100, 8 << 10};

inline void WritePack(const Pack& pack, const std::filesystem::path& root) {
  const std::string contents(pack.fileSize, 'x');
  for (int folder = 0; folder < pack.folders; ++folder) {
    const std::filesystem::path path = root / Format("set%02d", folder);
    std::filesystem::create_directories(path);
    for (int file = 0; file < pack.filesPerFolder; ++file) {
      // The stream is a temporary, so each file is closed at the end of its statement. The numbers
      // start again at Item00000 in each folder.
      std::ofstream(path / Format("Item%05d.dib", file)) << contents;
    }
  }
}
