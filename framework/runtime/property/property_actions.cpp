// The verbs by which scripts work on a property tree.
#include <algorithm>
#include <array>
#include <functional>
#include <source_location>
#include <type_traits>

#include "framework/runtime/property/property_tree.h"

namespace {

// How each kind of number is read, stored and computed with. Longs are worked out in 64 bits, where
// nothing overflows, and wrap around when they are stored.
struct Long {
  static int64_t Get(TPropertyTree& tree, std::string_view path) {
    return tree.GetLongProperty(path);
  }
  static void Set(TPropertyTree& tree, std::string_view path, int64_t value) {
    tree.SetLongProperty(path, static_cast<int32_t>(value));
  }
};

struct Float {
  static float Get(TPropertyTree& tree, std::string_view path) {
    return tree.GetFloatProperty(path);
  }
  static void Set(TPropertyTree& tree, std::string_view path, float value) {
    tree.SetFloatProperty(path, value);
  }
};

template <auto Set, auto GetParam>
bool Assign(TPropertyTree& tree, std::string_view path, const TActionParam* param) {
  const auto value = GetParam(param, std::source_location::current());
  if (value) (tree.*Set)(path, *value);
  return value.has_value();
}

bool AssignPointer(TPropertyTree& tree, std::string_view path, const TActionParam* param) {
  if (param != nullptr) tree.SetPointerProperty(path, GetPointerParam(param));
  return param != nullptr;
}

template <typename Number, int By>
bool Step(TPropertyTree& tree, std::string_view path, const TActionParam* /*param*/) {
  Number::Set(tree, path, Number::Get(tree, path) + By);
  return true;
}

template <typename Number, typename Operation>
bool Combine(TPropertyTree& tree, std::string_view path, const TActionParam* param) {
  const auto operandPath = GetTextParam(param);
  if (!operandPath) return false;
  const auto operand = Number::Get(tree, *operandPath);
  const bool byZero = std::is_same_v<Operation, std::divides<>> && operand == 0;
  Number::Set(tree, path, byZero ? 0 : Operation()(Number::Get(tree, path), operand));
  return true;
}

bool Remove(TPropertyTree& tree, std::string_view path, const TActionParam* /*param*/) {
  tree.RemoveProperty(path);
  return true;
}

struct Verb {
  std::string_view text;
  bool (*perform)(TPropertyTree& tree, std::string_view path, const TActionParam* param);
};

constexpr auto kVerbs = std::to_array<Verb>({
    {"set long property", Assign<&TPropertyTree::SetLongProperty, GetLongParam>},
    {"set string property", Assign<&TPropertyTree::SetStringProperty, GetTextParam>},
    {"set float property", Assign<&TPropertyTree::SetFloatProperty, GetFloatParam>},
    {"set pointer property", AssignPointer},
    {"increment long property", Step<Long, 1>},
    {"decrement long property", Step<Long, -1>},
    {"increment float property", Step<Float, 1>},
    {"decrement float property", Step<Float, -1>},
    {"add long property", Combine<Long, std::plus<>>},
    {"add float property", Combine<Float, std::plus<>>},
    {"subtract long property", Combine<Long, std::minus<>>},
    {"subtract float property", Combine<Float, std::minus<>>},
    {"multiply long property", Combine<Long, std::multiplies<>>},
    {"multiply float property", Combine<Float, std::multiplies<>>},
    {"divide long property", Combine<Long, std::divides<>>},
    {"divide float property", Combine<Float, std::divides<>>},
    {"remove property", Remove},
});

}  // namespace

bool TPropertyTree::DoAction(const TSharedName& action, const TActionParam* param) {
  const std::string_view text = action.GetText();
  const size_t blank = text.rfind(' ');
  const auto* verb = std::ranges::find(kVerbs, text.substr(0, blank), &Verb::text);
  if (blank == std::string_view::npos || verb == kVerbs.end()) {
    return TScriptable::DoAction(action, param);
  }
  return verb->perform(*this, text.substr(blank + 1), param);
}
