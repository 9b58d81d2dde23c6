// The arithmetic of the stage's lists of dirty rectangles.
#pragma once

#include <cstdint>

#include "framework/base/geometry.h"
#include "framework/base/list.h"

/// Rounds up to a multiple of 4 pixels.
int32_t AlignWidth(int32_t width);
/// Widens `rect` until its left edge and its width are multiples of 4 pixels.
TRect AlignRect(TRect rect);

/// Grows the first rectangle of the list that overlaps `rect` to cover it too, or else appends
/// `rect`. The others stay as they are, even if the grown one now overlaps them.
void MergeRect(TList<TRect>& list, const TRect& rect);
/// The same, aligning the rectangle that results.
void MergeAlignedRect(TList<TRect>& list, const TRect& rect);
