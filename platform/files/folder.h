// Open folders, for walking and changing trees.
//
// Work on an open folder takes one name at a time, never a path. So no name that was found in a
// folder can lead out of it, and a link is followed only where the caller says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/descriptor.h"
#include "platform/files/files.h"

namespace platform {

enum class EntryKind {
  kMissing,
  kUnknown,  ///< The host could not tell; something may well be there.
  kFile,
  kFolder,
  kLink,
  kSpecial,  ///< A pipe, a socket or a device.
};

struct Entry {
  std::string name;  ///< As the host spells it.
  EntryKind kind = EntryKind::kMissing;

  bool IsHidden() const { return name.starts_with('.'); }
};

enum class Links { kFollow, kRefuse };

/// Find and Enter match a name without regard to case, and prefer the exact spelling. The other
/// calls take a name as the host spells it: that of an Entry. Every call on a null folder fails.
class Folder {
 public:
  /// The same for every way of reaching one folder.
  using Identity = std::pair<uint64_t, uint64_t>;

  Folder() = default;

  /// By the program's path (drives.h), following links. Null on failure.
  static Folder Open(std::string_view path);
  static Folder OpenOnHost(const std::string& hostPath);
  /// The same folder, open a second time.
  Folder Duplicate() const;

  explicit operator bool() const { return static_cast<bool>(mDescriptor); }
  /// Null because no folder is there, rather than because the host failed.
  bool IsMissing() const { return mMissing; }

  std::optional<Identity> GetIdentity() const;
  /// True when `other` is this folder or lies below it, however either was reached. Nothing when
  /// there is no telling.
  std::optional<bool> Contains(const Folder& other) const;
  /// Without links.
  std::optional<std::string> GetHostPath() const;

  /// In the host's order, without "." and "..". Nothing unless the list is complete.
  std::optional<std::vector<Entry>> List() const;
  /// When nothing is found, the entry has the name as given.
  Entry Find(std::string_view name) const;
  Folder Enter(std::string_view name, Links links) const;

  /// What a link leads to in the end.
  EntryKind KindOfTarget(const std::string& name) const;
  /// True when its permissions let nobody write the file. That binds the superuser too.
  bool IsReadOnly(const std::string& name) const;

  /// Follows a link.
  File OpenFile(const std::string& name, Access access = Access::kRead) const;
  /// Both fail when anything has the name, a link included.
  File MakeFile(const std::string& name) const;
  bool MakeFolder(const std::string& name) const;

  /// Removes anything but a folder, read-only or not. Of a link, only the link goes.
  bool RemoveFile(const std::string& name) const;
  /// The folder must be empty.
  bool RemoveFolder(const std::string& name) const;
  /// Takes the place of what was called `to` in one step.
  bool Rename(const std::string& from, const std::string& to) const;

 private:
  friend class FolderLock;
  friend class NameIndex;

  static Folder Null(bool missing);
  /// Takes what the host's open call has just answered.
  static Folder FromHostResult(int result);
  Descriptor OpenForReading() const;

  Descriptor mDescriptor;
  bool mMissing = false;
};

/// Makes processes take turns at a folder: waits until no other holds it, and holds it until it is
/// destroyed or the process ends. Does nothing where the folder cannot be locked.
class FolderLock {
 public:
  explicit FolderLock(const Folder& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  std::optional<Folder::Identity> mHeld;
  Descriptor mDescriptor;
};

}  // namespace platform
