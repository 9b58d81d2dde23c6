// A pack's tree as the package functions walk it: subfolders first, then files, and nothing hidden.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/packages/progress_counter.h"
#include "app/packages/return_code.h"
#include "platform/files/folder.h"

/// The path of a folder must be shorter than this, and that of a file shorter than kPathSize.
inline constexpr size_t kTreePathSize = 60;

/// One folder of a tree. All work goes through the open folder; the path is only measured.
struct TreeFolder {
  struct Listing {
    std::vector<platform::Entry> folders;
    std::vector<platform::Entry> files;
  };

  platform::Folder folder;
  std::string path;
  /// A source follows links and passes over pipes and devices. To an installed tree all of these
  /// are files like any other.
  platform::Links links = platform::Links::kRefuse;

  /// Nothing when the folder cannot be read.
  std::optional<Listing> List() const;
  /// Its folder is null on failure.
  TreeFolder Enter(std::string_view name) const;

  bool FitsFolder(std::string_view name) const;
  bool FitsFile(std::string_view name) const;
};

/// The files and folders below `inDir`, as far as they can be read and their paths fit. Nothing
/// when a link leads back to where it was reached from, which makes the tree endless.
std::optional<int64_t> CountTree(const TreeFolder& inDir);

/// Deletes what is below `inDir`, and stops at the first thing that will not go.
FTYPackReturnCode DeleteTree(const TreeFolder& inDir, ProgressCounter& ioProgress);
