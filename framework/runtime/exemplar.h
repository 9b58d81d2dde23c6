// An object that can build another of its kind from a description (description/object_desc.h).
#pragma once

#include "framework/runtime/scriptable.h"

class TObjectDesc;
class TScene;

class ZRExemplar : public TScriptable {
 public:
  /// Null when the description is not of this exemplar's type. The copy joins `owner`; without an
  /// owner, or when made from a wrong parameter list, it belongs to the caller.
  virtual ZRExemplar* CreateCopy(const TObjectDesc& /*desc*/, TScene* /*owner*/) { return nullptr; }
  virtual bool MakesType(const TObjectDesc& /*desc*/) const { return false; }

  // For an exemplar that is a collection of others.
  virtual bool AddExemplar(ZRExemplar* /*exemplar*/) { return false; }
  virtual bool RemoveExemplar(ZRExemplar* /*exemplar*/) { return false; }
};
