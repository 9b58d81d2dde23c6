// Descriptions from which an exemplar (exemplar.h) builds an object: a type and its parameters, and
// for a composite also named children.
//
//   TObjectDesc desc("timr");
//   desc.AddParams("2000, k_Autoplay");
//   exemplar.CreateCopy(desc, scene);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/base/base.h"
#include "framework/runtime/description/base_desc.h"

class TObjectDesc : public TBaseDesc {
 public:
  /// Four characters, packed like a class tag.
  class TypeId {
   public:
    constexpr TypeId(TClassTag id) : mId(id) {}
    constexpr TypeId(const char* letters) : mId(MakeTag(std::string_view(letters).substr(0, 4))) {}

    bool operator==(const TypeId&) const = default;
    std::string OutputToString() const;

   private:
    TClassTag mId;
  };

  using DescMap = std::map<ObjectName, std::unique_ptr<TObjectDesc>>;

  TObjectDesc() = default;
  explicit TObjectDesc(TypeId id) : mRuntimeId(id) {}

  TypeId GetRuntimeId() const { return mRuntimeId; }

  /// The type, a blank and the parameters.
  std::string OutputToString() const override;

  // A single description has no children, and discards any that it is given.
  virtual bool IsComposite() const { return false; }
  virtual void AddObjectDesc(std::string_view name, std::unique_ptr<TObjectDesc> desc);
  /// Null when there is none.
  TObjectDesc* GetObjectDesc(const ObjectName& name) const;
  /// The children, in the order of their names.
  DescMap::const_iterator DescListStart() const { return GetChildren().begin(); }
  DescMap::const_iterator DescListEnd() const { return GetChildren().end(); }

 private:
  virtual const DescMap& GetChildren() const;

  TypeId mRuntimeId = TClassTag{0};
};

class TMultiObjectDesc : public TObjectDesc {
 public:
  explicit TMultiObjectDesc(TypeId id) : TObjectDesc(id) {}

  /// A line with the type, a line for each child, and then the type and the parameters.
  std::string OutputToString() const override;

  bool IsComposite() const override { return true; }
  /// Replaces the child of that name; a null description only removes it.
  void AddObjectDesc(std::string_view name, std::unique_ptr<TObjectDesc> desc) override;

 private:
  const DescMap& GetChildren() const override { return mObjects; }

  DescMap mObjects;
};
