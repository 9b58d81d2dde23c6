/*
 * Maps letters to pixels and back through two tables that share their order; an unlisted colour
 * gives index 6, '?', for which PixelOf throws.
 */
#include "tests/support/sketch.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view kLetters = "RGBYW.?";
constexpr std::array<uint32_t, 6> kPixels{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF, 0};

}  // namespace

uint32_t PixelOf(char letter) { return kPixels.at(kLetters.find(letter)); }

char LetterOf(uint32_t pixel) {
  return kLetters[std::ranges::find(kPixels, pixel) - kPixels.begin()];
}
