#include "framework/base/tokenizer.h"

#include <algorithm>

std::optional<std::vector<std::string_view>> Tokenize(std::string_view text, size_t max,
                                                      std::string_view delimiters, char terminator,
                                                      std::optional<char> quote, bool cut) {
  const auto isDelimiter = [&](char c) { return ElementInTokenChars(c, delimiters, terminator); };
  // Where a cut token ends: at a delimiter, at the terminator, or with the text.
  const auto cutEnd = [&](size_t from) {
    while (from < text.size() && text[from] != terminator && !isDelimiter(text[from])) ++from;
    return from;
  };

  std::vector<std::string_view> tokens;
  bool inToken = false;
  for (size_t at = 0; at < text.size() && text[at] != terminator; ++at) {
    if (isDelimiter(text[at])) {
      inToken = false;
    } else if (!inToken) {
      if (tokens.size() == max) return std::nullopt;
      inToken = true;
      if (text[at] == quote) {
        // The quotes hold whatever lies between them, terminators too. Without the closing one
        // the token and the scan run to the end of the text.
        const size_t close = std::min(text.find(*quote, at + 1), text.size());
        tokens.push_back(text.substr(at + 1, close - at - 1));
        at = close;
      } else {
        tokens.push_back(text.substr(at, (cut ? cutEnd(at) : text.size()) - at));
      }
    }
  }
  return tokens;
}

bool ElementInTokenChars(char c, std::string_view set, char terminator) {
  return set.substr(0, set.find(terminator)).find(c) != std::string_view::npos;
}
