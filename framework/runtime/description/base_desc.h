// What every description holds: an ordered list of creation parameters, and named parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/heap.h"
#include "framework/runtime/description/object_name.h"
#include "framework/runtime/description/param.h"

class TBaseDesc : public TGuarded {
 public:
  /// A token that is neither a text nor a number takes its place as an empty entry.
  using ParamList = std::vector<std::optional<Param>>;

  TBaseDesc() = default;
  TBaseDesc(const TBaseDesc&) = default;
  TBaseDesc& operator=(const TBaseDesc&) = default;
  virtual ~TBaseDesc() = default;

  void AddParam(std::optional<Param> param) { mCreateParams.push_back(std::move(param)); }
  /// One parameter for each token between blanks, tabs, line feeds and commas. A text of more than
  /// 100 tokens adds nothing.
  void AddParams(std::string_view text);
  void AddTokenizedParams(std::span<const std::string_view> tokens);

  const ParamList& GetParamList() const { return mCreateParams; }
  /// Fills the first entries of `out`, which must have room for them all; null for an empty one.
  void GetParamList(std::span<const Param*> out) const;
  size_t SizeParamList() const { return mCreateParams.size(); }
  /// Null for an empty entry, and past the end.
  const Param* GetParam(size_t index) const;

  /// True when the creation parameters are of exactly these types, with no empty entry.
  bool HasParams(std::initializer_list<Param::ParamType> types) const;
  // Each fails an assertion unless the creation parameter at `index` is of its type.
  int32_t GetLong(size_t index) const;
  const std::string& GetString(size_t index) const;

  void SetNamedParam(std::string_view name, std::optional<Param> param);
  /// Null when there is none.
  const Param* GetNamedParam(std::string_view name) const;

  /// The creation parameters, each followed by a blank.
  virtual std::string OutputToString() const;

 private:
  ParamList mCreateParams;
  std::map<ObjectName, std::optional<Param>> mPostInfo;
};
