/*
 * Checks the binary form of a property tree in both directions against a sample assembled by hand,
 * and the printed text beside it. FillAsSample builds through the setters the tree that kSample
 * spells out in bytes, so the tests for writing, printing and reading share one set of values.
 * Read puts bytes on the test drive and loads them into the fixture's one tree without clearing it
 * first.
 */
#include "framework/base/file.h"
#include "framework/runtime/property/property_tree.h"
#include "platform/byte_order.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Pads with zero bytes to 32. A text of 32 characters or more would be left without a closing
// zero.
std::string Field(std::string text) {
  text.resize(32, '\0');
  return text;
}

// The s suffix matters: built from a plain char pointer, the string would end at its first zero
// byte.
const std::string kRootOfOne = "\5\0\0\0\1\0\0\0"s + Field("");
// FB FF FF FF is -5, low byte first.
const std::string kLong = "\1\0\0\0\xFB\xFF\xFF\xFF"s + Field("score");

// One line a record: type, length and value, the name, the payload.
const std::string kSample = "\5\0\0\0\2\0\0\0"s + Field("") +                       //
                            "\5\0\0\0\1\0\0\0"s + Field("") +                       //
                            kLong +                                                 //
                            "\5\0\0\0\4\0\0\0"s + Field("game") +                   //
                            "\2\0\0\0\0\0\xC0\x3F"s + Field("speed") +              //
                            "\3\0\x20\0\0\0\0\0"s + Field("hero") + Field("Ann") +  //
                            "\4\0\0\0\0\0\0\0"s + Field("place") +                  //
                            "\6\0\3\0\0\0\0\0"s + Field("map") + "xyz";

class PropertyFileTest : public HostTest {
 protected:
  void FillAsSample() {
    tree.SetLongProperty("score", -5);
    tree.SetFloatProperty("game:speed", 1.5F);
    tree.SetStringProperty("game:hero", "Ann");
    tree.SetPointerProperty("game:place", reinterpret_cast<void*>(0x1234));
    tree.SetBlockProperty("game:map", platform::AsBytes("xyz"));
  }

  uint32_t Read(const std::string& bytes) {
    drives.Write("in.dat", bytes);
    TFile file("in.dat");
    return tree.ReadTree(file);
  }

  TPropertyTree tree;
};

TEST_F(PropertyFileTest, WritesTheExactBytes) {
  FillAsSample();
  TFile file("out.dat", kF_None, kF_Write);
  // Eight records of 40 bytes, 32 for the text and 3 for the block make 355. The pointer goes out
  // as 0, not as 0x1234.
  EXPECT_EQ(tree.WriteTree(file), kSample.size());
  EXPECT_EQ(drives.Read("out.dat"), kSample);

  TFile readOnly("out.dat");
  EXPECT_THROW(tree.WriteTree(readOnly), ZRAssertException);
}

TEST_F(PropertyFileTest, ReadsEverythingButPointers) {
  // Success answers the size of the root record, 8 + 32, and not the length of the file.
  EXPECT_EQ(Read(kSample), 40U);
  EXPECT_EQ(tree.GetLongProperty("score"), -5);
  EXPECT_EQ(tree.GetFloatProperty("game:speed"), 1.5F);
  EXPECT_EQ(tree.GetStringProperty("game:hero"), "Ann");
  EXPECT_EQ(platform::AsText(tree.GetBlockProperty("game:map")), "xyz");
  EXPECT_EQ(tree.GetProperty("game:place"), nullptr);
  EXPECT_THAT(
      host.debugLines,
      ElementsAre("Setting Long property score -5", "Setting float property game:speed 1.500000",
                  "Setting string property game:hero Ann", "Setting block property game:map"));
}

TEST_F(PropertyFileTest, PrintsALineForEachValue) {
  FillAsSample();
  TFile file("out.txt", kF_None, kF_Write);
  tree.Print(file, "");
  EXPECT_EQ(drives.Read("out.txt"),
            "score: -5\n\0"
            "game:speed : 1.500000\n\0"
            "game:hero : Ann\n\0"
            "game:place : 0000:1234\n\0"
            "game:map : length is 3\n\0"s);
}

TEST_F(PropertyFileTest, ACutFileFailsAndMakesNothingUp) {
  // The longest cut, 354 bytes, lacks one byte of the block, so "map" is not set, while "hero",
  // complete before the cut, stays.
  for (size_t size = 0; size < kSample.size(); ++size) {
    EXPECT_EQ(Read(kSample.substr(0, size)), 0U) << size;
  }
  EXPECT_EQ(tree.GetProperty("game:map"), nullptr);
  EXPECT_EQ(tree.GetStringProperty("game:hero"), "Ann");
}

TEST_F(PropertyFileTest, InvalidFilesFail) {
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += kRootOfOne;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no list first", kLong + kLong},
      {"a count that cannot be", "\5\0\0\0\xFF\xFF\xFF\xFF"s + Field("") + kLong},
      {"a name without an end", kRootOfOne + "\1\0\0\0\0\0\0\0"s + std::string(32, 'n')},
      {"a text without an end", kRootOfOne + "\3\0\2\0\0\0\0\0"s + Field("t") + "ab"},
      {"a negative length", kRootOfOne + "\6\0\xFF\xFF\0\0\0\0"s + Field("b") + "ab"},
      {"endless nesting", deep + kLong},
  };
  for (const auto& [what, bytes] : cases) EXPECT_EQ(Read(bytes), 0U) << what;
  EXPECT_TRUE(tree.GetList().IsEmpty());

  // A long cannot hold children, so a name that leads through "level" makes the read fail; the
  // setter would throw for such a path.
  tree.SetLongProperty("game:level", 1);
  EXPECT_EQ(Read(kRootOfOne + "\1\0\0\0\0\0\0\0"s + Field("game:level:x")), 0U);
}

}  // namespace
