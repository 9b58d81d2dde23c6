// The scripting layer: what happens to one object triggers named actions on others.
//
//   timer->Script(kNameDone, picture, kNameShow);               // when done, show the picture
//   button->Script(kNameUser, this, &Menu::Choose, row);        // when clicked, call Choose(row)
//
// Entries run at once and in the order they were added, nested inside the step that triggers them.
// An action may do anything, even delete the object whose script is running: see watch.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "framework/base/list.h"
#include "framework/runtime/action_param.h"
#include "framework/runtime/condition.h"
#include "framework/runtime/description/object_name.h"
#include "framework/runtime/shared_name.h"
#include "framework/runtime/watch.h"

class TScriptDesc;

/// One script entry. It is skipped once its target or its condition has been deleted.
struct TActionInfo {
  TSharedName reason;
  TWatch<TScriptable> target;
  TSharedName action;
  TWatch<TIf> conditional;
  TActionParam param{};
  /// The object in `param`, if it holds one. Once that is deleted, the action is handed null.
  TWatch<TScriptable> paramObject{};
  /// Set for a callback entry, which calls this in place of the target's DoAction.
  std::function<void()> function{};
};

/// A number, a text, an untyped pointer or a point. Objects, conditions and a bare nullptr have
/// overloads of their own.
template <typename Value>
concept PlainActionParam = std::is_constructible_v<TActionParam, Value> &&
    std::negation_v<std::is_convertible<Value, TScriptable*>> &&
    std::negation_v<std::is_convertible<Value, TIf*>>;

class TScriptable : public TWatchable {
 public:
  TScriptable() = default;
  virtual ~TScriptable() = default;

  const std::string& GetName() const { return mName.GetName(); }
  void SetName(std::string_view name) { mName.SetName(name); }
  const TList<TActionInfo>& GetActions() const { return mActions; }

  // Each appends an entry: when this object runs its script `reason`, `target` is sent `action`,
  // provided that the condition is null or holds. A null target fails an assertion. Nothing that is
  // passed by pointer is owned; a text or an untyped pointer must outlive the entry.
  void Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
              TIf* condition = nullptr);
  /// The same as no parameter at all.
  void Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
              std::nullptr_t /*param*/, TIf* condition = nullptr) {
    Script(reason, target, action, condition);
  }
  void Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
              TActionParam param, TIf* condition = nullptr);
  void Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
              TScriptable* param, TIf* condition = nullptr);

  template <PlainActionParam Value>
  void Script(const TSharedName& reason, TScriptable* target, const TSharedName& action,
              Value param, TIf* condition = nullptr) {
    Script(reason, target, action, TActionParam(param), condition);
  }

  // Each appends a callback entry, which is called for as long as `target` exists.
  void Script(const TSharedName& reason, TScriptable* target, std::function<void()> function,
              TIf* condition = nullptr);

  template <typename Target, typename Class, typename Result>
  void Script(const TSharedName& reason, Target* target, Result (Class::*function)(),
              TIf* condition = nullptr) {
    Script(reason, target, std::bind_front(function, target), condition);
  }

  template <typename Target, typename Class, typename Result, typename Value>
  void Script(const TSharedName& reason, Target* target, Result (Class::*function)(Value),
              std::type_identity_t<Value> param, TIf* condition = nullptr) {
    Script(reason, target, std::bind_front(function, target, param), condition);
  }

  /// Appends the entry that `desc` describes; the description is not needed afterwards. False, and
  /// no entry, when it lacks a reason or an action, or its parameter is neither a long nor a text.
  bool Script(const TScriptDesc& desc, TScriptable* target);

  /// Runs every entry for `reason`, those added meanwhile included. False when the script has
  /// deleted this object: the caller must then return without touching it.
  bool DoScript(const TSharedName& reason);

  /// False when the action was not handled. An override answers its own actions and passes the rest
  /// to its base; the chain ends here, with "do script" and a debug line for anything else.
  virtual bool DoAction(const TSharedName& action, const TActionParam* param = nullptr);

  bool IsRetired() const { return mRetired; }

 protected:
  /// A destructor that can run scripts calls this first. The half-destroyed object still runs its
  /// own scripts, but no entry reaches it any more, and its scene will not delete it again.
  void Retire() { mRetired = true; }

 private:
  void AddEntry(TActionInfo entry);

  ObjectName mName;
  TList<TActionInfo> mActions;
  bool mRetired = false;
};
