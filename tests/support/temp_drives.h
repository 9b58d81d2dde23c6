// Fresh, real folders mounted as the drives for as long as the object lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

/// C: holds an empty Windows directory. D: holds the executable, in name only, and is the current
/// directory. The helpers go straight to the host, as another process would: their paths are like
/// the program's, but match case exactly, and one without a drive is on D:.
class TempDrives {
 public:
  /// What Tree gives for a folder.
  static constexpr const char* kFolder = "<folder>";

  TempDrives();
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;
  ~TempDrives();

  /// Mounts the drives anew, as if the program had been started in that folder. Any but the root of
  /// D: becomes drive E:.
  void StartIn(std::string_view folder) const;

  std::filesystem::path HostPath(std::string_view path) const;

  // These make the folders above as needed.
  void Write(std::string_view path, std::string_view contents) const;
  void Write(std::string_view path, std::span<const uint8_t> contents) const;
  void MakeFolder(std::string_view path) const;
  void MakeLink(std::string_view path, std::string_view target) const;

  void MakeReadOnly(std::string_view path) const;
  /// With everything in it.
  void Remove(std::string_view path) const;

  /// True for a link, whatever it points to.
  bool Exists(std::string_view path) const;
  /// Throws when the file cannot be read.
  std::string Read(std::string_view path) const;
  /// Everything below a folder, by its path from there: a file's contents, kFolder, "<link>" or
  /// "<special>". Empty when the folder is missing.
  std::map<std::string, std::string> Tree(std::string_view folder) const;

 private:
  std::filesystem::path mRoot;
};
