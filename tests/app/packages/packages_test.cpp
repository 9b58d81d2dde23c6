/*
 * Runs install, uninstall and lookup of a pack against temporary drives, then compares files,
 * record, return codes and progress calls with what is expected. An install copies the pack's
 * folder from under the current folder to the product folder named in the profile, and sets the
 * record to 1. An uninstall finds the same destination through the profile, deletes the tree there
 * and sets the record to 0. Refusals are checked by taking a snapshot of both drives, making the
 * calls and comparing again. The link tests also guard a tree outside the product, which has to
 * come through unchanged.
 */
#include <algorithm>
#include <filesystem>
#include <span>

#include <sys/stat.h>

#include "app/packages/progress_counter.h"
#include "framework/base/heap.h"
#include "platform/files/drives.h"
#include "tests/app/packages/package_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// No two blocks of it are alike.
std::string Varied(size_t size) {
  // Each number is the offset at which it is written: "0 2 4 6 8 10 13 16 ". A block copied twice,
  // left out or put in the wrong place therefore changes the text.
  std::string text;
  while (text.size() < size) text += std::to_string(text.size()) + ' ';
  // The last number may run past the size, so the text is cut to fit.
  return text.substr(0, size);
}

// The five entries of the pack, folders included, give the maximum of 5 and one step each. Both
// operations must report the same sequence.
TEST_F(PackageTest, InstallsAndUninstallsATree) {
  const Tree pack = {{"Empty.dat", ""},
                     {"block.dat", Varied(16384)},
                     {"long", kFolder},
                     {"long\\big.dib", Varied(50'000)},
                     {"long\\nothing", kFolder}};
  WriteTree(kSource, pack);
  // The hidden names are written apart from `pack`, which stays the expected result: they are
  // neither copied nor counted in the progress.
  WriteTree(kSource, {{".hidden", "x"}, {".git\\config", "x"}});
  drives.MakeReadOnly(kSource + "\\block.dat");
  drives.Write(kProduct + "\\facetry.exe", "product");
  const auto steps = ElementsAre("0", "min 0", "max 5", "0", "1", "2", "3", "4", "5");

  ProgressRecorder installing;
  EXPECT_EQ(FTYPackageInstall(kPack, &installing), eFTY_NoError);
  EXPECT_EQ(drives.Tree(kInstalled), pack);
  EXPECT_EQ(drives.Read(kIni), IniText("1"));
  EXPECT_THAT(installing.calls, steps);
  // The second install has to overwrite block.dat, which would fail if the first had carried the
  // source's read-only mark over to the copy.
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError) << "the copy is not read-only";

  // A file that has become read-only since the install must not stop the uninstall.
  drives.MakeReadOnly(kInstalled + "\\long\\big.dib");
  ProgressRecorder uninstalling;
  EXPECT_EQ(FTYPackageUninstall(kPack, &uninstalling), eFTY_NoError);
  // The pack's own folder goes, but its parent "media" stays, as does the product's file.
  EXPECT_EQ(drives.Tree(kProduct), (Tree{{"facetry.exe", "product"}, {"media", kFolder}}));
  EXPECT_EQ(drives.Read(kIni), IniText("0"));
  EXPECT_THAT(uninstalling.calls, steps);
  EXPECT_EQ(platform::GetCurrentDirectory(), "D:\\");
}

// The record decides, not the files: the folder is there throughout, yet without a record of 1 the
// pack is not found, and an uninstall succeeds without touching anything.
TEST_F(PackageTest, OnlyARecordOfOneMeansInstalled) {
  WriteTree(kInstalled, {{"a", "kept"}});
  for (const char* record : {"", "0", "2", "yes"}) {
    drives.Write(kIni, IniText(record));
    const auto before = Everything();
    ProgressRecorder progress;
    EXPECT_EQ(FTYPackageExists(kPack, &progress), eFTY_PackageNotFound) << record;
    EXPECT_EQ(FTYPackageUninstall(kPack, &progress), eFTY_NoError) << record;
    // These calls come from the lookup, which stops at 5 of 10 when the pack is not found. The
    // uninstall shares the recorder and adds none.
    EXPECT_THAT(progress.calls, ElementsAre("0", "min 0", "max 10", "0", "5"));
    EXPECT_EQ(Everything(), before);
  }
  drives.Write(kIni, IniText("1"));
  ProgressRecorder progress;
  // The name matches the profile's section whatever its case.
  EXPECT_EQ(FTYPackageExists("MEDIA\\Hair", &progress), eFTY_NoError);
  EXPECT_THAT(progress.calls, ElementsAre("0", "min 0", "max 10", "0", "5", "10"));
}

// The size of 11 includes the terminating null: "C:\FACETRY" has 10 characters and just fits,
// while "C:\FACETRY2" has 11 and does not. Backslashes at the end are dropped, which leaves "C:"
// of "C:\".
TEST_F(PackageTest, FindsTheProductFolder) {
  const struct {
    const char* value;
    FTYPackReturnCode code;
    const char* folder;
  } cases[] = {{"C:\\FACETRY", eFTY_NoError, "C:\\FACETRY"},
               {"C:\\FTY\\\\", eFTY_NoError, "C:\\FTY"},
               {"C:\\", eFTY_NoError, "C:"},
               {"\\", eFTY_NoError, ""},
               {"C:\\FACETRY2", eFTY_StringSizeTooSmall, ""},
               {"not", eFTY_FTYNotFound, ""},
               {"", eFTY_FTYNotFound, ""}};
  for (const auto& c : cases) {
    drives.Write(kIni, IniText("", c.value));
    // The old text must not survive a failure, so the string starts out filled.
    std::string folder = "stale";
    EXPECT_EQ(FTYPackageDirectory(folder, 11), c.code) << c.value;
    EXPECT_EQ(folder, c.folder);
  }
}

TEST_F(PackageTest, TheProductFolderMayBeSpelledInManyWays) {
  WriteTree(kSource, {{"a", "1"}});
  drives.MakeLink("C:\\link", kProduct);
  for (const char* path : {"c:\\facetry\\", "C:/Facetry", "C:\\link"}) {
    drives.Write(kIni, IniText("", path));
    EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError) << path;
    EXPECT_TRUE(drives.Exists(kInstalled + "\\a"));
    // Removes the copy again, so that the next spelling has to create it anew.
    EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
    EXPECT_FALSE(drives.Exists(kInstalled));
  }
}

// Each step breaks one condition and repairs the one before, so that the code returned belongs to
// a single cause.
TEST_F(PackageTest, RefusesToInstallWithoutAProductOrASource) {
  const auto expectRefusal = [&](FTYPackReturnCode code) {
    const auto before = Everything();
    EXPECT_EQ(FTYPackageInstall(kPack), code);
    EXPECT_EQ(Everything(), before);
  };
  expectRefusal(eFTY_PackageNotFound);
  // Something of the right name is there now, but a pack has to be a folder.
  drives.Write(kSource, "a file, not a folder");
  expectRefusal(eFTY_PackageNotFound);

  drives.Remove(kSource);
  WriteTree(kSource, {{"a", "1"}});
  drives.Write(kIni, IniText("", "C:\\NOWHERE"));
  expectRefusal(eFTY_FTYNotFound);
  // The value has 10 + 70 = 80 characters. Without the trailing backslashes it would be short
  // enough, so the length counts before they are dropped.
  drives.Write(kIni, IniText("", kProduct + std::string(70, '\\')));
  expectRefusal(eFTY_StringSizeTooSmall);
  drives.Remove(kIni);
  expectRefusal(eFTY_FTYNotFound);

  drives.Write(kIni, IniText());
  // The pack is looked for from the current folder. Deleting that folder while it is current
  // leaves nowhere to start from, which has a code of its own.
  ASSERT_TRUE(platform::SetCurrentDirectory(kSource));
  drives.Remove(kSource);
  expectRefusal(eFTY_CouldNotFindDirectory);
}

TEST_F(PackageTest, AnEmptySourceInstalls) {
  drives.MakeFolder(kSource);
  ProgressRecorder progress;
  EXPECT_EQ(FTYPackageInstall(kPack, &progress), eFTY_NoError);
  // With no entries the maximum is 0 and no step follows the opening calls, yet the folder and the
  // record are still made.
  EXPECT_THAT(progress.calls, ElementsAre("0", "min 0", "max 0", "0"));
  EXPECT_TRUE(drives.Exists(kInstalled));
  EXPECT_EQ(drives.Read(kIni), IniText("1"));
}

// Neither a missing pack nor a missing product folder is an error here: the goal is reached
// already, and the record must still go to 0, or the pack would count as installed for ever.
TEST_F(PackageTest, APackThatIsGoneAlreadyUninstalls) {
  for (const char* product : {"C:\\FACETRY", "C:\\NOWHERE"}) {
    drives.Write(kIni, IniText("1", product));
    EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
    EXPECT_EQ(drives.Read(kIni), IniText("0", product));
  }
}

TEST_F(PackageTest, NamesThatLeaveThePacksFolderAreRefused) {
  WriteTree(kSource, {{"a", "1"}});
  WriteTree(kInstalled, {{"a", "kept"}});
  // The names are empty, absolute, tied to a drive, made of empty or dotted parts, able to break
  // out of a section heading in the profile, cut by a null, or too long. The explicit length of 7
  // keeps the null and the "x" after it in the string.
  for (const std::string& name : std::vector<std::string>{
           "", "\\media", "/media", "C:media", "media\\", "media\\\\hair", ".", "media\\.", "..",
           "media/../..", "a]b", "a\r\n[Main", std::string("media\0x", 7), std::string(201, 'x')}) {
    // Gives the name a record of 1, so that a refusal cannot come from a missing record.
    drives.Write(kIni, IniText() + "[" + name + "]\r\nInstalled=1\r\n");
    const auto before = Everything();
    EXPECT_EQ(FTYPackageExists(name), eFTY_PackageNameInvalid) << name;
    EXPECT_EQ(FTYPackageInstall(name), eFTY_PackageNameInvalid) << name;
    EXPECT_EQ(FTYPackageUninstall(name), eFTY_PackageNameInvalid) << name;
    EXPECT_EQ(Everything(), before) << name;
  }
  // 200 characters are still a valid name for a lookup. An install refuses the same name, because
  // the destination path would be too long.
  EXPECT_EQ(FTYPackageExists(std::string(200, 'x')), eFTY_PackageNotFound);
  EXPECT_EQ(FTYPackageInstall(std::string(200, 'x')), eFTY_PackageNameInvalid);
}

// The limits apply to the full destination path. An uninstall keeps to them as well as an install.
TEST_F(PackageTest, FolderPathsEndAt59CharactersAndFilePathsAt79) {
  const struct {
    size_t length;
    const char* contents;
    FTYPackReturnCode code;
  } cases[] = {{59, kFolder, eFTY_NoError},
               {60, kFolder, eFTY_PackageNameInvalid},
               {79, "file", eFTY_NoError},
               {80, "file", eFTY_PackageNameInvalid}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Reset();
    // `kInstalled` has 21 characters and the separator one, so a path of 59 needs a name of 59 -
    // 21 - 1 = 37.
    const Tree pack = {{std::string(c.length - kInstalled.size() - 1, 'n'), c.contents}};
    WriteTree(kSource, pack);
    EXPECT_EQ(FTYPackageInstall(kPack), c.code);
    // A refused install leaves no folder behind, not even "media".
    EXPECT_EQ(drives.Tree(kProduct).empty(), c.code != eFTY_NoError);

    // The entry is put in place by hand, since an install would have refused the long ones.
    WriteTree(kInstalled, pack);
    drives.Write(kIni, IniText("1"));
    EXPECT_EQ(FTYPackageUninstall(kPack), c.code);
  }
}

TEST_F(PackageTest, HiddenFilesSurviveAnUninstall) {
  drives.Write(kIni, IniText("1"));
  WriteTree(kInstalled, {{".top", "1"}, {"sub\\.inner", "2"}, {"sub\\a", "3"}});
  // ".inner" keeps "sub" from being empty, so "sub" cannot be removed and the uninstall fails.
  // "sub\a" is gone by then, but the record stays 1, so the uninstall can be repeated.
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_DestinationVolumeLocked);
  EXPECT_EQ(drives.Tree(kInstalled), (Tree{{".top", "1"}, {"sub", kFolder}, {"sub\\.inner", "2"}}));
  EXPECT_EQ(drives.Read(kIni), IniText("1"));

  drives.Remove(kInstalled + "\\sub\\.inner");
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
  // A hidden file directly in the pack's folder is no failure: the folder stays with it.
  EXPECT_EQ(drives.Tree(kInstalled), (Tree{{".top", "1"}}));
}

TEST_F(PackageTest, InstallsOverNamesInAnotherCase) {
  WriteTree(kSource, {{"sub\\readme.txt", "new"}});
  WriteTree(kProduct + "\\MEDIA\\Hair", {{"SUB\\ReadMe.TXT", "old"}, {"mine", "mine"}});
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError);
  // Existing folders and files keep their spelling and take the new contents, and a file the pack
  // does not have is left alone.
  EXPECT_EQ(drives.Tree(kProduct + "\\MEDIA\\Hair"),
            (Tree{{"SUB", kFolder}, {"SUB\\ReadMe.TXT", "new"}, {"mine", "mine"}}));
  EXPECT_FALSE(drives.Exists(kProduct + "\\media"));
}

TEST_F(PackageTest, TwoSourceNamesThatDifferOnlyInCaseAreRefused) {
  // Both files would land on one name, as the destination ignores case, and one would silently
  // replace the other.
  WriteTree(kSource, {{"sub\\a.dib", "1"}, {"sub\\A.DIB", "2"}});
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_DuplicateFileName);
  EXPECT_THAT(drives.Tree(kProduct), IsEmpty());
}

TEST_F(PackageTest, UninstallTakesEachNameAsTheHostSpellsIt) {
  drives.Write(kIni, IniText("1"));
  drives.Write(kProduct + "\\victim", "kept");
  WriteTree(kInstalled, {{"twin", "1"}, {"TWIN", "2"}, {"x", "3"}});
  // To the host a backslash is an ordinary character, so this is one file in the pack's folder.
  // Joined to a path and resolved, the name would climb from "x" past "hair" and "media" to
  // C:\FACETRY\victim and delete that instead.
  std::filesystem::rename(drives.HostPath(kInstalled + "\\x"),
                          drives.HostPath(kInstalled) / "x\\..\\..\\..\\victim");
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
  EXPECT_EQ(drives.Tree(kProduct), (Tree{{"media", kFolder}, {"victim", "kept"}}));
}

// A file blocks a folder, a folder blocks a file, a read-only file blocks its replacement, and a
// file blocks the pack's parent folder.
TEST_F(PackageTest, WhatStandsInTheWayIsKept) {
  const struct {
    Tree existing;
    FTYPackReturnCode code;
  } cases[] = {{{{"media\\hair\\sub", "a file"}}, eFTY_CouldNotCreateDirectory},
               {{{"media\\hair\\a\\inner", "in a folder"}}, eFTY_DestinationVolumeLocked},
               {{{"media\\hair\\a", "read-only"}}, eFTY_DestinationVolumeLocked},
               {{{"media", "a file"}}, eFTY_DestinationVolumeLocked}};
  for (const auto& c : cases) {
    const std::string& path = c.existing.begin()->first;
    SCOPED_TRACE(path);
    Reset();
    WriteTree(kSource, {{"a", "1"}, {"sub\\b", "2"}});
    WriteTree(kProduct, c.existing);
    drives.MakeReadOnly(kProduct + "\\" + path);
    const Tree before = drives.Tree(kProduct);
    EXPECT_EQ(FTYPackageInstall(kPack), c.code);
    // Whatever the install had created before it met the obstacle must be taken back.
    EXPECT_EQ(drives.Tree(kProduct), before);
    // `Reset` leaves no section for the pack, so the 0 was written by the failed install.
    EXPECT_EQ(drives.Read(kIni), IniText("0"));
  }
}

TEST_F(PackageTest, AReadOnlyProfileFailsBothOperations) {
  WriteTree(kSource, {{"a", "1"}});
  drives.MakeReadOnly(kIni);
  const auto before = Everything();
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_DestinationVolumeLocked);
  EXPECT_EQ(Everything(), before);

  // The profile is read-only by now, so it is replaced rather than written over.
  drives.Remove(kIni);
  drives.Write(kIni, IniText("1"));
  drives.MakeReadOnly(kIni);
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_DestinationVolumeLocked);
}

TEST_F(PackageTest, NoCopyBufferRollsBack) {
  WriteTree(kSource, {{"sub\\a", "1"}});
  // The 1000 bytes leave room for small allocations but not for the copy buffer. The subfolder
  // gives the install something to take back.
  const auto limit = static_cast<int32_t>(HeapBytesInUse() + 1000);
  SetHeapSize(limit, limit);
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_InsufficientMemory);
  EXPECT_THAT(drives.Tree(kProduct), IsEmpty());
}

TEST_F(PackageTest, TheProductMayLiveInTheWindowsDirectory) {
  WriteTree(kSource, {{"a", "1"}});
  // The profile lies in this folder too.
  drives.Write(kIni, IniText("", "C:\\WINDOWS"));
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError) << "both folders' locks are one";
}

TEST_F(PackageTest, OverlappingTreesAreLeftAlone) {
  WriteTree(kSource, {{"a", "source"}, {"inner", kFolder}});
  drives.MakeLink("C:\\disc", "D:");
  const auto expectRefusal = [&](const std::string& product) {
    // The record of 1 makes the uninstall go on to the files, where it would delete the source.
    drives.Write(kIni, IniText("1", product));
    const auto before = Everything();
    EXPECT_EQ(FTYPackageInstall(kPack), eFTY_DuplicateFileName) << product;
    EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_DuplicateFileName) << product;
    EXPECT_EQ(Everything(), before) << product;
  };
  for (const char* product :
       {"D:\\", "C:\\disc", "D:\\MEDIA\\HAIR", "C:\\disc\\media\\hair\\inner"}) {
    expectRefusal(product);
  }

  // The reverse case: the source lies inside the destination, so an uninstall would remove the
  // setup folder with it.
  WriteTree(kInstalled + "\\setup\\" + kPack, {{"a", "source"}});
  drives.StartIn(kInstalled + "\\setup");
  expectRefusal(kProduct);
}

// The test framework builds a fresh fixture for each test, so the destructor compares the outside
// tree after every one of them. Its body runs while `outside` and the drives still exist.
class PackageLinkTest : public PackageTest {
 protected:
  PackageLinkTest() { WriteTree("C:\\outside", outside); }
  ~PackageLinkTest() override { EXPECT_EQ(drives.Tree("C:\\outside"), outside); }

  const Tree outside = {{"a", "precious"}, {"hair", kFolder}, {"hair\\a", "precious too"}};
};

TEST_F(PackageLinkTest, UninstallRemovesOnlyTheLinks) {
  drives.Write(kIni, IniText("1"));
  drives.MakeLink(kInstalled + "\\sub\\folder", "C:\\outside");
  drives.MakeLink(kInstalled + "\\file", "C:\\outside\\a");
  drives.MakeLink(kInstalled + "\\dangling", "C:\\nowhere");
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
  EXPECT_FALSE(drives.Exists(kInstalled));

  // Here the pack's folder is itself a link, first to a real folder and then to itself. The link
  // goes and its target is not entered.
  for (const std::string& target : {std::string("C:\\outside"), kInstalled}) {
    drives.Write(kIni, IniText("1"));
    drives.MakeLink(kInstalled, target);
    EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_NoError);
    EXPECT_FALSE(drives.Exists(kInstalled));
  }

  drives.Write(kIni, IniText("1"));
  drives.Remove(kProduct + "\\media");
  // "media" now leads to a folder that has a "hair" with a file in it, so the pack's path reaches
  // real files. A link above the pack's folder makes the uninstall refuse.
  drives.MakeLink(kProduct + "\\media", "C:\\outside");
  EXPECT_EQ(FTYPackageUninstall(kPack), eFTY_DestinationVolumeLocked);
}

// A link where a file belongs is replaced by a file, even if its name differs in case. A link
// where a folder belongs is refused and stays.
TEST_F(PackageLinkTest, InstallNeverWritesThroughOne) {
  const struct {
    const char* link;
    const char* target;
    FTYPackReturnCode code;
  } cases[] = {{"media\\hair\\a", "C:\\outside\\a", eFTY_NoError},
               {"media\\hair\\A", "C:\\outside\\new", eFTY_NoError},
               {"media\\hair\\sub", "C:\\outside", eFTY_CouldNotCreateDirectory},
               {"media\\hair", "C:\\outside", eFTY_DestinationVolumeLocked},
               {"media", "C:\\outside", eFTY_DestinationVolumeLocked}};
  for (const auto& c : cases) {
    Reset();
    WriteTree(kSource, {{"a", "new"}, {"sub\\a", "new"}});
    drives.MakeLink(kProduct + "\\" + c.link, c.target);
    EXPECT_EQ(FTYPackageInstall(kPack), c.code) << c.link;
    // The tree lists a link as "<link>". A path that is missing gives an empty string and fails
    // the comparison.
    EXPECT_EQ(drives.Tree(kProduct)[c.link], c.code == eFTY_NoError ? "new" : "<link>");
  }
}

TEST_F(PackageLinkTest, AHardLinkKeepsItsOtherName) {
  WriteTree(kSource, {{"a", "new"}});
  drives.MakeFolder(kInstalled);
  // Both names share one file, so writing into it in place would change the outside copy as well.
  // The install has to put a new file under the name.
  std::filesystem::create_hard_link(drives.HostPath("C:\\outside\\a"),
                                    drives.HostPath(kInstalled + "\\a"));
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError);
  EXPECT_EQ(drives.Read(kInstalled + "\\a"), "new");
}

TEST_F(PackageLinkTest, TheSourceFollowsLinksAndPassesOverPipesAndDevices) {
  drives.MakeLink(kSource + "\\file", "C:\\outside\\a");
  drives.MakeLink(kSource + "\\folder", "C:\\outside\\hair");
  // Reading this device never comes to an end, and opening the pipe below would wait for a writer.
  // Both must be recognised before they are opened.
  std::filesystem::create_symlink("/dev/zero", drives.HostPath(kSource + "\\endless"));
  ASSERT_EQ(mkfifo(drives.HostPath(kSource + "\\pipe").c_str(), 0600), 0);
  EXPECT_EQ(FTYPackageInstall(kPack), eFTY_NoError);
  EXPECT_EQ(drives.Tree(kInstalled),
            (Tree{{"file", "precious"}, {"folder", kFolder}, {"folder\\a", "precious too"}}));
}

TEST_F(PackageLinkTest, LoopsInTheSourceFailTheInstall) {
  // Loops are ended by the limit on path length. With three links back to the source, each level
  // adds 2 characters, so 19 levels fit between 21 and 59. The install must stop at the first path
  // that is too long, since 3 to the power of 19 is over a billion folders. A link to itself leads
  // nowhere and counts as not found.
  const struct {
    Tree links;
    FTYPackReturnCode code;
  } cases[] = {{{{"a", kSource}, {"b", kSource}, {"c", kSource}}, eFTY_PackageNameInvalid},
               {{{"up", "D:"}}, eFTY_PackageNameInvalid},
               {{{"a\\b", kSource + "\\b"}, {"b\\a", kSource + "\\a"}}, eFTY_PackageNameInvalid},
               {{{"p", kProduct}, {"q", kProduct}}, eFTY_PackageNameInvalid},
               {{{"self", kSource + "\\self"}}, eFTY_PackageNotFound}};
  for (const auto& c : cases) {
    Reset();
    for (const auto& [link, target] : c.links) drives.MakeLink(kSource + "\\" + link, target);
    EXPECT_EQ(FTYPackageInstall(kPack), c.code) << c.links.begin()->first;
    EXPECT_THAT(drives.Tree(kProduct), IsEmpty());
  }
}

TEST_F(PackageTest, ProgressIsScaledForAPackBeyond16Bits) {
  // Links to one folder make a large pack out of few files.
  for (int i = 0; i < 199; ++i) drives.Write("C:\\set\\" + std::to_string(i), "");
  // Each link counts as a folder with 199 files, so there are 165 * 200 = 33,000 entries, more
  // than an int16_t can hold.
  for (int i = 0; i < 165; ++i) drives.MakeLink(kSource + "\\" + std::to_string(i), "C:\\set");
  ProgressRecorder progress;
  EXPECT_EQ(FTYPackageInstall(kPack, &progress), eFTY_NoError);

  ASSERT_EQ(progress.calls.size(), 4U + 33'000);
  EXPECT_EQ(progress.calls[2], "max 32767");
  // Starts at the "0" before the first step, so that values[n] is the value after n entries.
  const auto values = std::span(progress.calls).subspan(3);
  const auto number = [](const std::string& value) { return std::stoi(value); };
  EXPECT_TRUE(std::ranges::is_sorted(values, {}, number));
  // Half way gives 16,500 * 32,767 / 33,000 = 16,383.5, which is rounded down.
  EXPECT_EQ(values[16'500], "16383");
  EXPECT_EQ(values.back(), "32767");
}

// A tree may gain entries between the count and the copy. Advancing by 2 passes both totals, and
// the value must not exceed the maximum.
TEST(ProgressCounterTest, StopsAtTheMaximumWhenTheTreeHasGrown) {
  for (const int total : {0, 1}) {
    ProgressRecorder recorder;
    ProgressCounter(&recorder, total).Advance(2);
    EXPECT_EQ(recorder.calls.back(), std::to_string(total));
  }
}

}  // namespace
