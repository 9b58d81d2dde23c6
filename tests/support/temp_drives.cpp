/*
 * Builds a throwaway folder tree on the host, with one subfolder for each drive letter, and mounts
 * the drives on it. Every helper turns its program-style path into a host path through HostPath
 * and then works with std::filesystem or file streams, not through the mounted drives. The
 * constructor makes the folders before it mounts them, and the destructor deletes the tree.
 */
#include "tests/support/temp_drives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/byte_order.h"
#include "platform/files/drives.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeTempFolder() {
  std::string pattern = fs::temp_directory_path() / "facetry-XXXXXX";
  // mkdtemp replaces the six X's in place, so `pattern` holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  // Resolves links in the temporary directory's own path, so that mRoot has none.
  return fs::canonical(pattern);
}

std::string ReadHostFile(const fs::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream contents;
  contents << file.rdbuf();
  return std::move(contents).str();
}

std::string Describe(const fs::directory_entry& entry) {
  // Links are tested first, because is_directory and is_regular_file follow them and would
  // describe the target.
  if (entry.is_symlink()) return "<link>";
  if (entry.is_directory()) return TempDrives::kFolder;
  return entry.is_regular_file() ? ReadHostFile(entry) : "<special>";
}

}  // namespace

TempDrives::TempDrives() : mRoot(MakeTempFolder()) {
  MakeFolder(platform::kWindowsDirectory);
  MakeFolder("D:");
  StartIn("D:");
}

TempDrives::~TempDrives() {
  // The drives stay mounted on what is gone, so that a stray call cannot reach the user's own.
  std::error_code ignored;
  // The overload with an error code reports failures there, where the other would throw out of a
  // destructor.
  fs::remove_all(mRoot, ignored);
}

void TempDrives::StartIn(std::string_view folder) const {
  platform::MountDrives({.systemFolder = HostPath("C:"),
                         .executable = HostPath("D:\\addon"),
                         .startupFolder = HostPath(folder)});
}

// Drive letters become folder names below mRoot: "c:\\a\\B" gives "C/a/B", "x.txt" gives "D/x.txt"
// and "D:\\" gives "D". Only the drive letter changes case. The result stays relative until the
// last line, since appending an absolute path would drop mRoot.
fs::path TempDrives::HostPath(std::string_view path) const {
  std::string host = "D";
  if (path.size() >= 2 && path[1] == ':') {
    host[0] = static_cast<char>(std::toupper(path[0]));
    path.remove_prefix(2);
  }
  if (!path.empty() && !path.starts_with('\\')) host += '/';
  host += path;
  std::ranges::replace(host, '\\', '/');
  if (host.ends_with('/')) host.pop_back();
  return mRoot / host;
}

void TempDrives::Write(std::string_view path, std::string_view contents) const {
  const fs::path host = HostPath(path);
  fs::create_directories(host.parent_path());
  std::ofstream file(host, std::ios::binary);
  // Flushing inside the test brings out errors that buffering would otherwise hide until the file
  // closes. An existing file is replaced.
  if (!(file << contents << std::flush)) throw std::runtime_error("cannot write " + host.string());
}

void TempDrives::Write(std::string_view path, std::span<const uint8_t> contents) const {
  Write(path, platform::AsText(contents));
}

void TempDrives::MakeFolder(std::string_view path) const { fs::create_directories(HostPath(path)); }

void TempDrives::MakeLink(std::string_view path, std::string_view target) const {
  fs::create_directories(HostPath(path).parent_path());
  // The link stores the target's full host path, and the target need not exist.
  fs::create_symlink(HostPath(target), HostPath(path));
}

// Takes the write permission from owner, group and others and leaves the other bits alone. A
// folder's contents are not touched.
void TempDrives::MakeReadOnly(std::string_view path) const {
  fs::permissions(HostPath(path),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

void TempDrives::Remove(std::string_view path) const { fs::remove_all(HostPath(path)); }

bool TempDrives::Exists(std::string_view path) const {
  // symlink_status looks at the link itself, so a dangling one still counts.
  return fs::exists(fs::symlink_status(HostPath(path)));
}

std::string TempDrives::Read(std::string_view path) const { return ReadHostFile(HostPath(path)); }

std::map<std::string, std::string> TempDrives::Tree(std::string_view folder) const {
  std::map<std::string, std::string> tree;
  const fs::path top = HostPath(folder);
  if (!fs::exists(top)) return tree;
  // The iterator does not descend into linked folders, so a link is a single entry and cannot
  // cause a cycle.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
    // With D:\a\b.txt on the drive, Tree("D:") has the keys "a" and "a\b.txt".
    std::string path = entry.path().lexically_relative(top);
    std::ranges::replace(path, '/', '\\');
    tree[path] = Describe(entry);
  }
  return tree;
}
