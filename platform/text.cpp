/*
 * Folds A to Z byte by byte and leaves other bytes alone, so folding keeps the length.
 */
#include "platform/text.h"

#include <algorithm>

namespace platform {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  std::ranges::transform(folded, folded.begin(), Fold);
  return folded;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Fold, Fold);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // substr stops at the end of a shorter text, which then fails on length.
  return EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace platform
