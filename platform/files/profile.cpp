#include "platform/files/profile.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/byte_order.h"
#include "platform/files/drives.h"
#include "platform/files/location.h"
#include "platform/files/profile_text.h"

namespace platform {
namespace {

/// Added to a profile's name while its next version is being written.
constexpr const char* kDraftSuffix = ".~draft";

bool IsBareName(std::string_view file) {
  return file.find_first_of("\\/:") == std::string_view::npos;
}

/// Where the file itself is, so that replacing it leaves a link to it a link.
Location LocateProfile(std::string_view file) {
  Location location = IsBareName(file)
                          ? Locate(std::string(kWindowsDirectory).append("\\").append(file))
                          : Locate(file);
  if (location.entry.kind != EntryKind::kLink) return location;

  const std::filesystem::path folder = location.folder.GetHostPath().value_or("");
  std::error_code error;
  const std::filesystem::path target = canonical(folder / location.entry.name, error);
  if (folder.empty() || error) return {{}, {location.entry.name, EntryKind::kUnknown}};
  return {Folder::OpenOnHost(target.parent_path()), {target.filename(), EntryKind::kFile}};
}

/// Empty for a file that is missing, nothing for one that cannot be read.
std::optional<std::string> ReadProfile(const Folder& folder, const Entry& entry) {
  if (entry.kind == EntryKind::kMissing) return "";
  return folder.OpenFile(entry.name).ReadToEnd();
}

std::optional<std::string> ReadProfile(std::string_view file) {
  const Location location = LocateProfile(file);
  return ReadProfile(location.folder, location.entry);
}

/// The caller holds the folder's lock, so a draft that is there already was left by a process that
/// did not get to finish it.
bool ReplaceProfile(const Folder& folder, const std::string& name, std::string_view text) {
  const std::string draftName = name + kDraftSuffix;
  folder.RemoveFile(draftName);
  File draft = folder.MakeFile(draftName);
  if (!draft) return false;
  draft.CopyPermissions(folder.OpenFile(name));
  const bool replaced = draft.Write(AsBytes(text)) == text.size() && draft.Commit() &&
                        draft.Close() && folder.Rename(draftName, name);
  if (!replaced) folder.RemoveFile(draftName);
  return replaced;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::string_view file) {
  const std::string text = ReadProfile(file).value_or("");
  return std::string(FindProfileValue(text, section, key).value_or(fallback));
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback) {
  return GetPrivateProfileString(section, key, fallback, "WIN.INI");
}

std::optional<int32_t> GetPrivateProfileInt(std::string_view section, std::string_view key,
                                            int32_t fallback, std::string_view file) {
  const std::optional<std::string> text = ReadProfile(file);
  if (!text) return std::nullopt;
  const std::optional<std::string_view> value = FindProfileValue(*text, section, key);
  if (!value) return fallback;
  int32_t number = 0;
  std::from_chars(value->data(), value->data() + value->size(), number);
  return number;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file) {
  if (IsBareName(file)) MakeWindowsDirectory();
  const auto [folder, located] = LocateProfile(file);
  const FolderLock lock(folder);
  // The process that was waited for may have created the file.
  const Entry entry = folder.Find(located.name);

  const std::optional<std::string> text = ReadProfile(folder, entry);
  if (!text || entry.kind == EntryKind::kLink || folder.IsReadOnly(entry.name)) return false;
  const std::optional<std::string> edited = WithProfileValue(*text, section, key, value);
  return edited && ReplaceProfile(folder, entry.name, *edited);
}

bool IsProfileSectionName(std::string_view name) {
  return WithProfileValue({}, name, "key", "value").has_value();
}

}  // namespace platform
