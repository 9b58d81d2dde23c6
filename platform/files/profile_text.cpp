/*
 * Finds and sets entries by scanning the raw text from the top, without building a parsed copy.
 * FindPlace does the scan for reading and writing alike and answers views and offsets into the
 * caller's text, so that text must outlive them. Edit splices the new value or line in at that
 * place, and WithProfileValue accepts the outcome only after reading the entry back from it.
 */
#include "platform/files/profile_text.h"

#include <algorithm>
#include <cstddef>

#include "platform/text.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kNowhere = std::string_view::npos;

std::string_view Trim(std::string_view text) {
  // Text of blanks only ends up empty but still points into the original, which Edit needs to work
  // out the offset of an entry such as "key=" with nothing after it.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view Unquote(std::string_view value) {
  const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                      (value.front() == '"' || value.front() == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

/// CR LF, CR or LF; empty when the text has only one line, and that one unfinished.
std::string_view FirstLineEnd(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_of(kCrLf), text.size()));
  return text.substr(0, text.starts_with(kCrLf) ? kCrLf.size() : 1);
}

/// Where an entry is, or where it would go.
struct Place {
  std::optional<std::string_view> value;  ///< Trimmed, and a view into the text.
  std::optional<size_t> sectionEnd;       ///< Past the section's header and its key lines.
};

Place FindPlace(std::string_view text, std::string_view section, std::string_view key) {
  Place place;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t length = std::min(rest.find_first_of(kCrLf), rest.size());
    const std::string_view line = Trim(rest.substr(0, length));
    rest.remove_prefix(length + FirstLineEnd(rest).size());
    const size_t lineEnd = text.size() - rest.size();

    if (line.starts_with('[')) {
      if (place.sectionEnd) break;
      // With no closing bracket the count is huge, and the name runs to the end of the line.
      const std::string_view name = line.substr(1, line.find(']') - 1);
      if (EqualIgnoringCase(Trim(name), Trim(section))) place.sectionEnd = lineEnd;
      continue;
    }
    const size_t equals = line.find('=');
    if (!place.sectionEnd || equals == kNowhere || line.starts_with(';')) continue;
    // Moves on only at key lines, so a new key goes right after the last one and before any blank
    // lines or comments that close the section.
    place.sectionEnd = lineEnd;
    if (EqualIgnoringCase(Trim(line.substr(0, equals)), Trim(key))) {
      place.value = Trim(line.substr(equals + 1));
      break;
    }
  }
  return place;
}

std::string Edit(std::string_view text, std::string_view section, std::string_view key,
                 std::string_view value) {
  const Place place = FindPlace(text, section, key);
  if (place.value) {
    // The view is not yet unquoted, so old quotes go with the old value, while blanks around it
    // stay.
    const auto offset = static_cast<size_t>(place.value->data() - text.data());
    return std::string(text).replace(offset, place.value->size(), value);
  }

  const std::string_view lineEnd = FirstLineEnd(text).empty() ? kCrLf : FirstLineEnd(text);
  std::string edited(text.substr(0, place.sectionEnd.value_or(text.size())));
  const std::string_view tail = text.substr(edited.size());
  // An unfinished last line must be ended first, or "x=1" and a new "y=2" would run together as
  // "x=1y=2".
  if (!edited.empty() && kCrLf.find(edited.back()) == kNowhere) edited += lineEnd;
  if (!place.sectionEnd) edited.append("[").append(section).append("]").append(lineEnd);
  return edited.append(key).append("=").append(value).append(lineEnd).append(tail);
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  const Place place = FindPlace(text, section, key);
  if (!place.value) return std::nullopt;
  return Unquote(*place.value);
}

std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key, std::string_view value) {
  // This one test also keeps line ends, brackets and the like from adding entries of their own.
  std::string edited = Edit(text, section, key, value);
  // A value with blanks at its ends or its own pair of quotes fails here too, since reading strips
  // them.
  if (FindProfileValue(edited, section, key) != value) return std::nullopt;
  return edited;
}

}  // namespace platform
