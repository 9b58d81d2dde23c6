/*
 * Turns a token into a long or a text by its first character, and reads a parameter back only as
 * the type it holds.
 */
#include "framework/runtime/description/param.h"

#include "framework/base/exception.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// A number too large for a long wraps, so that all 32 bits of a flags word can be given.
int32_t LeadingNumber(std::string_view token) {
  // Unsigned arithmetic makes the overflow well defined: 4294967295 fills all 32 bits and comes
  // back as -1.
  uint32_t number = 0;
  for (const char c : token) {
    // Whatever follows the digits is ignored, so "12ab" gives 12.
    if (!IsDigit(c)) break;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(number);
}

}  // namespace

std::optional<Param> Param::CreateParam(std::string_view token) {
  // Must come first, because front() on an empty view is undefined.
  if (token.empty()) return std::nullopt;
  if (IsLetter(token.front())) return Param(token);
  if (IsDigit(token.front())) return Param(LeadingNumber(token));
  return std::nullopt;
}

int32_t Param::GetLong() const {
  Assert(IsType(kParam_long));
  return std::get<kParam_long>(mParam);
}

const std::string& Param::GetString() const {
  Assert(IsType(kParam_string));
  return std::get<kParam_string>(mParam);
}

void* Param::GetPointer() const {
  Assert(IsType(kParam_ptr));
  return std::get<kParam_ptr>(mParam);
}

std::string Param::OutputToString() const {
  // GetLong and GetString assert their type, so each is called only after its test; a pointer's
  // address is not written.
  if (IsType(kParam_long)) return std::to_string(GetLong());
  return IsType(kParam_string) ? GetString() : "Pointer";
}
