/*
 * Keeps one borrowed pointer to the colour's source, and answers with the default while it is
 * null.
 */
#include "framework/display/transparent_color.h"

namespace {

const TTransparentColorSource* sSource = nullptr;

}  // namespace

void SetTransparentColorSource(const TTransparentColorSource* source) { sSource = source; }

TColor GetStageTransparentColor() {
  return sSource != nullptr ? sSource->GetTransparentColor() : TColor::sDefault;
}
