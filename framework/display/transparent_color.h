// How surfaces that load pictures learn which colour the stage treats as transparent.
#pragma once

#include "framework/display/color.h"

/// Implemented by the stage.
class TTransparentColorSource {
 public:
  virtual TColor GetTransparentColor() const = 0;

 protected:
  ~TTransparentColorSource() = default;
};

/// The stage registers itself here for as long as it lives. Null for none.
void SetTransparentColorSource(const TTransparentColorSource* source);

/// TColor::sDefault while there is no stage.
TColor GetStageTransparentColor();
