/*
 * Checks how TFile turns a name and a mode into a path, reads and writes there, and asks for the
 * CD when a file is missing. The fixture is itself the prompt client and notes each callback in
 * `calls`, so tests can compare their order; boxes and log lines are collected by the host.
 * Folders, the marker file and the client are set on the class TFile, not on one file, so they
 * have to be in place before a file is opened.
 */
#include "framework/base/file.h"

#include <array>

#include "framework/base/exception.h"
#include "platform/byte_order.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/host_fixture.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class FileTest : public HostTest, public TCDPromptClient {
 protected:
  FileTest() {
    TFile::SetMediaPath("D:\\cd\\");
    TFile::SetFastMediaPath("C:\\fast\\");
    TFile::SetBinaryPath();
    TFile::SetCDPromptClient(this);
  }

  // TFile keeps a pointer to this fixture, which must not outlast it.
  ~FileTest() override { TFile::SetCDPromptClient(nullptr); }

  platform::WindowHandle GetPromptOwner() override {
    calls.emplace_back("owner");
    return {};
  }
  void HideStageCursor() override { calls.emplace_back("hide"); }
  void ShowStageCursor() override { calls.emplace_back("show"); }
  void QuitFromPrompt() override { calls.emplace_back("quit"); }

  std::vector<std::string> calls;
};

TEST_F(FileTest, TheModeChoosesTheFolder) {
  const std::pair<TFileMode, const char*> cases[] = {{kF_None, "sub\\a.dib"},
                                                     {kF_Absolute, "sub\\a.dib"},
                                                     {kF_Media, "D:\\cd\\sub\\a.dib"},
                                                     {kF_FastMedia, "C:\\fast\\sub\\a.dib"},
                                                     {kF_Binary, ".\\sub\\a.dib"}};
  for (const auto& [mode, path] : cases) {
    TFile file("sub\\a.dib", mode);
    EXPECT_EQ(file.GetResolvedFileName(), path);
    EXPECT_EQ(file.GetFileNameNoPath(), "a.dib");
    // Nothing exists at the path yet: without the fallback argument, FindFile only puts the path
    // together.
    EXPECT_EQ(TFile::FindFile("sub\\a.dib", mode), path);
    drives.Write(path, "12345");
    EXPECT_EQ(file.GetFileSize(), 5U);
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(drives.Exists(path));
  }
  const auto badMode = static_cast<TFileMode>(5);
  // An unknown mode is an assertion for Open, but merely no result for FindFile.
  EXPECT_THROW(TFile("a", badMode).Open(), ZRAssertException);
  EXPECT_EQ(TFile::FindFile("a", badMode), std::nullopt);
}

TEST_F(FileTest, ReadsWritesAndMovesAbout) {
  drives.Write("a", "0123456789");
  TFile file("a", kF_None, kF_Write);
  file.SetFilePosition(2);
  EXPECT_EQ(file.Write("ab"), 2U);
  EXPECT_EQ(file.GetFileSize(), 10U);
  file.MoveFilePosition(-3);
  // Writing ended at 4 and the first move went to 1. This one would go to -2 and is refused,
  // leaving 1 rather than 0.
  file.MoveFilePosition(-3);
  EXPECT_EQ(file.GetFilePosition(), 1U);

  std::array<uint8_t, 12> buffer{};
  // From position 1 of 10 bytes, 9 are left, fewer than the buffer takes.
  ASSERT_EQ(file.Read(buffer), 9U);
  EXPECT_THAT(platform::AsText(buffer), StartsWith("1ab456789"));
  file.SetFilePosition(5);
  // Cuts the file at the current position, 5.
  file.SetEOF();
  EXPECT_EQ(drives.Read("a"), "01ab4");
}

TEST_F(FileTest, AFileBeingWrittenIsNotShared) {
  TFile writer("a", kF_None, kF_Write);
  ASSERT_TRUE(writer.Open());
  // Names match whatever their case, so this is the file that the writer holds.
  TFile reader("A");
  EXPECT_FALSE(reader.Open());
  EXPECT_TRUE(writer.Close());
  EXPECT_TRUE(reader.Open());
  // It works the other way round too: an open reader keeps the writer out.
  EXPECT_FALSE(writer.Open());
}

TEST_F(FileTest, WriteAnswersWhatWasWritten) {
  const std::string block(100'000, 'x');
  EXPECT_EQ(TFile("whole", kF_None, kF_Write).Write(block), 100'000U);
  EXPECT_EQ(TFile("whole").Write("y"), 0U);
  EXPECT_THAT(host.debugLines, ElementsAre("TFile: trying to write to read-only file."));
  EXPECT_EQ(drives.Read("whole"), block);

  const uint32_t written = [&] {
    // The limit ends with the lambda, before the test framework may have to write something
    // itself.
    const FileSizeLimit fullDisk(70'000);
    return TFile("cut", kF_None, kF_Write).Write(block);
  }();
  EXPECT_EQ(written, 70'000U);
}

TEST_F(FileTest, ANameThatIsTooLongNeverBecomesAnother) {
  // The folder takes 6 characters and leaves 73 for the name, a path of 79 in all. One more is too
  // long.
  const std::string fits(79 - TFile::GetMediaPath().size(), 'n');
  drives.Write("cd\\" + fits, "kept");
  drives.Write("cd\\" + fits + "x", "kept");
  EXPECT_TRUE(TFile(fits, kF_Media).Open());

  // If the name were cut to fit, it would become the first file, and Delete would remove that one.
  // Both files have to survive.
  TFile tooLong(fits + "x", kF_Media, kF_Write);
  EXPECT_FALSE(tooLong.Open());
  EXPECT_FALSE(tooLong.Delete());
  EXPECT_EQ(TFile::FindFile(fits + "x", kF_Media), std::nullopt);
  EXPECT_THAT(drives.Tree("cd"), SizeIs(2));
}

TEST_F(FileTest, WithoutAMarkerAMissingFileFailsQuietly) {
  TFile file("missing");
  // No call to Open is needed, as asking for the position tries to open the file. The failure
  // shows in the answer and the log, not in a box.
  EXPECT_EQ(file.GetFilePosition(), TFile::kNoPosition);
  EXPECT_THAT(host.debugLines, ElementsAre(EndsWith("): _cTries <= 0")));
  EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(FileTest, AFileMissingFromTheCDIsReportedOnce) {
  drives.Write("cd\\present.cd", "");
  TFile::SetCDFile("D:\\cd\\present.cd");
  // The marker is there, so asking for the CD would not help, and one report is enough. The %s in
  // the name has to come through the message unformatted.
  EXPECT_EQ(TFile("100%s.dib", kF_Media).GetBytesLeft(), 0U);
  EXPECT_THAT(BoxTexts(), ElementsAre(StartsWith("The CD was found but a file was missing\n")));
  EXPECT_THAT(host.debugLines, ElementsAre("!Found: D:\\cd\\100%s.dib"));
  EXPECT_THAT(calls, ElementsAre("hide", "owner", "show"));
  EXPECT_FALSE(host.IsCursorVisible());
}

TEST_F(FileTest, AsksForTheCDTenTimesOrUntilItIsThere) {
  TFile::SetCDFile("D:\\cd\\present.cd");
  // Ten of these answers are used up by the first Open; the eleventh is for the single box of the
  // second.
  for (int i = 0; i < 11; ++i) host.AnswerNextBox(platform::Answer::kOk);
  TFile file("a.dib", kF_Media);
  EXPECT_FALSE(file.Open());
  EXPECT_THAT(host.boxes, SizeIs(10));

  host.OnBox([&] {
    EXPECT_TRUE(host.IsCursorVisible());
    // The file turns up while the box is open, so the try after it succeeds.
    drives.Write("cd\\a.dib", "");
  });
  EXPECT_TRUE(file.Open());
  EXPECT_THAT(host.boxes, SizeIs(11));
}

TEST_F(FileTest, AfterCancelNobodyIsAskedAgain) {
  TFile::SetCDFile("D:\\cd\\present.cd");
  host.AnswerNextBox(platform::Answer::kCancel);
  EXPECT_FALSE(TFile("a.dib", kF_Media).Open());
  EXPECT_FALSE(TFile("b.dib", kF_Media).Open());
  EXPECT_EQ(TFile::FindFile("c.avi", kF_Media, true), std::nullopt);
  drives.Write("cd\\present.cd", "");
  // Even the marker does not bring the question back once it was cancelled.
  EXPECT_FALSE(TFile("d.dib", kF_Media).Open());

  EXPECT_THAT(BoxTexts(), ElementsAre(StartsWith("I couldn't find the program CD.\n")));
  // There is no "show" after a cancel: the client is told to quit instead.
  EXPECT_THAT(calls, ElementsAre("hide", "owner", "quit"));
}

TEST_F(FileTest, FindFileFallsBackTowardsTheCD) {
  EXPECT_EQ(TFile::FindFile("a", kF_None, true), std::nullopt);
  // Written from the last resort to the first choice, so each new file must win over those before
  // it.
  for (const char* path : {"D:\\cd\\a", "C:\\fast\\a", "a"}) {
    drives.Write(path, "");
    EXPECT_EQ(TFile::FindFile("a", kF_None, true), path);
  }
  // The search starts at the folder of the mode, so the "a" in the current folder is passed over.
  EXPECT_EQ(TFile::FindFile("a", kF_FastMedia, true), "C:\\fast\\a");
  EXPECT_THAT(host.boxes, IsEmpty());

  TFile::SetCDFile("D:\\cd\\present.cd");
  // The file appears on the CD during the prompt, and is then found there although the fast folder
  // was asked for.
  host.OnBox([&] { drives.Write("cd\\b", ""); });
  EXPECT_EQ(TFile::FindFile("b", kF_FastMedia, true), "D:\\cd\\b");
  EXPECT_THAT(BoxTexts(), ElementsAre(StartsWith("The CD could not be found.\n")));
}

TEST_F(FileTest, InventsUnusedNames) {
  drives.Write("out\\SAVE1.DAT", "");
  // SAVE1.DAT counts as save1.dat, so 2 is the first free number.
  EXPECT_EQ(TFile::GenerateUniqueFile("out\\", "save", "dat"), "out\\save2.dat");
  EXPECT_THROW(TFile::GenerateUniqueFile("out\\", "sav", "dat"), ZRAssertException);
  EXPECT_THROW(TFile::GenerateUniqueFile("out\\", "save", "data"), ZRAssertException);
  // Without a name the result lies in the temporary folder, not in the one given.
  EXPECT_EQ(TFile::GenerateUniqueFile("out\\"), "C:\\WINDOWS\\TEMP\\~zr20001.TMP");
}

}  // namespace
