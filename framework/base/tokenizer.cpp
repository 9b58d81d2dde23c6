#include "framework/base/tokenizer.h"

#include <algorithm>

namespace {

std::string_view Before(std::string_view text, char end) { return text.substr(0, text.find(end)); }

}  // namespace

std::optional<std::vector<std::string_view>> Tokenize(std::string_view text, size_t max,
                                                      std::string_view delimiters, char terminator,
                                                      std::optional<char> quote, bool cut) {
  text = Before(text, terminator);
  const auto isDelimiter = [&](char c) { return ElementInTokenChars(c, delimiters, terminator); };

  std::vector<std::string_view> tokens;
  const auto* start = std::ranges::find_if_not(text, isDelimiter);
  while (start != text.end()) {
    if (tokens.size() == max) return std::nullopt;
    const bool quoted = *start == quote;
    const auto* close = quoted ? std::find(start + 1, text.end(), *start) : start;
    const auto* end = std::find_if(close, text.end(), isDelimiter);
    if (quoted) {
      tokens.emplace_back(start + 1, close);
    } else {
      tokens.emplace_back(start, cut ? end : text.end());
    }
    start = std::find_if_not(end, text.end(), isDelimiter);
  }
  return tokens;
}

bool ElementInTokenChars(char c, std::string_view set, char terminator) {
  return Before(set, terminator).find(c) != std::string_view::npos;
}
