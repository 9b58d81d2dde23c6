#include "framework/base/util.h"

#include <array>
#include <random>

#include "platform/windowing/clock.h"
#include "platform/windowing/input.h"

namespace {

struct ModifierKey {
  ZRKey key;
  int32_t bits;
};

constexpr std::array<ModifierKey, 12> kModifierKeys{{
    {platform::VK_MENU, kModAlt},
    {platform::VK_LMENU, kModAlt},
    {platform::VK_RMENU, kModAlt | kModRightAlt},
    {platform::VK_CONTROL, kModCtrl},
    {platform::VK_LCONTROL, kModCtrl},
    {platform::VK_RCONTROL, kModCtrl | kModRightCtrl},
    {platform::VK_SHIFT, kModShift},
    {platform::VK_LSHIFT, kModShift},
    {platform::VK_RSHIFT, kModShift | kModRightShift},
    {platform::VK_LBUTTON, kModLeftButton},
    {platform::VK_MBUTTON, kModMiddleButton},
    {platform::VK_RBUTTON, kModRightButton},
}};

}  // namespace

uint32_t TUtil::GetTime() { return platform::timeGetTime(); }

void TUtil::Sleep(uint32_t ms) {
  const uint32_t start = GetTime();
  while (GetTime() - start < ms) platform::YieldToHost();
}

int32_t TUtil::GetKeyModifiers() {
  int32_t modifiers = 0;
  for (const auto& [key, bits] : kModifierKeys) {
    if (GetKeyState(key) != 0) modifiers |= bits;
  }
  return modifiers;
}

int32_t TUtil::GetKeyState(ZRKey key) { return platform::GetAsyncKeyState(key); }

void TUtil::HideCursor() {
  int32_t count = platform::ShowCursor(false);
  while (count >= 0) count = platform::ShowCursor(false);
  while (count < -1) count = platform::ShowCursor(true);
}

void TUtil::ShowCursor() {
  int32_t count = platform::ShowCursor(true);
  while (count < 0) count = platform::ShowCursor(true);
  while (count > 0) count = platform::ShowCursor(false);
}

int32_t TUtil::Random(uint32_t n) {
  constexpr int kBits = 15;
  static std::independent_bits_engine<std::mt19937, kBits, uint32_t> generator(GetTime() & 0xFFFF);
  return static_cast<int32_t>(uint64_t{n} * generator() >> kBits);
}
