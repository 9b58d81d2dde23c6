#include "platform/host/desktop_host.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/host/desktop_keys.h"

namespace platform {
namespace {

TEST(DesktopHostDeathTest, WithoutADisplayItSaysSo) {
  const auto open = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::_Exit(OpenDesktopHost() ? 0 : 1);
  };
  EXPECT_EXIT(open(), testing::ExitedWithCode(1), "no display");
}

TEST(DesktopKeysTest, TypedTextBecomesLatin1) {
  EXPECT_EQ(Latin1Of("a"), 'a');
  EXPECT_EQ(Latin1Of("é"), 0xE9);
  EXPECT_EQ(Latin1Of("£"), 0xA3);
  EXPECT_EQ(Latin1Of("ж"), 0);
  EXPECT_EQ(Latin1Of("\xC3"), 0);
}

}  // namespace
}  // namespace platform
