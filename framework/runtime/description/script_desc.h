// A script entry as a list of parameters: the reason, the target's name, the action and, if it
// takes one, the action's parameter. TScriptable::Script turns it into an entry.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "framework/runtime/description/base_desc.h"

class TScriptDesc : public TBaseDesc {
 public:
  // Nothing when there are fewer than three parameters, or the one asked for is not a text.
  std::optional<std::string_view> GetReason() const { return GetText(kReason); }
  std::optional<std::string_view> GetTargetName() const { return GetText(kTargetName); }
  std::optional<std::string_view> GetAction() const { return GetText(kAction); }

  bool HasScriptParam() const { return SizeParamList() > kScriptParam; }
  /// Null when there is none, or its entry is empty.
  const Param* GetScriptParam() const { return GetParam(kScriptParam); }

  /// Whatever the program resolves target names with. Borrowed.
  void* GetTarget() const { return mTargetDB; }
  void SetTarget(void* targetDB) { mTargetDB = targetDB; }

 private:
  enum Position : size_t { kReason, kTargetName, kAction, kScriptParam };

  std::optional<std::string_view> GetText(Position position) const {
    const Param* param = SizeParamList() > kAction ? GetParam(position) : nullptr;
    if (param == nullptr || !param->IsType(Param::kParam_string)) return std::nullopt;
    return param->GetString();
  }

  void* mTargetDB = nullptr;
};
