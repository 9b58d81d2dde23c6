/*
 * Checks the small text helpers: the tokenizer, the conversion of flags to and from names, the
 * makers of file names and the string comparison. They work on plain values, so no host fixture is
 * needed, and the tests probe the edges of their limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/base/exception.h"
#include "framework/base/file_maker.h"
#include "framework/base/flags.h"
#include "framework/base/text.h"
#include "framework/base/tokenizer.h"

namespace {

using Tokens = std::optional<std::vector<std::string_view>>;

TEST(TokenizerTest, Splits) {
  struct Case {
    std::string_view text;
    bool cut;
    Tokens tokens;
  };
  // Three tokens are allowed, and a fourth gives no result at all. A quote counts only at the
  // start of a token, so it's stays whole, while in 'a'b the b behind the closing quote is
  // dropped.
  const std::vector<Case> cases = {
      {"", true, Tokens(std::in_place)},
      {" |a | b||c ", true, {{"a", "b", "c"}}},
      {"one 'two three' four", true, {{"one", "two three", "four"}}},
      {"'a'b it's 'open end", true, {{"a", "it's", "open end"}}},
      {"a b c;d", true, {{"a", "b", "c"}}},
      {"a b c d", true, std::nullopt},
      {";a", true, Tokens(std::in_place)},
      // Quotes hold terminators as they hold delimiters.
      {"'a;b' c;d", true, {{"a;b", "c"}}},
      {"'open;end", true, {{"open;end"}}},
      // Uncut, a token runs on to the end of the text, past the terminator; a quoted one still
      // ends at its quote.
      {"a b;c d", false, {{"a b;c d", "b;c d"}}},
      {"a 'b;c' d;e", false, {{"a 'b;c' d;e", "b;c", "d;e"}}},
      {"a 'open;end", false, {{"a 'open;end", "open;end"}}},
      {"a b c d", false, std::nullopt},
  };
  for (const auto& [text, cut, tokens] : cases) {
    EXPECT_EQ(Tokenize(text, 3, " |", ';', '\'', cut), tokens) << text << (cut ? "" : " uncut");
  }
  EXPECT_EQ(Tokenize("a b", 3, " ", '\0', std::nullopt, false), Tokens({{"a b", "b"}}));
}

TEST(FlagsTest, NamesAndValuesConvert) {
  EXPECT_EQ(ZRFlags::GetFlag("k_Autoplay | k_Preload|k_autoshow k_DontHide"), 0x400006);
  // Bits 0 to 22 have names, as the loop below shows; bit 23 is left out.
  EXPECT_EQ(ZRFlags::GetFlagName(0x800006), "k_Preload|k_Autoplay");
  for (int bit = 0; bit < 23; ++bit) {
    EXPECT_EQ(ZRFlags::GetFlag(ZRFlags::GetFlagName(1 << bit)), 1 << bit);
  }
}

TEST(FlagsTest, TooManyNamesOrTooLongATextGiveNothing) {
  // Twenty names still convert back, and twenty-one give 0 rather than a part of the flags.
  EXPECT_EQ(ZRFlags::GetFlag(ZRFlags::GetFlagName(0xFFFFF)), 0xFFFFF);
  EXPECT_EQ(ZRFlags::GetFlag(ZRFlags::GetFlagName(0x1FFFFF)), 0);
  EXPECT_EQ(ZRFlags::GetFlag("k_Loop" + std::string(600, ' ')), 0);
}

TEST(FileMakerTest, MakesNamesThatFitAndRefusesOthers) {
  ZRFileMaker maker(std::string(70, 'x'));
  // 79 characters are the most that fit: 70 and 9 pass, 70 and 10 are refused.
  EXPECT_EQ(maker.Make("123456789"), std::string(70, 'x') + "123456789");
  EXPECT_THROW(maker.Make("1234567890"), ZRAssertException);
  EXPECT_THROW(maker.Make(0, 1), ZRAssertException);

  ZRFileMakerEx numbered("error%2.2d.dib");
  EXPECT_EQ(numbered.Make(0, 7), "error07.dib");
  // A numbered maker takes no name and returns the text it made last.
  EXPECT_EQ(numbered.Make("ignored"), "error07.dib");
  EXPECT_THROW(ZRFileMakerEx("%80d").Make(0, 7), ZRAssertException);
}

TEST(StringCompareTest, IsExactAndRefusesNull) {
  EXPECT_FALSE(StringCompare("Quit", "quit"));
  EXPECT_FALSE(StringCompare("ab", "abc"));
  EXPECT_THROW(StringCompare("ab", static_cast<const char*>(nullptr)), ZRAssertException);
}

}  // namespace
