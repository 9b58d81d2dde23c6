// A pack's name, and where it leads below the installer's folder and below the product's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/packages/return_code.h"
#include "platform/files/folder.h"

class PackName {
 public:
  /// Nothing for a name that is too long, that would not stay below the folder it is taken from, or
  /// that "FTY.INI" cannot hold as a section.
  static std::optional<PackName> Parse(std::string_view text);

  const std::string& Text() const { return mText; }
  /// At least one; the last is the pack's own folder.
  const std::vector<std::string>& Folders() const { return mFolders; }

  /// The path of the pack's folder below `root`, or nothing when it is too long for a tree.
  std::optional<std::string> PathBelow(std::string_view root) const;

  /// Follows links. Null on failure.
  platform::Folder OpenBelow(const platform::Folder& root) const;

  /// eFTY_DuplicateFileName when the pack's two folders are the same or one lies in the other,
  /// whether or not both exist yet. Another failure when there is no telling.
  FTYPackReturnCode CheckApart(const platform::Folder& installer,
                               const platform::Folder& product) const;

 private:
  PackName() = default;

  std::string mText;
  std::vector<std::string> mFolders;
};
