// One parameter of a description: a long, a text or a borrowed pointer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class Param {
 public:
  /// In the order of Parameter's alternatives.
  enum ParamType : int16_t { kParam_long, kParam_string, kParam_ptr };
  using Parameter = std::variant<int32_t, std::string, void*>;

  explicit Param(int32_t number = 0) : mParam(number) {}
  explicit Param(std::string_view text) : mParam(std::string(text)) {}
  explicit Param(const char* text) : Param(std::string_view(text)) {}
  explicit Param(void* pointer) : mParam(pointer) {}

  /// A token that starts with a letter is a text, and one that starts with a digit is the long of
  /// its leading digits. Any other, a signed number too, gives nothing.
  static std::optional<Param> CreateParam(std::string_view token);

  ParamType GetParamType() const { return static_cast<ParamType>(mParam.index()); }
  bool IsType(ParamType type) const { return GetParamType() == type; }
  const Parameter& GetParameter() const { return mParam; }

  // Each fails an assertion for a parameter of another type.
  int32_t GetLong() const;
  const std::string& GetString() const;
  void* GetPointer() const;

  std::string OutputToString() const;

  /// Gives up the value, which leaves the long 0.
  void Destroy() { mParam = 0; }

 private:
  Parameter mParam;
};
