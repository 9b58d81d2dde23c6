// The parameter that goes with an action, and how the receiver of an action reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class TScriptable;

/// Each action says which member it expects.
union TActionParam {
  struct Point {
    int16_t x;
    int16_t y;
  };

  TActionParam() = default;
  explicit TActionParam(void* pointer) : vpParam(pointer) {}
  explicit TActionParam(const char* text) : vpParam(const_cast<char*>(text)) {}
  explicit TActionParam(TScriptable* object) : sParam(object) {}
  // The narrow members go on top of a null pointer, so that no byte is left undefined.
  explicit TActionParam(int32_t number) : TActionParam() { lParam = number; }
  explicit TActionParam(float number) : TActionParam() { fParam = number; }
  explicit TActionParam(Point point) : TActionParam() { pParam = point; }

  void* vpParam = nullptr;
  TScriptable* sParam;
  int32_t lParam;
  float fParam;
  Point pParam;
};

// Each of these answers nothing (or null) when the action came without its parameter. A script
// entry always passes one: an entry made without gives the number 0 and a null pointer.

inline std::optional<int32_t> GetLongParam(const TActionParam* param) {
  return param != nullptr ? std::optional(param->lParam) : std::nullopt;
}

inline std::optional<float> GetFloatParam(const TActionParam* param) {
  return param != nullptr ? std::optional(param->fParam) : std::nullopt;
}

inline TScriptable* GetObjectParam(const TActionParam* param) {
  return param != nullptr ? param->sParam : nullptr;
}

template <typename T = void>
T* GetPointerParam(const TActionParam* param) {
  return param != nullptr ? static_cast<T*>(param->vpParam) : nullptr;
}

inline std::optional<std::string_view> GetTextParam(const TActionParam* param) {
  const char* text = GetPointerParam<const char>(param);
  return text != nullptr ? std::optional<std::string_view>(text) : std::nullopt;
}
