// A tree of named, typed values that scripts can set and compute with, and that can be saved.
//
//   tree.SetLongProperty("game:level", 2);
//   button->Script(kNameUser, &tree, "increment long property game:level");
//
// A path is the names of the lists that lead from the root to a property, and the property's own,
// joined by colons. A path without a colon does not name a child of the root: it lies in the root's
// list that has the empty name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/runtime/property/list_property.h"
#include "framework/runtime/scriptable.h"

class TPropertyTree : public TListProperty, public TScriptable {
 public:
  /// Replaces whatever has that path, and makes the lists on the way that are missing. Unless
  /// CanSet, it fails an assertion and changes nothing.
  virtual void SetProperty(std::string_view path, std::unique_ptr<TProperty> property);
  /// False when a name is too long, or the path leads through a property that is not a list.
  bool CanSet(std::string_view path) const;
  /// Null when there is none.
  virtual TProperty* GetProperty(std::string_view path);
  /// The property's list stays, even when that leaves it empty.
  virtual void RemoveProperty(std::string_view path);

  virtual void SetLongProperty(std::string_view path, int32_t value);
  virtual void SetFloatProperty(std::string_view path, float value);
  virtual void SetStringProperty(std::string_view path, std::string_view text);
  virtual void SetPointerProperty(std::string_view path, void* pointer);
  virtual void SetBlockProperty(std::string_view path, std::span<const uint8_t> data);
  virtual void SetListProperty(std::string_view path, std::unique_ptr<TListProperty> list);

  // Each fails an assertion unless the property exists and has its type. A text, block or list is
  // valid until the property is replaced or removed.
  virtual int32_t GetLongProperty(std::string_view path);
  virtual float GetFloatProperty(std::string_view path);
  virtual const std::string& GetStringProperty(std::string_view path);
  virtual void* GetPointerProperty(std::string_view path);
  virtual std::span<const uint8_t> GetBlockProperty(std::string_view path);
  virtual TListProperty& GetListProperty(std::string_view path);

  /// An action is a verb, a blank and a path. With "long" or "float" for <type>, the verbs are:
  ///
  ///   set <type> property                              the parameter is the value
  ///   set string property, set pointer property        likewise
  ///   increment <type> property, decrement ...
  ///   add <type> property, subtract, multiply, divide  the parameter is the operand's path
  ///   remove property
  ///
  /// Longs wrap around, and dividing by 0 gives 0. False when a verb lacks its parameter.
  bool DoAction(const TSharedName& action, const TActionParam* param = nullptr) override;

  /// Answers the number of bytes written.
  virtual uint32_t WriteTree(TFile& file) const { return Write(file); }
  /// Sets the file's values in this tree; pointers and empty lists are not restored. Answers the
  /// size of a record's header, or 0 when the file is empty of properties, cut or invalid. What
  /// came before the fault stays.
  virtual uint32_t ReadTree(TFile& file);

  /// Null when `from` is, or the path does not lead to a list.
  static TListProperty* FindList(std::string_view listPath, TListProperty* from);
  /// Makes the lists that are missing. Where it cannot, it fails an assertion and makes none.
  static TListProperty* CreateList(std::string_view listPath, TListProperty* from);

 private:
  template <typename Property>
  Property& GetTyped(std::string_view path);
};
