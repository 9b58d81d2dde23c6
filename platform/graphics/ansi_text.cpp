/*
 * Turns each byte into its Unicode code and writes that as one, two or three bytes of UTF-8.
 */
#include "platform/graphics/ansi_text.h"

#include <cstdint>

namespace platform {
namespace {

/// The codes from 0x80 to 0x9F, the only ones that differ from Unicode's.
constexpr std::u16string_view kExtras = u"€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž  ‘’“”•–—˜™š›œ žŸ";
// The blanks hold the places of unassigned codes; losing one would shift all later codes.
static_assert(kExtras.size() == 32);

char16_t ToUnicode(uint8_t code) {
  if (code < ' ' || code == 0x7F) return ' ';
  return code >= 0x80 && code < 0xA0 ? kExtras[code - 0x80] : code;
}

}  // namespace

std::string AnsiToUtf8(std::string_view text) {
  std::string result;
  const auto append = [&result](int byte) { result += static_cast<char>(byte); };
  for (const char character : text) {
    const char16_t code = ToUnicode(static_cast<uint8_t>(character));
    if (code < 0x80) {
      append(code);
      continue;
    }
    if (code < 0x800) {
      append(0xC0 | code >> 6);
    } else {
      // Only codes from kExtras get here: 0x80 is U+20AC and becomes E2 82 AC.
      append(0xE0 | code >> 12);
      append(0x80 | (code >> 6 & 0x3F));
    }
    append(0x80 | (code & 0x3F));
  }
  return result;
}

}  // namespace platform
