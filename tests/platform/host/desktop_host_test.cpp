/*
 * Checks how opening the desktop host fails without a display, and how keys and typed text are
 * translated.
 */
#include "platform/host/desktop_host.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/host/desktop_keys.h"

namespace platform {
namespace {

TEST(DesktopHostDeathTest, WithoutADisplayItSaysSo) {
  const auto open = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // EXPECT_EXIT runs this in a child process, so neither the changed environment nor the exit
    // reaches the other tests.
    std::_Exit(OpenDesktopHost() ? 0 : 1);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(1), "no display");
}

TEST(DesktopKeysTest, LettersFollowTheLayoutAndPunctuationDoesNotPassForThem) {
  // Places on the keyboard, named by what an American one has there.
  constexpr int32_t kA = 4, kM = 16, kQ = 20, kFour = 33;
  // The meaning is the character that the layout gives the key: French has q at the American A,
  // and the result follows the q.
  const struct {
    const char* layout;
    int32_t meaning;
    int32_t place;
    int32_t expected;
  } cases[] = {
      {"American", 'q', kQ, 'Q'},   {"French", 'q', kA, 'Q'},   {"French", ',', kM, 0xBC},
      {"French", '\'', kFour, '4'}, {"Dvorak", '\'', kQ, 0xDE}, {"Greek", ';', kQ, 'Q'},
      {"Russian", U'й', kQ, 'Q'},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(VirtualKeyOf(each.meaning, each.place), each.expected) << each.layout;
  }
}

TEST(DesktopKeysTest, TypedTextBecomesLatin1) {
  EXPECT_EQ(Latin1Of("a"), 'a');
  EXPECT_EQ(Latin1Of("é"), 0xE9);
  EXPECT_EQ(Latin1Of("£"), 0xA3);
  EXPECT_EQ(Latin1Of("ж"), 0);
  // A lone first byte of a two-byte UTF-8 character gives 0, as does a character beyond Latin-1.
  EXPECT_EQ(Latin1Of("\xC3"), 0);
}

}  // namespace
}  // namespace platform
