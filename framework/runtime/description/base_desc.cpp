/*
 * Keeps creation parameters by position and named ones in a map. Text is split into tokens, each
 * token becomes one entry, and a token that gives no parameter still holds its position. Lookups
 * turn an empty entry into null, and the typed getters turn that null into a failed assertion.
 */
#include "framework/runtime/description/base_desc.h"

#include <algorithm>

#include "framework/base/exception.h"
#include "framework/base/tokenizer.h"

namespace {

constexpr size_t kMostTokens = 100;
constexpr std::string_view kSeparators = " \t\n,";

// The pointer leads into the description's own storage, so adding a creation parameter may leave
// an earlier one dangling when the vector grows.
const Param* OrNull(const std::optional<Param>& entry) { return entry ? &*entry : nullptr; }

const Param& Required(const Param* param) {
  if (param == nullptr) FailAssertion();
  return *param;
}

}  // namespace

void TBaseDesc::AddParams(std::string_view text) {
  // For "2000, k_Autoplay" the tokens are 2000 and k_Autoplay, which become a long and a text.
  if (const auto tokens = Tokenize(text, kMostTokens, kSeparators)) AddTokenizedParams(*tokens);
}

void TBaseDesc::AddTokenizedParams(std::span<const std::string_view> tokens) {
  for (const std::string_view token : tokens) AddParam(Param::CreateParam(token));
}

void TBaseDesc::GetParamList(std::span<const Param*> out) const {
  Assert(out.size() >= mCreateParams.size());
  std::ranges::transform(mCreateParams, out.begin(), OrNull);
}

const Param* TBaseDesc::GetParam(size_t index) const {
  return index < mCreateParams.size() ? OrNull(mCreateParams[index]) : nullptr;
}

bool TBaseDesc::HasParams(std::initializer_list<Param::ParamType> types) const {
  // Ranges of different length are unequal, so a surplus or lacking parameter gives false as well.
  return std::ranges::equal(mCreateParams, types,
                            [](const std::optional<Param>& entry, Param::ParamType type) {
                              return entry && entry->IsType(type);
                            });
}

int32_t TBaseDesc::GetLong(size_t index) const { return Required(GetParam(index)).GetLong(); }

const std::string& TBaseDesc::GetString(size_t index) const {
  return Required(GetParam(index)).GetString();
}

void TBaseDesc::SetNamedParam(std::string_view name, std::optional<Param> param) {
  mPostInfo[ObjectName(name)] = std::move(param);
}

const Param* TBaseDesc::GetNamedParam(std::string_view name) const {
  const auto found = mPostInfo.find(ObjectName(name));
  // A name stored with an empty parameter and a name never stored both give null.
  return found != mPostInfo.end() ? OrNull(found->second) : nullptr;
}

std::string TBaseDesc::OutputToString() const {
  std::string text;
  for (const std::optional<Param>& entry : mCreateParams) {
    // An empty entry leaves just its blank, so two blanks in a row mark its place.
    if (entry) text += entry->OutputToString();
    text += ' ';
  }
  return text;
}
