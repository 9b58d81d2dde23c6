// The names in the folders that were searched lately, so that finding one without regard to case
// does not read its whole folder every time. For use inside the platform layer only.
//
// The host reports every change to an indexed folder, whichever process makes it, before the call
// that makes it returns. Taking in those reports ahead of each search keeps the index exact, which
// a comparison of time stamps alone could not.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/descriptor.h"
#include "platform/files/folder.h"

namespace platform {

class NameIndex {
 public:
  static NameIndex& Get();

  /// Every name in the folder that equals `name` but for case, in byte order, and perhaps some that
  /// have been renamed since. Nothing when the folder cannot be read.
  std::optional<std::vector<std::string>> Spellings(const Folder& folder, std::string_view name);

 private:
  /// Pairs of a folded name and its spelling.
  using Names = std::set<std::pair<std::string, std::string>>;
  /// Seconds and nanoseconds.
  using TimeStamp = std::pair<int64_t, int64_t>;

  struct Watched {
    Folder::Identity identity;
    int watch = -1;  ///< Negative when the host will not report on the folder.
    TimeStamp modified;
    bool reported = false;  ///< A change was reported since `modified` was taken.
    Names names;
  };

  const Names* NamesIn(const Folder& folder);
  const Names* Scan(const Folder& folder, Folder::Identity identity, TimeStamp modified);
  void TakeInReports();
  void TakeIn(int watch, uint32_t what, const std::string& name);
  void Forget(std::list<Watched>::iterator folder);

  int mProcess = 0;  ///< The one that `mReports` belongs to.
  Descriptor mReports;
  std::list<Watched> mFolders;  ///< The one searched last comes first.
};

}  // namespace platform
