// The parameter that goes with an action, and how the receiver of an action reads it.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/base/exception.h"

class TScriptable;

/// What a parameter takes as a long: any integer, truth value, character or enumerator.
template <typename Number>
concept ActionLong = std::integral<Number> || std::is_enum_v<Number>;

/// Each action says which member it expects. The parameter also knows what it was made from, so
/// that an object is never read out of a number or a text.
class TActionParam {
 public:
  struct Point {
    int16_t x;
    int16_t y;
  };

  enum class Kind : uint8_t { kNone, kPointer, kObject, kLong, kFloat, kPoint };

  TActionParam() = default;
  explicit TActionParam(void* pointer) : vpParam(pointer), mKind(Kind::kPointer) {}
  explicit TActionParam(const char* text)
      : vpParam(const_cast<char*>(text)), mKind(Kind::kPointer) {}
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

// Each of these answers nothing (or null) when the action came without its parameter. A script
// entry always passes one: an entry made without gives the number 0 and a null pointer.

inline std::optional<int32_t> GetLongParam(const TActionParam* param) {
  return param != nullptr ? std::optional(param->lParam) : std::nullopt;
}

inline std::optional<float> GetFloatParam(const TActionParam* param) {
  return param != nullptr ? std::optional(param->fParam) : std::nullopt;
}

/// Null also when the parameter holds something else than an object.
inline TScriptable* GetObjectParam(const TActionParam* param) {
  return param != nullptr && param->GetKind() == TActionParam::Kind::kObject ? param->sParam
                                                                             : nullptr;
}

template <typename T = void>
T* GetPointerParam(const TActionParam* param) {
  return param != nullptr ? static_cast<T*>(param->vpParam) : nullptr;
}

inline std::optional<std::string_view> GetTextParam(const TActionParam* param) {
  const char* text = GetPointerParam<const char>(param);
  return text != nullptr ? std::optional<std::string_view>(text) : std::nullopt;
}
