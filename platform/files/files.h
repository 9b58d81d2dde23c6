// Files by their paths, as drives.h describes them. Links are followed. Only ordinary files open,
// so no call here waits on a pipe or a device. Walking and changing trees is in folder.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/descriptor.h"

namespace platform {

enum class SeekFrom { kStart, kCurrent, kEnd };

/// An open file, closed when it is destroyed. Every call on a null one fails.
class File {
 public:
  File() = default;
  explicit File(Descriptor descriptor) : mDescriptor(std::move(descriptor)) {}

  explicit operator bool() const { return static_cast<bool>(mDescriptor); }

  /// The count is short only at the end of the file. Nothing on an error.
  std::optional<size_t> Read(std::span<uint8_t> buffer);
  /// Everything from the position on. Nothing on an error.
  std::optional<std::string> ReadToEnd();
  /// The count is short only on an error.
  size_t Write(std::span<const uint8_t> bytes);

  /// The new position, which may lie past the end. Nothing when it would lie before the start.
  std::optional<int64_t> Seek(int64_t offset, SeekFrom from = SeekFrom::kStart);
  std::optional<int64_t> Size() const;
  /// Cuts or extends the file to the position.
  bool SetEnd();
  /// Waits until what was written is on the disk.
  bool Commit();

  /// Takes on the owner and permissions of `model`, as far as the host allows.
  void CopyPermissions(const File& model);

  /// Keeps out others who ask the same, for as long as the file is open; false when one was there
  /// first. Those who only read do not keep each other out: a disc serves many programs at once.
  bool DenySharing();

  /// False when what was written may not have been stored. The file is null afterwards either way.
  bool Close() { return mDescriptor.Close(); }

 private:
  Descriptor mDescriptor;
};

/// All but kRead create a file that is missing, and refuse one that is read-only.
enum class Access {
  kRead,
  kReadWrite,
  kOverwrite,  ///< Reading and writing a file that is emptied first.
  kAppend,
};

/// Null on failure.
File OpenFile(std::string_view path, Access access = Access::kRead);

/// False for a folder.
bool FileExists(std::string_view path);

/// Refuses a read-only file. Of a link, only the link goes.
bool DeleteFile(std::string_view path);

/// Creates an empty file with a new name in the temporary folder, such as
/// "C:\WINDOWS\TEMP\~abc0001.TMP" for a prefix that begins with "abc".
std::optional<std::string> GetTempFileName(std::string_view prefix);

}  // namespace platform
