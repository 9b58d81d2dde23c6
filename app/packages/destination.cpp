/*
 * Writes into an install's folders and keeps a tree of Additions beside them. Destination adds a
 * note for what it enters or makes, and RemoveFrom later walks the same tree to undo it.
 */
#include "app/packages/destination.h"

using platform::EntryKind;
using platform::Folder;

namespace {

bool IsGone(const Folder& folder, const std::string& name) {
  return folder.Find(name).kind == EntryKind::kMissing;
}

}  // namespace

bool Additions::RemoveFrom(const Folder& folder) const {
  bool removedAll = true;
  for (const Additions& below : subfolders) {
    const std::string& name = below.folderName;
    const bool emptied = below.RemoveFrom(folder.Enter(name, platform::Links::kRefuse));
    // A new folder counts as removed once it is gone; an older one only has to lose its additions.
    // The &= always evaluates its right side, so an earlier failure does not stop the clean-up.
    removedAll &= below.folderIsNew ? folder.RemoveFolder(name) || IsGone(folder, name) : emptied;
  }
  for (const std::string& name : files) {
    removedAll &= folder.RemoveFile(name) || IsGone(folder, name);
  }
  return removedAll;
}

std::optional<Destination> Destination::EnterOrMake(std::string_view name) {
  const platform::Entry entry = mDir.folder.Find(name);
  // Noted before entering, so a folder that was made but cannot be entered is still removed.
  Additions& below = mAdditions->subfolders.emplace_back();
  below.folderName = entry.name;
  below.folderIsNew = entry.kind == EntryKind::kMissing && mDir.folder.MakeFolder(entry.name);

  TreeFolder subfolder = mDir.Enter(entry.name);
  if (!subfolder.folder) return std::nullopt;
  return Destination(std::move(subfolder), below);
}

platform::File Destination::MakeFile(const std::string& name) {
  platform::File file = mDir.folder.MakeFile(name);
  if (file) mAdditions->files.push_back(name);
  return file;
}

bool Destination::MoveLastFileOver(const std::string& name) {
  if (!mDir.folder.Rename(mAdditions->files.back(), name)) return false;
  mAdditions->files.pop_back();
  return true;
}
