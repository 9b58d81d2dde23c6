#include "platform/files/name_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"

namespace platform {
namespace {

/// Enough for every level of two deep trees at once; the host rations its watches.
constexpr size_t kMostFolders = 64;
constexpr size_t kReportBufferSize = 4096;

}  // namespace

NameIndex& NameIndex::Get() {
  static NameIndex index;
  return index;
}

std::optional<std::vector<std::string>> NameIndex::Spellings(const Folder& folder,
                                                             std::string_view name) {
  const Names* names = NamesIn(folder);
  if (names == nullptr) return std::nullopt;
  const std::string folded = FoldCase(name);
  std::vector<std::string> spellings;
  for (auto it = names->lower_bound({folded, {}}); it != names->end() && it->first == folded;
       ++it) {
    spellings.push_back(it->second);
  }
  return spellings;
}

const NameIndex::Names* NameIndex::NamesIn(const Folder& folder) {
  struct stat status {};
  if (fstat(folder.mDescriptor.Get(), &status) != 0) return nullptr;
  const Folder::Identity identity{status.st_dev, status.st_ino};
  const TimeStamp modified{status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
  // A forked process would take reports away from its parent.
  if (const int process = getpid(); std::exchange(mProcess, process) != process) {
    mFolders.clear();
    mReports = {};
  }
  TakeInReports();

  const auto known = std::ranges::find(mFolders, identity, &Watched::identity);
  if (known == mFolders.end()) return Scan(folder, identity, modified);
  // A change that was not reported is another machine's, made on a network drive.
  if (known->watch < 0 || (known->modified != modified && !known->reported)) {
    mFolders.erase(known);
    return Scan(folder, identity, modified);
  }
  known->modified = modified;
  known->reported = false;
  mFolders.splice(mFolders.begin(), mFolders, known);
  return &known->names;
}

const NameIndex::Names* NameIndex::Scan(const Folder& folder, Folder::Identity identity,
                                        TimeStamp modified) {
  if (mFolders.size() == kMostFolders) Forget(std::prev(mFolders.end()));
  if (!mReports) mReports = Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));

  // The watch comes first, so that no change falls between it and the listing.
  const int watch = inotify_add_watch(mReports.Get(), folder.mDescriptor.HostLink().c_str(),
                                      IN_CREATE | IN_DELETE | IN_MOVE);
  Names& names = mFolders.emplace_front(Watched{identity, watch, modified, false, {}}).names;
  const std::optional<std::vector<Entry>> entries = folder.List();
  if (!entries) {
    Forget(mFolders.begin());
    return nullptr;
  }
  for (const Entry& entry : *entries) names.emplace(FoldCase(entry.name), entry.name);
  return &names;
}

void NameIndex::TakeInReports() {
  std::array<char, kReportBufferSize> buffer;  // NOLINT(*-member-init): filled by read.
  while (mReports) {
    const ssize_t size = read(mReports.Get(), buffer.data(), buffer.size());
    if (size <= 0) return;
    for (const char* next = buffer.data(); next < buffer.data() + size;) {
      inotify_event report{};
      std::memcpy(&report, next, sizeof report);
      next += sizeof report;
      TakeIn(report.wd, report.mask, report.len > 0 ? next : "");
      next += report.len;
    }
  }
}

void NameIndex::TakeIn(int watch, uint32_t what, const std::string& name) {
  if ((what & IN_Q_OVERFLOW) != 0) {
    while (!mFolders.empty()) Forget(mFolders.begin());
    return;
  }
  const auto folder = std::ranges::find(mFolders, watch, &Watched::watch);
  if (folder == mFolders.end()) return;
  if ((what & IN_IGNORED) != 0) {
    // The folder is gone, and a new one may take over its identity.
    mFolders.erase(folder);
    return;
  }
  folder->reported = true;
  if ((what & (IN_CREATE | IN_MOVED_TO)) != 0) folder->names.emplace(FoldCase(name), name);
  // A name that was moved away stays: when two are exchanged, that report can be the last of it.
  if ((what & IN_DELETE) != 0) folder->names.erase({FoldCase(name), name});
}

void NameIndex::Forget(std::list<Watched>::iterator folder) {
  inotify_rm_watch(mReports.Get(), folder->watch);
  mFolders.erase(folder);
}

}  // namespace platform
