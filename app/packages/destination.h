// The folders that an install writes into. Whatever is created through them is noted, so that a
// failed install can take back exactly that and nothing else.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/packages/tree.h"
#include "platform/files/files.h"
#include "platform/files/folder.h"

/// What an install has added to one folder and the folders below it.
struct Additions {
  std::string folderName;
  bool folderIsNew = false;
  std::vector<std::string> files;
  std::list<Additions> subfolders;  ///< Each one that was entered, new or not.

  /// Removes from `folder` all of it that will go. False when something is left.
  bool RemoveFrom(const platform::Folder& folder) const;
};

/// Never follows a link.
class Destination {
 public:
  /// `additions` must outlive this folder and all that are reached from it.
  Destination(TreeFolder dir, Additions& additions)
      : mDir(std::move(dir)), mAdditions(&additions) {}

  const TreeFolder& Dir() const { return mDir; }

  /// The subfolder of that name in any case, which is created when there is none.
  std::optional<Destination> EnterOrMake(std::string_view name);

  /// Null when the name is taken.
  platform::File MakeFile(const std::string& name);
  /// Puts the file that was made last in the place of `name`. It is no addition after that: the
  /// file that it replaces is gone.
  bool MoveLastFileOver(const std::string& name);

 private:
  TreeFolder mDir;
  Additions* mAdditions;
};
