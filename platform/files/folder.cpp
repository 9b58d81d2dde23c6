/*
 * Walks and changes host folders through open descriptors, with each call relative to the folder
 * it is made on. Find turns a name into the host's spelling, trying it exactly before asking
 * NameIndex, and the calls that open, make or remove take that spelling. A null folder remembers
 * whether it was missing or the host failed, and Find and Enter pass that difference on.
 * FolderLock combines a host lock between processes with a set of the locks that this process
 * holds.
 */
#include "platform/files/folder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/name_index.h"

namespace platform {
namespace {

// The user's umask narrows both.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kNewFolderMode = 0777;

// Passing through a folder takes no right to read it.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// Opening a pipe must not wait for its other end.
constexpr int kFileFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// ENOTDIR and ELOOP count too, so a link that Enter refuses to follow gives a missing folder.
// Other errors, such as a denied right, leave the answer unknown.
bool MeansMissing(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  return S_ISLNK(mode) ? EntryKind::kLink : EntryKind::kSpecial;
}

// With the default flags a link is reported as itself. With 0 it is followed, so a link to nothing
// is kMissing.
EntryKind KindAt(const Descriptor& folder, const std::string& name,
                 int flags = AT_SYMLINK_NOFOLLOW) {
  struct stat status {};
  if (fstatat(folder.Get(), name.c_str(), &status, flags) == 0) return KindOf(status.st_mode);
  return MeansMissing(errno) ? EntryKind::kMissing : EntryKind::kUnknown;
}

int FlagsFor(Access access) {
  switch (access) {
    case Access::kRead:
      return O_RDONLY;
    case Access::kReadWrite:
      return O_RDWR | O_CREAT;
    case Access::kOverwrite:
      return O_RDWR | O_CREAT | O_TRUNC;
    case Access::kAppend:
      return O_WRONLY | O_CREAT | O_APPEND;
  }
  return O_RDONLY;
}

/// The host would make a process wait even for a lock that it holds itself.
std::set<Folder::Identity>& HeldLocks() {
  static std::set<Folder::Identity> held;
  return held;
}

}  // namespace

Folder Folder::Null(bool missing) {
  Folder folder;
  folder.mMissing = missing;
  return folder;
}

Folder Folder::FromHostResult(int result) {
  // Reads errno, so no other host call may come between the open and this line.
  if (result < 0) return Null(MeansMissing(errno));
  Folder folder;
  folder.mDescriptor = Descriptor(result);
  return folder;
}

Folder Folder::OpenOnHost(const std::string& hostPath) {
  return FromHostResult(openat(AT_FDCWD, hostPath.c_str(), kFolderFlags));
}

Folder Folder::Duplicate() const {
  if (!*this) return Null(mMissing);
  return FromHostResult(fcntl(mDescriptor.Get(), F_DUPFD_CLOEXEC, 0));
}

// An O_PATH descriptor can be neither listed nor locked. Opening "." anew gives one that can, with
// a listing position and a lock of its own.
Descriptor Folder::OpenForReading() const {
  return Descriptor(openat(mDescriptor.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::optional<Folder::Identity> Folder::GetIdentity() const {
  struct stat status {};
  if (fstat(mDescriptor.Get(), &status) != 0) return std::nullopt;
  return Identity{status.st_dev, status.st_ino};
}

std::optional<bool> Folder::Contains(const Folder& other) const {
  const std::optional<Identity> own = GetIdentity();
  std::optional<Identity> current = other.GetIdentity();
  if (!own || !current) return std::nullopt;
  // Climbs from `other` one level a turn. From /a/b/c, ".." is /a/b and "../.." is /a, which ends
  // the loop if this folder is /a. The same folder needs no turn.
  for (std::string up = ".."; current != own; up += "/..") {
    struct stat status {};
    if (fstatat(other.mDescriptor.Get(), up.c_str(), &status, 0) != 0) return std::nullopt;
    const Identity parent{status.st_dev, status.st_ino};
    if (parent == current) return false;  // The host's root is its own parent.
    current = parent;
  }
  return true;
}

std::optional<std::string> Folder::GetHostPath() const {
  std::error_code error;
  std::string path = std::filesystem::read_symlink(mDescriptor.HostLink(), error);
  if (error) return std::nullopt;
  return path;
}

std::optional<std::vector<Entry>> Folder::List() const {
  Descriptor readable = OpenForReading();
  const auto closeStream = [](DIR* open) { closedir(open); };
  const std::unique_ptr<DIR, decltype(closeStream)> stream(fdopendir(readable.Get()));
  if (!stream) return std::nullopt;
  // The stream owns the descriptor from here and closes it. Releasing it before fdopendir
  // succeeded would leak it on failure.
  readable.Release();

  std::vector<Entry> entries;
  while (true) {
    // readdir answers null both at the end and on an error, and only errno tells them apart.
    // KindAt may have set it in the turn before.
    errno = 0;
    const dirent* found = readdir(stream.get());
    if (found == nullptr) break;
    std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    const EntryKind kind =
        found->d_type == DT_UNKNOWN ? KindAt(mDescriptor, name) : KindOf(DTTOIF(found->d_type));
    entries.push_back({std::move(name), kind});
  }
  if (errno != 0) return std::nullopt;
  return entries;
}

Entry Folder::Find(std::string_view name) const {
  Entry entry{std::string(name), mMissing ? EntryKind::kMissing : EntryKind::kUnknown};
  if (!*this) return entry;
  entry.kind = KindAt(mDescriptor, entry.name);
  if (entry.kind != EntryKind::kMissing) return entry;

  const auto spellings = NameIndex::Get().Spellings(*this, name);
  // Unknown rather than missing, so that a caller does not create a name that may exist in another
  // case.
  if (!spellings) return {entry.name, EntryKind::kUnknown};
  for (const std::string& spelling : *spellings) {
    // The index may still hold names that were moved away, so each is checked on the host. If
    // README.TXT and Readme.txt both exist, "readme.txt" finds the first, which is earlier in byte
    // order.
    const EntryKind kind = KindAt(mDescriptor, spelling);
    if (kind != EntryKind::kMissing) return {spelling, kind};
  }
  return entry;
}

Folder Folder::Enter(std::string_view name, Links links) const {
  const Entry entry = Find(name);
  if (entry.kind == EntryKind::kMissing || entry.kind == EntryKind::kUnknown) {
    return Null(entry.kind == EntryKind::kMissing);
  }
  // O_NOFOLLOW also guards against a link that takes the folder's place after Find looked.
  const int flags = kFolderFlags | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  return FromHostResult(openat(mDescriptor.Get(), entry.name.c_str(), flags));
}

EntryKind Folder::KindOfTarget(const std::string& name) const {
  return KindAt(mDescriptor, name, 0);
}

bool Folder::IsReadOnly(const std::string& name) const {
  struct stat status {};
  // Looks at the mode bits, since asking for access would tell the superuser yes. Mode 0444 is
  // read-only and 0644 is not. A missing file answers false, which lets OpenFile create it.
  return fstatat(mDescriptor.Get(), name.c_str(), &status, 0) == 0 &&
         (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

File Folder::OpenFile(const std::string& name, Access access) const {
  // Must come before the open, which for kOverwrite already empties the file.
  if (access != Access::kRead && IsReadOnly(name)) return {};
  Descriptor file(
      openat(mDescriptor.Get(), name.c_str(), FlagsFor(access) | kFileFlags, kNewFileMode));
  struct stat status {};
  // Examines what was opened, not the name, which could lead elsewhere by now. A pipe or device is
  // closed again here.
  if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return File(std::move(file));
}

File Folder::MakeFile(const std::string& name) const {
  return File(Descriptor(openat(mDescriptor.Get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | kFileFlags, kNewFileMode)));
}

bool Folder::MakeFolder(const std::string& name) const {
  return mkdirat(mDescriptor.Get(), name.c_str(), kNewFolderMode) == 0;
}

bool Folder::RemoveFile(const std::string& name) const {
  return unlinkat(mDescriptor.Get(), name.c_str(), 0) == 0;
}

bool Folder::RemoveFolder(const std::string& name) const {
  return unlinkat(mDescriptor.Get(), name.c_str(), AT_REMOVEDIR) == 0;
}

bool Folder::Rename(const std::string& from, const std::string& to) const {
  return renameat(mDescriptor.Get(), from.c_str(), mDescriptor.Get(), to.c_str()) == 0;
}

FolderLock::FolderLock(const Folder& folder) {
  const std::optional<Folder::Identity> identity = folder.GetIdentity();
  // A second lock on the same folder in this process stops here with mHeld empty, so its
  // destructor leaves the first one's record alone. Waiting in flock instead would never end.
  if (!identity || !HeldLocks().insert(*identity).second) return;
  mHeld = identity;
  mDescriptor = folder.OpenForReading();
  TEMP_FAILURE_RETRY(flock(mDescriptor.Get(), LOCK_EX));
}

FolderLock::~FolderLock() {
  // The descriptor is a member, so it closes after this body, and that gives up the host's lock.
  if (mHeld) HeldLocks().erase(*mHeld);
}

}  // namespace platform
