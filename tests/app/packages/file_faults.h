// Makes the program's file calls fail, whoever runs the tests. The linker sends the C library's
// calls through file_faults.cpp (see tests/CMakeLists.txt), so the program knows nothing of it.
#pragma once

#include <functional>
#include <ostream>
#include <string>

enum class FileOp {
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kClose,  ///< Of a file that was written.
  kCommit,
  kMakeFolder,
  kDelete,
  kRename,
  kLook,  ///< Opening or listing a folder, or asking what a name is.
};

struct FileCall {
  FileOp op;
  std::string hostPath;
};

std::ostream& operator<<(std::ostream& out, const FileCall& call);

/// While it lives, each file call of this thread is shown to `shouldFail` before it is made.
class FileFaults {
 public:
  using Rule = std::function<bool(const FileCall&)>;

  explicit FileFaults(Rule shouldFail);
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;
  ~FileFaults();

 private:
  Rule mShouldFail;
};
