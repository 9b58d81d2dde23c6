// Fails each file call of an install and of an uninstall in turn, and kills the process at each.
#include <csignal>
#include <functional>
#include <optional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/packages/file_faults.h"
#include "tests/app/packages/package_fixture.h"

namespace {

using testing::AnyOf;
using testing::IsEmpty;
using testing::IsSupersetOf;

using Operation = FTYPackReturnCode (*)(std::string_view, ProgressCallback*);

// At 20,000 bytes a.dib is longer than the 8192 that one write takes under a rule, so a failure
// can also strike when part of it is written.
const Tree kNewPack = {{"a.dib", std::string(20'000, 'a')},
                       {"b.txt", "new b"},
                       {"new", kFolder},
                       {"new\\c.txt", "new c"},
                       {"old", kFolder},
                       {"old\\d.txt", "new d"}};

// Shares a.dib and old\d.txt with the new pack under other contents, while mine.txt belongs to no
// pack.
const Tree kOldFiles = {
    {"a.dib", "old a"}, {"mine.txt", "mine"}, {"old", kFolder}, {"old\\d.txt", "old d"}};

/// What is there before the operation.
struct Start {
  const char* name;
  const char* record;
  Tree files;
  std::string product = kProduct;
};

const Start kNothing{"Nothing", "", {}};
const Start kUnrecordedFiles{"UnrecordedFiles", "0", kOldFiles};
const Start kOlderVersion{"OlderVersion", "1", kOldFiles};

struct Outcome {
  FileCall failed;
  FTYPackReturnCode code;
};

// Runs an operation again and again from the same start, each time disturbed one call later, until
// it gets through undisturbed. Sweep makes calls fail, SweepKills ends the process, and the Expect
// methods say what may be left on the drives.
class PackageFaultTest : public PackageTest {
 protected:
  // Starts from reset drives, so nothing from one round reaches the next. With no files given, the
  // installed folder is not made.
  void Arrange(const Start& start) {
    Reset();
    WriteTree(kSource, kNewPack);
    drives.Write(kIni, IniText(start.record, start.product));
    drives.Write(kProduct + "\\facetry.exe", "product");
    if (!start.files.empty()) WriteTree(kInstalled, start.files);
  }

  /// Runs the operation once for each call that it makes, failing that call, and with `lasting`
  /// every later one too. Answers the kinds of call that were failed.
  std::set<FileOp> Sweep(const Start& start, Operation operation, bool lasting,
                         const std::function<void(const Outcome&)>& check) {
    std::set<FileOp> failedOps;
    // `target` counts calls from 0 and grows by one each round. The first failed expectation ends
    // the sweep, which keeps one defect from being reported for every later call.
    for (int target = 0; !HasFailure(); ++target) {
      Arrange(start);
      std::optional<FileCall> failed;
      FTYPackReturnCode code{};
      {
        int count = 0;
        const FileFaults faults([&](const FileCall& call) {
          // With target 3, calls 0 to 2 pass and call 3 is noted and fails. Later ones fail only
          // if `lasting` is set, since `failed` is filled by then.
          if (count++ != target) return lasting && failed;
          failed = call;
          return true;
        });
        code = operation(kPack, nullptr);
      }
      // The operation ended before its target, so every call has had its turn. This undisturbed
      // run is not checked.
      if (!failed) break;
      SCOPED_TRACE(testing::Message() << "failing to " << *failed << " gave " << code);
      failedOps.insert(failed->op);
      check({*failed, code});
      ExpectBystandersIntact();
    }
    return failedOps;
  }

  /// Kills a process that runs the operation, once ahead of each call that changes something.
  void SweepKills(const Start& start, Operation operation, const std::function<void()>& check) {
    int kills = 0;
    for (; !HasFailure(); ++kills) {
      SCOPED_TRACE(testing::Message() << "killed at change " << kills);
      Arrange(start);
      if (!RunUntilKilled(operation, kills)) break;
      ExpectBystandersIntact();
      check();
    }
    // Guards against a sweep that passes because it hardly killed anything.
    EXPECT_GT(kills, 5);
  }

  void ExpectBystandersIntact() {
    EXPECT_EQ(drives.Tree(kSource), kNewPack);
    EXPECT_EQ(drives.Read(kProduct + "\\facetry.exe"), "product");
  }

  /// Each is as it was, or a complete copy of the pack's.
  void ExpectOldFilesIntact(const Start& start) {
    // A copy, because now[path] adds an empty entry for a path that is missing; that entry then
    // fails the comparison with the old contents.
    Tree now = drives.Tree(kInstalled);
    for (const auto& [path, old] : start.files) {
      EXPECT_THAT(now[path], AnyOf(old, kNewPack.contains(path) ? kNewPack.at(path) : old)) << path;
    }
  }

  void ExpectInstalled(const Start& start) {
    Tree expected = kNewPack;
    // insert keeps entries that exist already, so the pack's contents win for a.dib, and of the
    // old files only those unknown to the pack, such as mine.txt, are added.
    expected.insert(start.files.begin(), start.files.end());
    EXPECT_EQ(drives.Tree(kInstalled), expected);
    EXPECT_EQ(drives.Read(kIni), IniText("1"));
  }

  void ExpectUninstalled() {
    // The whole folder is empty, so files that were there before the install, such as mine.txt,
    // are gone too.
    EXPECT_THAT(drives.Tree(kInstalled), IsEmpty());
    EXPECT_EQ(drives.Read(kIni), IniText("0"));
  }

  void ExpectRecovery(const Start& start) {
    EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError);
    ExpectInstalled(start);
    EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
    ExpectUninstalled();
    // A single entry may remain, so whatever an interrupted operation left in this folder must be
    // cleared by now.
    EXPECT_EQ(drives.Tree("C:\\WINDOWS").size(), 1U);
  }

  bool IsBelow(const FileCall& call, const std::string& folder) const {
    // The slash at the end keeps out a neighbour whose name merely begins the same way, and also
    // the folder itself. CodeFor relies on this: failing to make kInstalled gives another code
    // than failing to make a folder inside it.
    return call.hostPath.starts_with(drives.HostPath(folder).string() + '/');
  }

  /// Nothing where more than one answer is right, or where the call can be done without.
  std::optional<FTYPackReturnCode> CodeFor(const FileCall& call) const {
    // The same failure has another meaning in the profile's folder: a failed write there gives
    // eFTY_DestinationVolumeLocked, but eFTY_InsufficientDiskSpace elsewhere.
    const bool inProfile = IsBelow(call, "C:\\WINDOWS");
    switch (call.op) {
      case FileOp::kOpen:
        return inProfile ? std::nullopt : std::optional(eFTY_PackageNotFound);
      case FileOp::kRead:
        return inProfile ? std::nullopt : std::optional(eFTY_OSError);
      case FileOp::kWrite:
      case FileOp::kClose:
        return inProfile ? eFTY_DestinationVolumeLocked : eFTY_InsufficientDiskSpace;
      case FileOp::kMakeFolder:
        return IsBelow(call, kInstalled) ? eFTY_CouldNotCreateDirectory
                                         : eFTY_DestinationVolumeLocked;
      case FileOp::kCreate:
      case FileOp::kCommit:
      case FileOp::kRename:
        return eFTY_DestinationVolumeLocked;
      default:
        return std::nullopt;
    }
  }

 private:
  /// False when the operation was over before its `target`th change.
  static bool RunUntilKilled(Operation operation, int target) {
    // The child works on the same files as the test but counts down its own copy of `target`, so
    // the parent finds on the drives just what the killed process left.
    const pid_t child = fork();
    if (child == 0) {
      const FileFaults faults([&](const FileCall& call) {
        const bool changes =
            call.op != FileOp::kLook && call.op != FileOp::kOpen && call.op != FileOp::kRead;
        // Calls that only open, look or read do not count. With target 2, two changes are made and
        // the process dies ahead of the third.
        return changes && target-- == 0 && raise(SIGKILL) == 0;
      });
      // _exit runs no destructors or exit handlers, so the child cannot tear down the fixture that
      // the parent still uses.
      _exit(operation(kPack, nullptr) == eFTY_NoError ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // On Linux a raw status of 0 is an exit with 0, and one equal to SIGKILL is a death by that
    // signal. An operation that ends with an error exits with 1, which gives 256 and fails here.
    EXPECT_THAT(status, AnyOf(0, SIGKILL));
    return status == SIGKILL;
  }
};

class InstallFaultTest : public PackageFaultTest, public testing::WithParamInterface<const Start*> {
 protected:
  const Start& start = *GetParam();
};

INSTANTIATE_TEST_SUITE_P(Over, InstallFaultTest,
                         testing::Values(&kNothing, &kUnrecordedFiles, &kOlderVersion),
                         [](const auto& instance) { return instance.param->name; });

TEST_P(InstallFaultTest, AnyOneFailureLeavesOnlyWhatWasThere) {
  Arrange(start);
  const size_t entriesBefore = drives.Tree("C:").size();
  // A failed install turns an empty record into "0" but leaves a "1" alone, since the older
  // version is still there.
  const std::string failedRecord = start.record == std::string("1") ? "1" : "0";

  const auto ops = Sweep(start, FTYPackageInstall, false, [&](const Outcome& outcome) {
    const std::optional<FTYPackReturnCode> expected = CodeFor(outcome.failed);
    // Where CodeFor has no answer, the code is compared with itself and any value passes.
    EXPECT_EQ(outcome.code, expected.value_or(outcome.code));
    if (outcome.code == eFTY_NoError) return ExpectInstalled(start);
    ExpectOldFilesIntact(start);
    // Counts the whole drive, so a temporary file or a new folder left anywhere on it shows up.
    EXPECT_EQ(drives.Tree("C:").size(), entriesBefore);
    // An install that fails before it has begun to copy records nothing.
    EXPECT_THAT(drives.Read(kIni),
                AnyOf(IniText(failedRecord), IniText(expected ? failedRecord : start.record)));
  });
  EXPECT_THAT(ops, IsSupersetOf({FileOp::kOpen, FileOp::kCreate, FileOp::kRead, FileOp::kWrite,
                                 FileOp::kClose, FileOp::kCommit, FileOp::kMakeFolder,
                                 FileOp::kRename, FileOp::kLook}));
}

TEST_P(InstallFaultTest, ADiskThatDiesKeepsTheOldFilesAndTheRecord) {
  Sweep(start, FTYPackageInstall, true, [&](const Outcome& outcome) {
    // After the first failure nothing more can be written or deleted, not even to undo the copy,
    // so new files may remain. The old ones and the record must still be as they were.
    EXPECT_NE(outcome.code, eFTY_NoError);
    ExpectOldFilesIntact(start);
    EXPECT_EQ(drives.Read(kIni), IniText(start.record));
  });
}

TEST_P(InstallFaultTest, AKilledInstallRecordsNothingAndCanBeRepeated) {
  SweepKills(start, FTYPackageInstall, [&] {
    ExpectOldFilesIntact(start);
    EXPECT_EQ(drives.Read(kIni), IniText(start.record));
    ExpectRecovery(start);
  });
}

TEST_F(PackageFaultTest, WhatAKilledReinstallLeavesCanBeUninstalled) {
  SweepKills(kOlderVersion, FTYPackageInstall, [&] {
    EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
    EXPECT_FALSE(drives.Exists(kInstalled));
  });
}

TEST_F(PackageFaultTest, ARollbackThatCannotFinishRecordsThePack) {
  Arrange(kNothing);
  ProgressRecorder progress;
  {
    // The copy fails at a.dib, and the rollback then fails to delete c.txt, which had already been
    // copied.
    const FileFaults faults([](const FileCall& call) {
      return (call.op == FileOp::kWrite && call.hostPath.ends_with("a.dib")) ||
             (call.op == FileOp::kDelete && call.hostPath.ends_with("c.txt"));
    });
    EXPECT_EQ(FTYPackageInstall(kPack, &progress), eFTY_InsufficientDiskSpace);
  }
  EXPECT_THAT(progress.calls.back(), AnyOf("4", "5")) << "a rollback reports no progress";
  EXPECT_EQ(drives.Tree(kInstalled), (Tree{{"new", kFolder}, {"new\\c.txt", "new c"}}));
  // Part of the pack is still on the drive, so it has to be recorded as installed; only then can
  // the uninstall below clear it away.
  EXPECT_EQ(drives.Read(kIni), IniText("1"));
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
  ExpectUninstalled();
}

TEST_F(PackageFaultTest, AFailedUninstallStaysRecordedAndCanBeRepeated) {
  const auto ops = Sweep(kOlderVersion, FTYPackageUninstall, false, [&](const Outcome& outcome) {
    const bool deletes =
        outcome.failed.op == FileOp::kDelete && IsBelow(outcome.failed, kInstalled);
    // CodeFor lists the codes of an install, so only whether it has an answer counts here. An
    // uninstall reports all these failures with the same code.
    if (deletes || CodeFor(outcome.failed)) {
      EXPECT_EQ(outcome.code, eFTY_DestinationVolumeLocked);
    }
    // An uninstall may succeed in spite of the failed call. If it does not, the pack must still be
    // recorded, and a second try without faults has to finish the work.
    if (outcome.code != eFTY_NoError) {
      EXPECT_EQ(drives.Read(kIni), IniText("1"));
      EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
    }
    ExpectUninstalled();
  });
  EXPECT_THAT(ops, IsSupersetOf({FileOp::kDelete, FileOp::kCreate, FileOp::kWrite, FileOp::kClose,
                                 FileOp::kRename, FileOp::kLook}));
}

TEST_F(PackageFaultTest, AKilledUninstallStaysRecorded) {
  SweepKills(kOlderVersion, FTYPackageUninstall, [&] {
    EXPECT_EQ(drives.Read(kIni), IniText("1"));
    // The recovery starts from whatever files the killed process had not yet deleted, so the tree
    // is read anew after each kill.
    ExpectRecovery({"", "", drives.Tree(kInstalled)});
  });
}

TEST_F(PackageFaultTest, NoFailureLetsAnUninstallMistakeTheSourceForACopy) {
  // The profile gives the disc itself as the product's folder. An uninstall has to refuse, even
  // when a failed call hides part of the evidence, and Sweep checks after each round that the
  // source is whole.
  const Start onTheDisc{"", "1", {}, "D:\\"};
  Sweep(onTheDisc, FTYPackageUninstall, false,
        [](const Outcome& outcome) { EXPECT_NE(outcome.code, eFTY_NoError); });
}

TEST_F(PackageFaultTest, NoFailureLetsAnUninstallDeleteASourceInsideThePack) {
  const std::string setup = kInstalled + "\\setup";
  // The source lies inside the very folder that is to be uninstalled, so deleting the pack would
  // take its own source along.
  const Start start{"", "1", {{"setup\\" + kPack + "\\a", "source"}}};
  Arrange(start);
  drives.StartIn(setup);
  Sweep(start, FTYPackageUninstall, false, [&](const Outcome& outcome) {
    EXPECT_NE(outcome.code, eFTY_NoError);
    EXPECT_TRUE(drives.Exists(setup + "\\" + kPack + "\\a"));
  });
}

}  // namespace
