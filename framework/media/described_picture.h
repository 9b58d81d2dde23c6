// CreateCopy for the media that are described as pictures are: (file, x, y, flag names).
#pragma once

#include "framework/base/debug_output.h"
#include "framework/base/flags.h"
#include "framework/runtime/description/object_desc.h"
#include "framework/runtime/exemplar.h"
#include "framework/runtime/scene.h"

/// Any other parameter list gives a debug line and an empty medium without an owner.
template <typename Medium>
ZRExemplar* CreateDescribed(const char* className, const TObjectDesc& desc, TScene* owner) {
  if (!desc.HasParams(
          {Param::kParam_string, Param::kParam_long, Param::kParam_long, Param::kParam_string})) {
    TError::OutputWindow("%s::CreateCopy didn't get any Parameters", className);
    return TryMake<Medium>().release();
  }
  const TScene::Pin pin(owner);
  return TryMake<Medium>(desc.GetString(0), desc.GetLong(1), desc.GetLong(2),
                         ZRFlags::GetFlag(desc.GetString(3)), owner)
      .release();
}
