// Cutting a drawing down to what lies inside both of its surfaces.
#pragma once

#include <optional>

#include "framework/base/geometry.h"
#include "framework/display/pixel_area.h"

/// Two areas of the same size, whose pixels pair up.
struct TAreaPair {
  TRect dst;
  TRect src;
};

/// What is left of drawing `from` at `at` between surfaces of the two sizes; nothing when no pixel
/// is. Every pixel that is left lands where it would have without the cut, mirrored or not.
std::optional<TAreaPair> ClipDrawing(TPoint at, TPoint dstSize, const TRect& from, TPoint srcSize,
                                     TFlip flip);
