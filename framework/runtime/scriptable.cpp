/*
 * Stores an object's script entries and runs those that match a reason. Each way of adding an
 * entry ends in AddEntry, and DoScript walks the list in order and hands each match to RunEntry.
 * That checks the condition and the target, then calls the entry's function or sends the action to
 * the target's DoAction. An action may start another script, so runs can nest. Because an entry
 * may delete objects, the ones it refers to are held through watches.
 */
#include "framework/runtime/scriptable.h"

#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/runtime/description/script_desc.h"

namespace {

bool ConditionHolds(const TWatch<TIf>& condition) {
  // A condition that was null from the start holds, while one that has been deleted does not.
  return condition ? condition->Compare() : !condition.IsLost();
}

/// Takes a copy of the entry, because running it may delete the object that holds it.
void RunEntry(TActionInfo entry) {
  if (!ConditionHolds(entry.conditional)) return;
  // A retired target is being destroyed, and a virtual call might no longer reach its derived
  // class.
  if (!entry.target || entry.target->IsRetired()) return;
  if (entry.function) {
    entry.function();
    return;
  }
  // The parameter holds a bare pointer, which would dangle once its object is deleted.
  if (entry.paramObject.IsLost()) entry.param = {};
  entry.target->DoAction(entry.action, &entry.param);
}

}  // namespace

void TScriptable::Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
                         TIf* condition) {
  AddEntry({reason, target, action, condition});
}

void TScriptable::Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
                         TActionParam param, TIf* condition) {
  AddEntry({reason, target, action, condition, param});
}

void TScriptable::Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
                         TScriptable* param, TIf* condition) {
  // The object goes in twice: as the parameter, and as the watch that tells when it is gone.
  AddEntry({reason, target, action, condition, TActionParam(param), param});
}

void TScriptable::Script(const TSharedName& reason, TScriptable* target,
                         std::function<void()> function, TIf* condition) {
  // The action name is only sent if the function is empty, since RunEntry prefers the function.
  AddEntry({reason, target, kNameCallback, condition, {}, {}, std::move(function)});
}

bool TScriptable::Script(const TScriptDesc& desc, TScriptable* target) {
  Assert(target != nullptr);
  const auto reason = desc.GetReason();
  const auto action = desc.GetAction();
  if (!reason || !action) return false;

  TActionParam param;
  if (desc.HasScriptParam()) {
    const Param* given = desc.GetScriptParam();
    if (given == nullptr || given->IsType(Param::kParam_ptr)) return false;
    // As a shared name's, the text outlives the description.
    param = given->IsType(Param::kParam_long)
                ? TActionParam(given->GetLong())
                : TActionParam(TSharedName(given->GetString()).GetText());
  }
  // The entry's own names keep the shared set alive, and with it the parameter's text.
  Script(TSharedName(*reason), target, TSharedName(*action), param);
  return true;
}

void TScriptable::AddEntry(TActionInfo entry) {
  // A null target must fail here, because RunEntry would skip it without a word.
  Assert(entry.target.Get() != nullptr);
  mActions.AddTail(std::move(entry));
}

bool TScriptable::DoScript(const TSharedName& reason) {
  // No script runs after a failure that a destructor has kept: it goes on from here instead.
  ThrowKeptFailure();
  const TWatch self(this);
  for (const TActionInfo& entry : mActions) {
    if (!entry.reason.Is(reason)) continue;
    RunEntry(entry);
    ThrowKeptFailure();
  }
  return !self.IsLost();
}

bool TScriptable::DoAction(const TSharedName& action, const TActionParam* param) {
  if (action.Is(kNameDoScript)) {
    const auto reason = GetTextParam(param);
    // The script may delete this object, so only the local is read afterwards. The answer is true
    // even if no entry matched.
    if (reason) DoScript(TSharedName(*reason));
    return reason.has_value();
  }
  if (action.IsStringValue()) {
    TError::OutputWindow("Unhandled Action %s", action.GetText());
  } else {
    TError::OutputWindow("Unhandled Number Action %d", action.GetNumberValue());
  }
  return false;
}
