/*
 * Opens, creates and deletes host files by the program's paths, and moves bytes through the open
 * ones. A given path goes to Locate, and the entry's host spelling then goes to the folder that
 * Locate found. Reads and writes repeat until the whole count is done, the file ends or the host
 * fails.
 */
#include "platform/files/files.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/byte_order.h"
#include "platform/files/drives.h"
#include "platform/files/location.h"

namespace platform {
namespace {

constexpr size_t kReadChunkSize = 4096;
constexpr size_t kTempPrefixLength = 3;
// Fits the four digits of TempName, so "~", a prefix of three and "FFFF" make eight characters
// before the dot.
constexpr unsigned kLastTempNumber = 0xFFFF;
constexpr const char* kTempFolderName = "TEMP";

int HostWhence(SeekFrom from) {
  if (from == SeekFrom::kStart) return SEEK_SET;
  return from == SeekFrom::kCurrent ? SEEK_CUR : SEEK_END;
}

std::string TempName(std::string_view prefix, unsigned number) {
  std::array<char, sizeof "FFFFFFFF.TMP"> tail{};
  std::snprintf(tail.data(), tail.size(), "%04X.TMP", number);
  return std::string("~").append(prefix).append(tail.data());
}

}  // namespace

std::optional<size_t> File::Read(std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(read(mDescriptor.Get(), &buffer[done], buffer.size() - done));
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

std::optional<std::string> File::ReadToEnd() {
  std::string contents;
  std::array<uint8_t, kReadChunkSize> chunk{};
  while (true) {
    const std::optional<size_t> count = Read(chunk);
    if (!count) return std::nullopt;
    contents += AsText(std::span(chunk).first(*count));
    // Read fills the chunk unless the file ends, so 10000 bytes come as 4096, 4096 and 1808. A
    // file of exactly 4096 takes a second, empty read.
    if (*count < chunk.size()) return contents;
  }
}

size_t File::Write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(write(mDescriptor.Get(), &bytes[done], bytes.size() - done));
    if (count <= 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

std::optional<int64_t> File::Seek(int64_t offset, SeekFrom from) {
  const off_t position = lseek(mDescriptor.Get(), offset, HostWhence(from));
  if (position < 0) return std::nullopt;
  return position;
}

std::optional<int64_t> File::Size() const {
  struct stat status {};
  if (fstat(mDescriptor.Get(), &status) != 0) return std::nullopt;
  return status.st_size;
}

bool File::SetEnd() {
  const std::optional<int64_t> position = Seek(0, SeekFrom::kCurrent);
  return position && ftruncate(mDescriptor.Get(), *position) == 0;
}

bool File::Commit() { return fdatasync(mDescriptor.Get()) == 0; }

void File::CopyPermissions(const File& model) {
  struct stat status {};
  if (fstat(model.mDescriptor.Get(), &status) != 0) return;
  // An ordinary user may not give files away, so a refusal is ignored and the mode is still
  // copied.
  [[maybe_unused]] const int refused = fchown(mDescriptor.Get(), status.st_uid, status.st_gid);
  fchmod(mDescriptor.Get(), status.st_mode & ACCESSPERMS);
}

bool File::DenySharing() {
  // On a null file flock would fail with an error other than EWOULDBLOCK, which counts as success
  // below.
  if (!mDescriptor) return false;
  const bool onlyReads = (fcntl(mDescriptor.Get(), F_GETFL) & O_ACCMODE) == O_RDONLY;
  // A drive that knows no locks has nobody to keep out.
  return flock(mDescriptor.Get(), (onlyReads ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0 ||
         errno != EWOULDBLOCK;
}

File OpenFile(std::string_view path, Access access) {
  const auto [folder, entry] = Locate(path);
  // A file spelled in another case may be there unseen, and creating this name would put a second
  // one beside it.
  if (entry.kind == EntryKind::kUnknown) return {};
  return folder.OpenFile(entry.name, access);
}

bool FileExists(std::string_view path) {
  const auto [folder, entry] = Locate(path);
  return folder.KindOfTarget(entry.name) == EntryKind::kFile;
}

bool DeleteFile(std::string_view path) {
  const auto [folder, entry] = Locate(path);
  // To unlink, the host asks for rights to the folder, not to the file. IsReadOnly follows links,
  // so a link is not tested: its target's mode must not keep it.
  if (entry.kind == EntryKind::kFile && folder.IsReadOnly(entry.name)) return false;
  return folder.RemoveFile(entry.name);
}

std::optional<std::string> GetTempFileName(std::string_view prefix) {
  prefix = prefix.substr(0, kTempPrefixLength);
  if (prefix.find_first_of("\\/") != std::string_view::npos) return std::nullopt;

  const Folder windows = MakeWindowsDirectory();
  // Find gives the spelling of a "Temp" that exists, so no "TEMP" is made beside it. The result is
  // ignored because Enter shows whether the folder is there.
  windows.MakeFolder(windows.Find(kTempFolderName).name);
  const Folder temp = windows.Enter(kTempFolderName, Links::kFollow);
  // Held from search to creation: MakeFile notices only the exact spelling, so two processes could
  // otherwise take names that differ in case.
  const FolderLock lock(temp);
  for (unsigned number = 1; temp && number <= kLastTempNumber; ++number) {
    const std::string name = TempName(prefix, number);
    if (temp.Find(name).kind != EntryKind::kMissing) continue;
    if (!temp.MakeFile(name)) break;
    return std::string(kWindowsDirectory) + '\\' + kTempFolderName + '\\' + name;
  }
  return std::nullopt;
}

}  // namespace platform
