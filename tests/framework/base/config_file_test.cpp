/*
 * Writes small texts to config.ini and checks what TConfigFile finds, lists and leaves behind.
 * Lookups, listings and edits all work on a current section, which GotoSection or AddSection
 * chooses, so the order of calls in a test matters. Exact texts are compared, line ends included.
 */
#include "framework/base/config_file.h"

#include "tests/support/host_fixture.h"

namespace {

using KeyValue = TConfigFile::KeyValue;

class ConfigFileTest : public HostTest {
 protected:
  std::string Text() const { return drives.Read("config.ini"); }

  TConfigFile config{"config.ini", kF_None, kF_Write};
};

TEST_F(ConfigFileTest, KeysMatchByTheirBeginningAndNothingIsTrimmed) {
  drives.Write(
      "config.ini",
      "early=1\n[blank] \n[snd]\nMovie\nMovies=true\nMovie=no\nPath = a=b \n[next]\nfar=1");
  EXPECT_EQ(config.GetKeyValue("early"), "1");
  // No section is chosen yet, so just the lines above the first header are searched.
  EXPECT_EQ(config.GetKeyValue("Movies"), std::nullopt);

  ASSERT_TRUE(config.GotoSection("SND"));
  // The blank after the bracket spoils this header. The failed search leaves [snd] current, as the
  // next lines show.
  EXPECT_FALSE(config.GotoSection("blank"));
  // "Movie" has no equals sign and is passed over; "Movies=true" begins with the key and comes
  // before "Movie=no".
  EXPECT_EQ(config.GetKeyValue("movie"), "true");
  EXPECT_EQ(config.GetKeyValue("Path"), " a=b ");
  EXPECT_EQ(config.GetKeyValue("early"), std::nullopt);
  EXPECT_EQ(config.GetKeyValue("far"), std::nullopt);
}

TEST_F(ConfigFileTest, AMissingFileReadsAsEmpty) {
  TConfigFile missing("missing.ini");
  EXPECT_FALSE(missing.GotoSection("SND"));
  EXPECT_FALSE(missing.GetKeyValue("key") || missing.ListSections() || missing.ListKeyValues());
}

TEST_F(ConfigFileTest, ListsSectionsAndKeysSideBySide) {
  const std::string text = "top\n[A]\nx=1\nremark\ny==\n[B]\nz=3\n";
  drives.Write("config.ini", text);
  EXPECT_EQ(config.ListSections(), "A");
  config.GotoSection("A");
  EXPECT_EQ(config.ListKeyValues(), (KeyValue{"x", "1"}));
  EXPECT_EQ(config.ListSections(), "B");
  EXPECT_EQ(config.ListKeyValues(), (KeyValue{"y", "="}));
  EXPECT_EQ(config.ListKeyValues(), std::nullopt);
  // A finished listing stays finished until it is reset.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(config.ListSections(), std::nullopt);

  config.ResetListSections();
  config.ResetListKeyValues();
  EXPECT_EQ(config.ListSections(), "A");
  EXPECT_EQ(config.ListKeyValues(), (KeyValue{"x", "1"}));
  EXPECT_EQ(Text(), text);
}

TEST_F(ConfigFileTest, EditsKeysOfTheCurrentSection) {
  drives.Write("config.ini", "[A]\nx=1\ny=2\n[B]");
  config.AddKeyValue("lost", "no section yet");
  config.GotoSection("B");
  config.ModifyKeyValue("x", "added");
  config.DeleteKey("y");
  // Both edits stay within [B]: x is added there although [A] has one, and y of [A] survives. The
  // header, which had no line end, gets one first.
  EXPECT_EQ(Text(), "[A]\nx=1\ny=2\n[B]\r\nx=added\r\n");

  config.GotoSection("A");
  config.ModifyKeyValue("Y", "changed");
  config.DeleteKey("x");
  EXPECT_EQ(Text(), "[A]\nY=changed\r\n[B]\r\nx=added\r\n");
}

TEST_F(ConfigFileTest, AddsSectionsAtTheTopAndDeletesThemWhole) {
  drives.Write("config.ini", "[A]\nx=1\nremark\n[B]\ny=2\n[C]\nz=3");
  // With no section chosen this does nothing.
  config.DeleteSection();
  config.AddSection("New");
  config.AddKeyValue("k", "v");
  for (const char* name : {"A", "C"}) {
    config.GotoSection(name);
    config.DeleteSection();
  }
  EXPECT_EQ(Text(), "[New]\r\nk=v\r\n[B]\ny=2\n");
}

}  // namespace
