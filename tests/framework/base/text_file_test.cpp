/*
 * Checks reading and in-place editing of text files, comparing the bytes on the emulated drive
 * with the expected text. The fixture's writer stays the same while drives.Write replaces a.txt
 * beneath it, so a test calls GotoLine or reads to take up the new contents. Lines count from 0.
 */
#include "framework/base/text_file.h"

#include <functional>

#include "tests/support/file_size_limit.h"
#include "tests/support/host_fixture.h"

namespace {

using testing::ElementsAre;

class TextFileTest : public HostTest {
 protected:
  std::vector<std::string> LinesOf(const std::string& contents) {
    drives.Write("a.txt", contents);
    TTextFile reader("a.txt");
    std::vector<std::string> lines;
    while (const std::optional<std::string> line = reader.ReadLine()) lines.push_back(*line);
    EXPECT_EQ(reader.CurrentLine(), std::ssize(lines));
    return lines;
  }

  TTextFile file{"a.txt", kF_None, kF_Write};
};

TEST_F(TextFileTest, ReadsEveryKindOfLineEnd) {
  EXPECT_THAT(LinesOf("a\r\nb\rc\nd"), ElementsAre("a", "b", "c", "d"));
  // \r\n counts as one line end and a lone \r as another, and the end of the last line starts no
  // further one.
  EXPECT_THAT(LinesOf("\r\n\r\rx\r"), ElementsAre("", "", "", "x"));
  EXPECT_THAT(LinesOf(std::string(300, 'x')),
              ElementsAre(std::string(255, 'x'), std::string(45, 'x')));
}

TEST_F(TextFileTest, EditsLeaveTheRestAsItWas) {
  const std::string full(255, 'L');
  std::string tail;
  // 690 bytes in all, more than twice the longest line, so an edit has a good deal of text to
  // move.
  for (int i = 0; i < 200; ++i) tail += std::to_string(i) + "\n";

  // The inner lambda copies the text, because the string made for the argument is gone when the
  // edit runs.
  const auto insert = [&](const std::string& text) { return [&, text] { file.InsertLine(text); }; };
  const auto replace = [&] { file.ReplaceLine("new"); };
  const auto remove = [&] { file.DeleteLine(); };
  // Inserting and replacing move on past the new line, while deleting stays at the same number,
  // which is now the next line. A last line without an end gets \r\n before another is added, so
  // a\r\nb becomes a\r\nb\r\nx\r\n. Deleting at the end of the file changes nothing.
  const struct {
    std::string before;
    int32_t line;
    std::function<void()> edit;
    std::string after;
    int32_t lineAfter;
    std::optional<std::string> next;
  } cases[] = {
      {"a\nb\n", 0, insert("x"), "x\r\na\nb\n", 1, "a"},
      {"a\n" + tail, 1, insert(full), "a\n" + full + "\r\n" + tail, 2, "0"},
      {"a\r\nb", 2, insert("x"), "a\r\nb\r\nx\r\n", 3, std::nullopt},
      {"a\r\nlonger\r\nc", 1, replace, "a\r\nnew\r\nc", 2, "c"},
      {"a\r\nb", 1, replace, "a\r\nnew\r\n", 2, std::nullopt},
      {"a\rb\r" + tail, 1, remove, "a\r" + tail, 1, "0"},
      {"a\r\nb", 1, remove, "a\r\n", 1, std::nullopt},
      {"a\r\n", 1, remove, "a\r\n", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before.substr(0, 12));
    drives.Write("a.txt", c.before);
    file.GotoLine(c.line);
    c.edit();
    EXPECT_EQ(drives.Read("a.txt"), c.after);
    EXPECT_EQ(file.CurrentLine(), c.lineAfter);
    EXPECT_EQ(file.ReadLine(), c.next);
  }
}

TEST_F(TextFileTest, GotoLinePadsAShortFile) {
  drives.Write("a.txt", "a\r\nb\r\n");
  file.GotoLine(5);
  file.GotoLine(-1);
  EXPECT_EQ(drives.Read("a.txt"), "a\r\nb\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(file.CurrentLine(), 5);
  EXPECT_EQ(file.GetFilePosition(), file.GetFileSize());
  file.Close();
  EXPECT_EQ(file.CurrentLine(), 0);
}

TEST_F(TextFileTest, AnEditThatCannotBeMadeChangesNothing) {
  drives.Write("a.txt", "a\r\nb\r\n");
  {
    TTextFile reader("a.txt");
    reader.DeleteLine();
    reader.InsertLine("x");
    EXPECT_THAT(host.debugLines, testing::Contains("TFile: trying to write to read-only file."));
  }
  {
    // The file has 6 bytes and the replaced text would need 18, so the write fails under a limit
    // of 8. The old text and the reading position must both survive.
    const FileSizeLimit fullDisk(8);
    file.ReplaceLine("much too long");
  }
  EXPECT_EQ(drives.Read("a.txt"), "a\r\nb\r\n");
  EXPECT_EQ(file.ReadLine(), "a");
}

}  // namespace
