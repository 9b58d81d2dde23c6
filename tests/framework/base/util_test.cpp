/*
 * Checks the time, keyboard, cursor and random helpers against a simulated host whose clock and
 * keys the tests set themselves.
 */
#include "framework/base/util.h"

#include <set>

#include "platform/windowing/input.h"
#include "tests/support/host_fixture.h"

namespace {

using UtilTest = HostTest;

TEST_F(UtilTest, SleepsAcrossTheClocksWrap) {
  // The clock starts 100 ticks before it wraps to 0, so 250 later it reads 150.
  host.SetTime(UINT32_MAX - 99);
  TUtil::Sleep(250);
  EXPECT_EQ(TUtil::GetTime(), 150);
}

TEST_F(UtilTest, ModifiersHoldWhatIsDownOrWasPressedSinceTheLastQuery) {
  // A right-hand key sets the bit of its left-hand twin and one of its own, as in 0x00C00000
  // against 0x00400000.
  const std::pair<ZRKey, int32_t> cases[] = {
      {platform::VK_LMENU, 0x00400000},    {platform::VK_RMENU, 0x00C00000},
      {platform::VK_LCONTROL, 0x00100000}, {platform::VK_RCONTROL, 0x00300000},
      {platform::VK_LSHIFT, 0x01000000},   {platform::VK_RSHIFT, 0x03000000},
      {platform::VK_LBUTTON, 0x04000000},  {platform::VK_MBUTTON, 0x08000000},
      {platform::VK_RBUTTON, 0x10000000},
  };
  for (const auto& [key, bits] : cases) {
    SCOPED_TRACE(key);
    host.PressKey(key);
    EXPECT_LT(TUtil::GetKeyState(key), 0);
    EXPECT_EQ(TUtil::GetKeyModifiers(), bits);
    host.ReleaseKey(key);
    EXPECT_EQ(TUtil::GetKeyModifiers(), 0);
    // The key is up again before the query, so its bits are reported once and then cleared.
    host.TypeKey(key);
    EXPECT_EQ(TUtil::GetKeyModifiers(), bits);
    EXPECT_EQ(TUtil::GetKeyModifiers(), 0);
  }
  EXPECT_EQ(TUtil::GetKeyState(-1), 0);
  EXPECT_EQ(TUtil::GetKeyState(256), 0);
}

TEST_F(UtilTest, TheCursorCountEndsAtMinusOneOrZeroFromAnywhere) {
  for (const bool raise : {true, false}) {
    for (int turn = 0; turn < 3; ++turn) platform::ShowCursor(raise);
    TUtil::HideCursor();
    TUtil::HideCursor();
    EXPECT_FALSE(host.IsCursorVisible());
    // ShowCursor returns the new count, so 0 proves that it was -1, however far it had been moved
    // and although HideCursor ran twice.
    EXPECT_EQ(platform::ShowCursor(true), 0);

    for (int turn = 0; turn < 3; ++turn) platform::ShowCursor(raise);
    TUtil::ShowCursor();
    EXPECT_TRUE(host.IsCursorVisible());
    EXPECT_EQ(platform::ShowCursor(false), -1);
  }
}

TEST_F(UtilTest, RandomCoversItsRangeAndNoMore) {
  std::set<int32_t> seen;
  for (int turn = 0; turn < 1000; ++turn) seen.insert(TUtil::Random(4));
  EXPECT_THAT(seen, testing::ElementsAre(0, 1, 2, 3));
}

}  // namespace
