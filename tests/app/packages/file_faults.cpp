/*
 * Stands between the program and the C library's file calls and lets a test's rule choose which of
 * them fail. The __wrap_ functions describe their call as a FileOp with a path and ask Fails; a
 * refused call returns an error with errno set, and others go on to the __real_ function. A
 * FileFaults object puts the rule in place for its own thread and takes it away when it is
 * destroyed, after which calls pass unchanged.
 */
#include "tests/app/packages/file_faults.h"

#include <array>
#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points into the living FileFaults object, which therefore cannot be copied. The destructor sets
// it to null and not to an earlier rule, so a thread should have one such object at a time.
thread_local const FileFaults::Rule* sRule = nullptr;

/// Sets errno when the call is to fail.
bool Fails(FileOp op, int descriptor, const char* name = nullptr) {
  if (sRule == nullptr) return false;
  // Looking up the path may itself change errno, and a call that passes must not show that to the
  // program.
  const int before = errno;
  std::error_code error;
  std::filesystem::path path =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
  // An absolute name replaces the folder's path altogether, so it works even if the descriptor has
  // no link to read. A relative name needs the link, or else the path stays relative and the rule
  // is not asked.
  if (name != nullptr) path /= name;
  // What has no absolute path is no file: a null descriptor, or the host's change reports.
  const bool fails = path.is_absolute() && (*sRule)({op, path});
  errno = !fails ? before : op == FileOp::kWrite ? ENOSPC : EIO;
  return fails;
}

FileOp OpenOp(int flags) {
  // Creation is tested first, so an open that may create the file is kCreate whatever its other
  // flags.
  if ((flags & O_CREAT) != 0) return FileOp::kCreate;
  return (flags & O_DIRECTORY) != 0 ? FileOp::kLook : FileOp::kOpen;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const FileCall& call) {
  // In the order of FileOp, whose values are the indexes.
  constexpr std::array kNames = {"open",   "create",      "read",   "write",  "close",
                                 "commit", "make folder", "delete", "rename", "look at"};
  return out << kNames.at(static_cast<size_t>(call.op)) << ' ' << call.hostPath;
}

FileFaults::FileFaults(Rule shouldFail) : mShouldFail(std::move(shouldFail)) {
  sRule = &mShouldFail;
}

FileFaults::~FileFaults() { sRule = nullptr; }

extern "C" {

decltype(openat) __real_openat;
decltype(read) __real_read;
decltype(write) __real_write;
decltype(close) __real_close;
decltype(fdatasync) __real_fdatasync;
decltype(mkdirat) __real_mkdirat;
decltype(unlinkat) __real_unlinkat;
decltype(renameat) __real_renameat;
decltype(fstatat) __real_fstatat;
decltype(fstat) __real_fstat;
decltype(readdir) __real_readdir;

int __wrap_openat(int folder, const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  // The caller passes a mode only together with O_CREAT; reading an argument that is not there
  // would be undefined.
  const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  return Fails(OpenOp(flags), folder, name) ? -1 : __real_openat(folder, name, flags, mode);
}

ssize_t __wrap_read(int file, void* buffer, size_t size) {
  return Fails(FileOp::kRead, file) ? -1 : __real_read(file, buffer, size);
}

// Half a block at a time, so that a failure can come in the middle of one.
ssize_t __wrap_write(int file, const void* bytes, size_t size) {
  constexpr size_t kPiece = 8192;
  // The caller sees a short write and has to go on with the rest: 20,000 bytes take three calls,
  // of 8192, 8192 and 3616.
  if (sRule != nullptr && size > kPiece) size = kPiece;
  return Fails(FileOp::kWrite, file) ? -1 : __real_write(file, bytes, size);
}

// A close that fails has closed the file all the same.
int __wrap_close(int file) {
  // Asked before the real close, because afterwards the descriptor has neither an access mode nor
  // a path. Files opened only for reading are not shown to the rule.
  const bool written = sRule != nullptr && (fcntl(file, F_GETFL) & O_ACCMODE) != O_RDONLY;
  const bool fails = written && Fails(FileOp::kClose, file);
  const int result = __real_close(file);
  return fails ? -1 : result;
}

int __wrap_fdatasync(int file) {
  return Fails(FileOp::kCommit, file) ? -1 : __real_fdatasync(file);
}

int __wrap_mkdirat(int folder, const char* name, mode_t mode) {
  return Fails(FileOp::kMakeFolder, folder, name) ? -1 : __real_mkdirat(folder, name, mode);
}

int __wrap_unlinkat(int folder, const char* name, int flags) {
  return Fails(FileOp::kDelete, folder, name) ? -1 : __real_unlinkat(folder, name, flags);
}

int __wrap_renameat(int folder, const char* from, int toFolder, const char* to) {
  // The rule sees the new name, not the old one.
  return Fails(FileOp::kRename, toFolder, to) ? -1 : __real_renameat(folder, from, toFolder, to);
}

int __wrap_fstatat(int folder, const char* name, struct stat* status, int flags) {
  return Fails(FileOp::kLook, folder, name) ? -1 : __real_fstatat(folder, name, status, flags);
}

int __wrap_fstat(int file, struct stat* status) {
  return Fails(FileOp::kLook, file) ? -1 : __real_fstat(file, status);
}

dirent* __wrap_readdir(DIR* stream) {
  // Null means the end of the folder as well as a failure, and only errno tells them apart. That
  // is why Fails leaves errno alone when the call passes.
  return Fails(FileOp::kLook, dirfd(stream)) ? nullptr : __real_readdir(stream);
}

}  // extern "C"
