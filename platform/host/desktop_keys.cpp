#include "platform/host/desktop_keys.h"

#include <array>
#include <span>

#include <SDL.h>

#include "platform/windowing/input.h"

namespace platform {
namespace {

/// `count` keys in a row on both sides.
struct KeyRun {
  int32_t first;
  int32_t virtualKey;
  int32_t count = 1;
};

/// The top row is the digits, even where they need Shift.
constexpr auto kDigitRow = std::to_array<KeyRun>({{SDL_SCANCODE_1, '1', 9}, {SDL_SCANCODE_0, '0'}});

constexpr auto kByMeaning = std::to_array<KeyRun>({
    {SDLK_a, 'A', 26},
    {SDLK_0, '0', 10},
    {SDLK_F1, VK_F1, 12},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD0 + 1, 9},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_LSHIFT},
    {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL},
    {SDLK_RCTRL, VK_RCONTROL},
    {SDLK_LALT, VK_LMENU},
    {SDLK_RALT, VK_RMENU},
    // The punctuation that some layouts have in a letter's place, and that must not pass for it.
    // The semicolon is not among it: a Greek keyboard has no other key for Q.
    {SDLK_COMMA, 0xBC},
    {SDLK_PERIOD, 0xBE},
    {SDLK_QUOTE, 0xDE},
});

/// For the other punctuation and the letters of other alphabets, which go by their place on the
/// keyboard.
constexpr auto kByPlace = std::to_array<KeyRun>({
    {SDL_SCANCODE_A, 'A', 26},
    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
});

int32_t LookUp(std::span<const KeyRun> runs, int32_t code) {
  for (const KeyRun& run : runs) {
    if (code >= run.first && code < run.first + run.count) return run.virtualKey + code - run.first;
  }
  return 0;
}

}  // namespace

int32_t VirtualKeyOf(int32_t keycode, int32_t scancode) {
  if (const int32_t digit = LookUp(kDigitRow, scancode)) return digit;
  const int32_t key = LookUp(kByMeaning, keycode);
  return key != 0 ? key : LookUp(kByPlace, scancode);
}

int32_t VirtualKeyOfButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return VK_LBUTTON;
    case SDL_BUTTON_MIDDLE:
      return VK_MBUTTON;
    case SDL_BUTTON_RIGHT:
      return VK_RBUTTON;
    default:
      return 0;
  }
}

uint8_t Latin1Of(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return lead;
  if (text.size() < 2 || (lead != 0xC2 && lead != 0xC3)) return 0;
  return static_cast<uint8_t>(lead << 6 | (text[1] & 0x3F));
}

}  // namespace platform
