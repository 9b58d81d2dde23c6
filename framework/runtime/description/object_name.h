// The name of a scriptable object, a named parameter or a child description.
#pragma once

#include <string>
#include <string_view>

#include "framework/base/exception.h"
#include "framework/base/text.h"

/// A text that does not fit kNameLength fails an assertion. Case matters.
class ObjectName {
 public:
  ObjectName() = default;
  explicit ObjectName(std::string_view name) { SetName(name); }

  const std::string& GetName() const { return mName; }

  void SetName(std::string_view name) {
    Assert(name.size() < kNameLength);
    mName = name;
  }

  bool operator==(const ObjectName& other) const = default;
  bool operator<(const ObjectName& other) const { return mName < other.mName; }

 private:
  std::string mName;
};
