/*
 * Maps paths with drive letters onto host folders. Parse turns text into a drive and a list of
 * names, starting from the current directory, and OpenPath then walks those names down from the
 * drive's root. Folder::Open, Locate and SetCurrentDirectory all take this route. The mounted
 * drives and the current directory are one state for the whole process, filled from
 * DefaultDriveLayout on first use unless MountDrives has come before.
 */
#include "platform/files/drives.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/files/folder.h"
#include "platform/files/location.h"
#include "platform/resources.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kSystemDrive = 'C';
constexpr char kProgramDrive = 'D';
constexpr char kStartupDrive = 'E';
constexpr std::string_view kSeparators = "\\/";

/// From a drive's root, without "." and "..".
struct Path {
  char drive = kProgramDrive;
  std::vector<std::string> names;
};

// The startup folder gets a drive of its own only when it isn't the program's folder. The current
// directory then begins at E:\, otherwise at D:\. A comparison that fails counts as different.
struct Drives {
  explicit Drives(const DriveLayout& layout) : executable(layout.executable) {
    roots[kSystemDrive] = layout.systemFolder;
    roots[kProgramDrive] = executable.parent_path();
    std::error_code error;
    if (!fs::equivalent(layout.startupFolder, executable.parent_path(), error)) {
      roots[kStartupDrive] = layout.startupFolder;
      current.drive = kStartupDrive;
    }
  }

  fs::path executable;
  std::map<char, std::string> roots;
  Path current;
};

std::optional<Drives>& MountedOrNot() {
  static std::optional<Drives> drives;
  return drives;
}

Drives& Mounted() {
  std::optional<Drives>& drives = MountedOrNot();
  return drives ? *drives : drives.emplace(DefaultDriveLayout());
}

/// Empty when the variable is not set.
fs::path PathInEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr ? "" : value;
}

fs::path HomeFolder() {
  fs::path home = PathInEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  return user == nullptr ? "/" : user->pw_dir;
}

fs::path SystemFolder() {
  fs::path folder = PathInEnvironment("FACETRY_DRIVE_C");
  if (!folder.empty()) return folder;
  fs::path data = PathInEnvironment("XDG_DATA_HOME");
  if (data.empty()) data = HomeFolder() / ".local/share";
  return data / "facetry/c";
}

// There is one current directory, not one for each drive. From E:\A, "E:B" gives E:\A\B, "\B"
// gives E:\B, and "D:B" gives D:\B.
std::optional<Path> Parse(std::string_view text) {
  // The host would take a name to end at a zero byte, and so find another file.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;

  Path path = Mounted().current;
  if (text.size() >= 2 && text[1] == ':') {
    const char drive = text[0] >= 'a' ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
    if (drive != path.drive) path = {drive, {}};
    text.remove_prefix(2);
  }
  if (text.find_first_of(kSeparators) == 0) path.names.clear();

  while (!text.empty()) {
    const std::string_view name = text.substr(0, text.find_first_of(kSeparators));
    // The last name has no separator after it, so the count is held to what is left of the text.
    text.remove_prefix(std::min(name.size() + 1, text.size()));
    if (name == "..") {
      // At the root, ".." stays at the root, so the names never climb out of the drive.
      if (!path.names.empty()) path.names.pop_back();
    } else if (!name.empty() && name != ".") {
      path.names.emplace_back(name);
    }
  }
  return path;
}

Folder OpenPath(const Path& path) {
  // A letter without a drive has an empty root, which the host finds missing.
  Folder folder = Folder::OpenOnHost(Mounted().roots[path.drive]);
  for (const std::string& name : path.names) folder = folder.Enter(name, Links::kFollow);
  return folder;
}

}  // namespace

DriveLayout DefaultDriveLayout() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  fs::path startup = fs::current_path(error);
  if (error) startup = executable.parent_path();
  // Joining keeps an absolute system folder as it is and places a relative one under the startup
  // folder.
  return {
      .systemFolder = startup / SystemFolder(), .executable = executable, .startupFolder = startup};
}

// Replaces the current directory too, along with all the drives.
void MountDrives(const DriveLayout& layout) { MountedOrNot().emplace(layout); }

// Nothing when the folder can no longer be opened. Only a root ends in a backslash: "D:\", but
// "D:\A".
std::optional<std::string> GetCurrentDirectory() {
  const Path& current = Mounted().current;
  if (!OpenPath(current)) return std::nullopt;
  std::string text{current.drive, ':'};
  for (const std::string& name : current.names) text += '\\' + name;
  if (current.names.empty()) text += '\\';
  return text;
}

bool SetCurrentDirectory(std::string_view path) {
  std::optional<Path> parsed = Parse(path);
  // An empty path would parse as the current directory, so it is refused separately. A failure
  // leaves the current directory unchanged.
  if (path.empty() || !parsed || !OpenPath(*parsed)) return false;
  Mounted().current = std::move(*parsed);
  return true;
}

std::string GetModuleFileName(InstanceHandle instance) {
  if (instance != kProgramInstance) return {};
  return std::string{kProgramDrive, ':', '\\'} + Mounted().executable.filename().string();
}

std::optional<std::string> HostPath(std::string_view path) {
  const Location location = Locate(path);
  const std::optional<std::string> folder = location.folder.GetHostPath();
  if (!folder) return std::nullopt;
  return fs::path(*folder) / location.entry.name;
}

// The mode is only kept, to be handed back by the next call; the first call returns 0.
uint32_t SetErrorMode(uint32_t mode) {
  static uint32_t current = 0;
  return std::exchange(current, mode);
}

Folder Folder::Open(std::string_view path) {
  const std::optional<Path> parsed = Parse(path);
  return parsed ? OpenPath(*parsed) : Folder();
}

Location Locate(std::string_view path) {
  std::optional<Path> parsed = Parse(path);
  // The text must end in the last name parsed. "A\" and "A\B\.." both come down to A but don't end
  // in it, so they give an empty location, as a bare root does.
  if (!parsed || parsed->names.empty() || !path.ends_with(parsed->names.back())) return {};
  const std::string name = std::move(parsed->names.back());
  parsed->names.pop_back();
  Folder folder = OpenPath(*parsed);
  Entry entry = folder.Find(name);
  return {std::move(folder), std::move(entry)};
}

Folder MakeWindowsDirectory() {
  std::error_code ignored;
  // The drive's root has to exist before Locate can open it to look for the folder inside.
  fs::create_directories(Mounted().roots[kSystemDrive], ignored);
  const Location location = Locate(kWindowsDirectory);
  if (location.entry.kind == EntryKind::kMissing) location.folder.MakeFolder(location.entry.name);
  return Folder::Open(kWindowsDirectory);
}

}  // namespace platform
