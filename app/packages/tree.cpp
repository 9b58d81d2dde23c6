#include "app/packages/tree.h"

#include <algorithm>
#include <utility>

#include "framework/base/text.h"

using platform::Entry;
using platform::EntryKind;
using platform::Folder;

namespace {

/// `way` holds the folders that the walk has passed through to reach `dir`.
std::optional<int64_t> CountBelow(const TreeFolder& dir, std::vector<const Folder*> way) {
  const std::optional<TreeFolder::Listing> listing = dir.List();
  if (!listing) return 0;
  way.push_back(&dir.folder);

  int64_t count = std::ssize(listing->folders) + std::ssize(listing->files);
  for (const Entry& entry : listing->folders) {
    if (!dir.FitsFolder(entry.name)) continue;
    const TreeFolder subfolder = dir.Enter(entry.name);
    const auto leadsBackTo = [&](const Folder* passed) {
      return subfolder.folder.Contains(*passed).value_or(false);
    };
    if (entry.kind == EntryKind::kLink && std::ranges::any_of(way, leadsBackTo)) {
      return std::nullopt;
    }
    const std::optional<int64_t> below = CountBelow(subfolder, way);
    if (!below) return std::nullopt;
    count += *below;
  }
  return count;
}

}  // namespace

std::optional<TreeFolder::Listing> TreeFolder::List() const {
  std::optional<std::vector<Entry>> entries = folder.List();
  if (!entries) return std::nullopt;

  const bool isSource = links == platform::Links::kFollow;
  Listing listing;
  for (Entry& entry : *entries) {
    if (entry.IsHidden()) continue;
    const EntryKind kind =
        isSource && entry.kind == EntryKind::kLink ? folder.KindOfTarget(entry.name) : entry.kind;
    if (isSource && kind == EntryKind::kSpecial) continue;
    (kind == EntryKind::kFolder ? listing.folders : listing.files).push_back(std::move(entry));
  }
  return listing;
}

TreeFolder TreeFolder::Enter(std::string_view name) const {
  return {folder.Enter(name, links), path + '\\' + std::string(name), links};
}

bool TreeFolder::FitsFolder(std::string_view name) const {
  return path.size() + 1 + name.size() < kTreePathSize;
}

bool TreeFolder::FitsFile(std::string_view name) const {
  return path.size() + 1 + name.size() < kPathSize;
}

std::optional<int64_t> CountTree(const TreeFolder& inDir) { return CountBelow(inDir, {}); }

FTYPackReturnCode DeleteTree(const TreeFolder& inDir, ProgressCounter& ioProgress) {
  const std::optional<TreeFolder::Listing> listing = inDir.List();
  if (!listing) return eFTY_DestinationVolumeLocked;

  for (const Entry& entry : listing->folders) {
    if (!inDir.FitsFolder(entry.name)) return eFTY_PackageNameInvalid;
    const FTYPackReturnCode code = DeleteTree(inDir.Enter(entry.name), ioProgress);
    if (code != eFTY_NoError) return code;
    if (!inDir.folder.RemoveFolder(entry.name)) return eFTY_DestinationVolumeLocked;
    ioProgress.Advance();
  }
  for (const Entry& entry : listing->files) {
    if (!inDir.FitsFile(entry.name)) return eFTY_PackageNameInvalid;
    if (!inDir.folder.RemoveFile(entry.name)) return eFTY_DestinationVolumeLocked;
    ioProgress.Advance();
  }
  return eFTY_NoError;
}
