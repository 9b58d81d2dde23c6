// The parameter that goes with an action, and how the receiver of an action reads it.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/base/exception.h"

class TScriptable;

/// What a parameter takes as a long: any integer, truth value, character or enumerator.
template <typename Number>
concept ActionLong = std::integral<Number> || std::is_enum_v<Number>;

/// A text may come as characters of any of the three kinds.
template <typename Character>
inline constexpr bool kIsCharacter = std::is_same_v<std::remove_cv_t<Character>, char> ||
                                     std::is_same_v<std::remove_cv_t<Character>, signed char> ||
                                     std::is_same_v<std::remove_cv_t<Character>, unsigned char>;
template <typename Character>
concept TextCharacter = kIsCharacter<Character>;

/// What a parameter takes as an untyped pointer: one to anything but a character (a text) or a
/// scriptable object, each of which is a kind of its own.
template <typename Pointee>
concept PlainPointee = std::is_convertible_v<Pointee*, void*> && !TextCharacter<Pointee> &&
                       std::negation_v<std::is_convertible<Pointee*, TScriptable*>>;

/// Each action says which member it expects. The parameter also knows what it was made from, so
/// that nothing is read out of the bits of another kind.
class TActionParam {
 public:
  struct Point {
    int16_t x;
    int16_t y;
  };

  enum class Kind : uint8_t { kNone, kPointer, kText, kObject, kLong, kFloat, kPoint };

  TActionParam() = default;
  /// What the pointer points to must be known where the parameter is made: an object whose class
  /// is only declared would otherwise pass for a plain pointer.
  template <PlainPointee Pointee>
  explicit TActionParam(Pointee* pointer) : vpParam(pointer), mKind(Kind::kPointer) {
    static_assert(
        std::is_void_v<Pointee> || requires { sizeof(Pointee); },
        "a pointer to a class that is only declared cannot be told from an object");
  }
  template <TextCharacter Character>
  explicit TActionParam(const Character* text)
      : vpParam(const_cast<std::remove_cv_t<Character>*>(text)), mKind(Kind::kText) {}
  explicit TActionParam(TScriptable* object) : sParam(object), mKind(Kind::kObject) {}
  // The narrow members go on top of a null pointer, so that no byte is left undefined.
  /// A number wider than a long must fit in 32 bits, signed or not; an unsigned one keeps its bits.
  template <ActionLong Number>
  explicit TActionParam(Number number) : TActionParam(Kind::kLong) {
    lParam = ToLong(number);
  }
  /// A double is a float too.
  template <std::floating_point Number>
  explicit TActionParam(Number number) : TActionParam(Kind::kFloat) {
    fParam = static_cast<float>(number);
  }
  explicit TActionParam(Point point) : TActionParam(Kind::kPoint) { pParam = point; }

  Kind GetKind() const { return mKind; }

  union {
    void* vpParam = nullptr;
    TScriptable* sParam;
    int32_t lParam;
    float fParam;
    Point pParam;
  };

 private:
  explicit TActionParam(Kind kind) : mKind(kind) {}

  template <ActionLong Number>
  static int32_t ToLong(Number number) {
    if constexpr (std::is_enum_v<Number>) {
      return ToLong(static_cast<std::underlying_type_t<Number>>(number));
    } else {
      if constexpr (sizeof(Number) > sizeof(int32_t)) {
        Assert(std::in_range<int32_t>(number) || std::in_range<uint32_t>(number));
      }
      return static_cast<int32_t>(number);
    }
  }

  Kind mKind = Kind::kNone;
};

// Each of these answers nothing (or null) when the action came without its parameter, and fails the
// assertion, in the name of its caller, for a parameter of a kind that it does not read. A script
// entry made without a parameter passes an empty one, which gives the number 0 and a null pointer.

inline std::optional<int32_t> GetLongParam(
    const TActionParam* param, std::source_location where = std::source_location::current()) {
  if (param == nullptr) return std::nullopt;
  if (param->GetKind() == TActionParam::Kind::kNone) return 0;
  Assert(param->GetKind() == TActionParam::Kind::kLong, where);
  return param->lParam;
}

/// A long is a float as well, as near as a float comes to it: exactly up to 2^24. A float is never
/// a long, since it would lose its fraction.
inline std::optional<float> GetFloatParam(
    const TActionParam* param, std::source_location where = std::source_location::current()) {
  if (param == nullptr) return std::nullopt;
  if (param->GetKind() == TActionParam::Kind::kNone) return 0.0F;
  if (param->GetKind() == TActionParam::Kind::kLong) return static_cast<float>(param->lParam);
  Assert(param->GetKind() == TActionParam::Kind::kFloat, where);
  return param->fParam;
}

inline TScriptable* GetObjectParam(const TActionParam* param,
                                   std::source_location where = std::source_location::current()) {
  if (param == nullptr || param->GetKind() == TActionParam::Kind::kNone) return nullptr;
  Assert(param->GetKind() == TActionParam::Kind::kObject, where);
  return param->sParam;
}

/// Nothing reads through an untyped pointer, so a text will do for one too.
template <typename T = void>
T* GetPointerParam(const TActionParam* param,
                   std::source_location where = std::source_location::current()) {
  if (param == nullptr || param->GetKind() == TActionParam::Kind::kNone) return nullptr;
  Assert(param->GetKind() == TActionParam::Kind::kPointer ||
             (std::is_void_v<T> && param->GetKind() == TActionParam::Kind::kText),
         where);
  return static_cast<T*>(param->vpParam);
}

inline std::optional<std::string_view> GetTextParam(
    const TActionParam* param, std::source_location where = std::source_location::current()) {
  if (param == nullptr || param->GetKind() == TActionParam::Kind::kNone) return std::nullopt;
  Assert(param->GetKind() == TActionParam::Kind::kText, where);
  const auto* text = static_cast<const char*>(param->vpParam);
  return text != nullptr ? std::optional<std::string_view>(text) : std::nullopt;
}
