#include "app/packages/copy_tree.h"

#include <span>
#include <string>
#include <unordered_set>

#include "framework/base/heap_array.h"
#include "framework/base/text.h"
#include "platform/text.h"

using platform::Entry;
using platform::EntryKind;
using platform::File;

namespace {

constexpr size_t kCopyBufferSize = 16384;

/// What a copy is called until it is complete and takes the place of an older file. An install that
/// is killed leaves it behind: the next one finds it by this name, and an uninstall deletes it like
/// any other file, since it is neither hidden nor too long.
constexpr std::string_view kDraftName = "~fty-draft.$$$";
static_assert(kTreePathSize + kDraftName.size() < kPathSize);

/// Two names that differ only in case would be copied over each other.
bool HasDuplicateNames(const TreeFolder::Listing& listing) {
  std::unordered_set<std::string> seen{platform::FoldCase(kDraftName)};
  for (const auto* entries : {&listing.folders, &listing.files}) {
    for (const Entry& entry : *entries) {
      if (!seen.insert(platform::FoldCase(entry.name)).second) return true;
    }
  }
  return false;
}

/// A link is replaced as a file is, and what it points to stays untouched.
bool MayReplace(const platform::Folder& folder, const Entry& entry) {
  return entry.kind == EntryKind::kLink ||
         (entry.kind == EntryKind::kFile && !folder.IsReadOnly(entry.name));
}

FTYPackReturnCode CopyToNewFile(File& source, Destination& dir, const std::string& name) {
  auto buffer = THeapArray<uint8_t>::TryAllocate(kCopyBufferSize);
  if (!buffer) return eFTY_InsufficientMemory;
  File copy = dir.MakeFile(name);
  if (!copy) return eFTY_DestinationVolumeLocked;

  while (const std::optional<size_t> count = source.Read(buffer)) {
    if (copy.Write(std::span(buffer).first(*count)) != *count) return eFTY_InsufficientDiskSpace;
    if (*count < buffer.size()) return copy.Close() ? eFTY_NoError : eFTY_InsufficientDiskSpace;
  }
  return eFTY_OSError;
}

FTYPackReturnCode filecopy(const TreeFolder& inSrc, Destination& inDst, const std::string& name) {
  if (!inSrc.FitsFile(name) || !inDst.Dir().FitsFile(name)) return eFTY_PackageNameInvalid;
  File source = inSrc.folder.OpenFile(name);
  if (!source) return eFTY_PackageNotFound;

  const platform::Folder& folder = inDst.Dir().folder;
  const Entry existing = folder.Find(name);
  if (existing.kind == EntryKind::kMissing) return CopyToNewFile(source, inDst, name);
  if (!MayReplace(folder, existing)) return eFTY_DestinationVolumeLocked;

  const std::string draft(kDraftName);
  folder.RemoveFile(draft);
  const FTYPackReturnCode code = CopyToNewFile(source, inDst, draft);
  if (code != eFTY_NoError) return code;
  return inDst.MoveLastFileOver(existing.name) ? eFTY_NoError : eFTY_DestinationVolumeLocked;
}

FTYPackReturnCode CopySubfolder(const TreeFolder& src, Destination& dst, const std::string& name,
                                ProgressCounter& progress) {
  if (!src.FitsFolder(name) || !dst.Dir().FitsFolder(name)) return eFTY_PackageNameInvalid;
  const TreeFolder from = src.Enter(name);
  if (!from.folder) return eFTY_PackageNotFound;
  std::optional<Destination> to = dst.EnterOrMake(name);
  if (!to) return eFTY_CouldNotCreateDirectory;
  return CopyTree(from, *to, progress);
}

}  // namespace

FTYPackReturnCode CopyTree(const TreeFolder& inSrcDir, Destination& inDstDir,
                           ProgressCounter& ioProgress) {
  const std::optional<TreeFolder::Listing> listing = inSrcDir.List();
  if (!listing) return eFTY_OSError;
  if (HasDuplicateNames(*listing)) return eFTY_DuplicateFileName;

  for (const Entry& entry : listing->folders) {
    const FTYPackReturnCode code = CopySubfolder(inSrcDir, inDstDir, entry.name, ioProgress);
    if (code != eFTY_NoError) return code;
    ioProgress.Advance();
  }
  for (const Entry& entry : listing->files) {
    const FTYPackReturnCode code = filecopy(inSrcDir, inDstDir, entry.name);
    if (code != eFTY_NoError) return code;
    ioProgress.Advance();
  }
  return eFTY_NoError;
}
