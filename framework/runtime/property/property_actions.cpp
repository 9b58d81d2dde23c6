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
  // The wider type keeps 2147483647 + 1 and -2147483648 / -1 exact: both make 2147483648, which
  // Set stores as -2147483648.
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

/// Where the verb's row in the table stands: a parameter of the wrong kind fails the assertion
/// there, which so names the action.
using Where = std::source_location;

// Pairs a setter of the tree with the reader for its kind of parameter. Without a value the tree
// stays as it was and the action answers false; a value of 0 is still a value.
template <auto Set, auto GetParam>
bool Assign(TPropertyTree& tree, std::string_view path, const TActionParam* param, Where where) {
  const auto value = GetParam(param, where);
  if (value) (tree.*Set)(path, *value);
  return value.has_value();
}

/// An object is a pointer value too.
bool AssignPointer(TPropertyTree& tree, std::string_view path, const TActionParam* param,
                   Where where) {
  if (param == nullptr) return false;
  const bool object = param->GetKind() == TActionParam::Kind::kObject;
  // The property keeps a bare address, so whoever reads an object back must first cast it to the
  // type that GetObjectParam returns.
  tree.SetPointerProperty(path, object ? static_cast<void*>(GetObjectParam(param, where))
                                       : GetPointerParam(param, where));
  return true;
}

// The property must exist already: Get fails an assertion when it is missing or has another type.
template <typename Number, int By>
bool Step(TPropertyTree& tree, std::string_view path, const TActionParam* /*param*/,
          Where /*where*/) {
  Number::Set(tree, path, Number::Get(tree, path) + By);
  return true;
}

template <typename Number, typename Operation>
bool Combine(TPropertyTree& tree, std::string_view path, const TActionParam* param, Where where) {
  // The parameter is a path, not a number. With 7 at game:level and 2 at game:step, "divide long
  // property game:level" with the parameter "game:step" leaves 3.
  const auto operandPath = GetTextParam(param, where);
  if (!operandPath) return false;
  const auto operand = Number::Get(tree, *operandPath);
  // Dividing an integer by 0 is undefined, and a float would become an infinity or a NaN. With an
  // operand of 0 the target is not read, so it becomes 0 even if it did not exist.
  const bool byZero = std::is_same_v<Operation, std::divides<>> && operand == 0;
  Number::Set(tree, path, byZero ? 0 : Operation()(Number::Get(tree, path), operand));
  return true;
}

// A path that leads nowhere is no failure; the answer is still true.
bool Remove(TPropertyTree& tree, std::string_view path, const TActionParam* /*param*/,
            Where /*where*/) {
  tree.RemoveProperty(path);
  return true;
}

struct Verb {
  using Perform = bool (*)(TPropertyTree& tree, std::string_view path, const TActionParam* param,
                           Where where);

  std::string_view text;
  Perform perform;
  Where where;
};

// A default argument is evaluated at the call, so current() gives the line of the table row. A
// wrapper around Row would lose that.
consteval Verb Row(std::string_view text, Verb::Perform perform,
                   Where where = std::source_location::current()) {
  return {text, perform, where};
}

// The texts are compared whole and the first match wins, so no two rows may share a text.
constexpr auto kVerbs = std::to_array<Verb>({
    Row("set long property", Assign<&TPropertyTree::SetLongProperty, GetLongParam>),
    Row("set string property", Assign<&TPropertyTree::SetStringProperty, GetTextParam>),
    Row("set float property", Assign<&TPropertyTree::SetFloatProperty, GetFloatParam>),
    Row("set pointer property", AssignPointer),
    Row("increment long property", Step<Long, 1>),
    Row("decrement long property", Step<Long, -1>),
    Row("increment float property", Step<Float, 1>),
    Row("decrement float property", Step<Float, -1>),
    Row("add long property", Combine<Long, std::plus<>>),
    Row("add float property", Combine<Float, std::plus<>>),
    Row("subtract long property", Combine<Long, std::minus<>>),
    Row("subtract float property", Combine<Float, std::minus<>>),
    Row("multiply long property", Combine<Long, std::multiplies<>>),
    Row("multiply float property", Combine<Float, std::multiplies<>>),
    Row("divide long property", Combine<Long, std::divides<>>),
    Row("divide float property", Combine<Float, std::divides<>>),
    Row("remove property", Remove),
});

}  // namespace

bool TPropertyTree::DoAction(const TSharedName& action, const TActionParam* param) {
  const std::string_view text = action.GetText();
  const size_t blank = text.rfind(' ');
  // The last blank divides verb and path, so a path cannot contain one. In "increment long
  // property game:level" it is at 23, with the verb before it and "game:level" after it.
  const auto* verb = std::ranges::find(kVerbs, text.substr(0, blank), &Verb::text);
  if (blank == std::string_view::npos || verb == kVerbs.end()) {
    return TScriptable::DoAction(action, param);
  }
  return verb->perform(*this, text.substr(blank + 1), param, verb->where);
}
