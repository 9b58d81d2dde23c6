/*
 * Adds a rectangle to a list by growing the first one it overlaps, or else by appending it, with
 * the adjustment applied last in both cases.
 */
#include "framework/runtime/dirty_rects.h"

#include <functional>

namespace {

constexpr int32_t kAlignment = 4;

template <typename Adjust>
void Merge(TList<TRect>& list, const TRect& rect, Adjust adjust) {
  if (auto* node = list.FindNodeIf([&rect](const TRect& old) { return old.Intersect(rect); })) {
    node->mData = adjust(node->mData.Union(rect));
  } else {
    list.AddTail(adjust(rect));
  }
}

}  // namespace

int32_t AlignWidth(int32_t width) { return (width + kAlignment - 1) / kAlignment * kAlignment; }

TRect AlignRect(TRect rect) {
  // Moving the left edge back must widen the rectangle by as much, or its right side would be
  // lost: left 5 and width 6 become left 4 and width 8.
  const int32_t excess = rect.left % kAlignment;
  rect.left -= excess;
  rect.width = AlignWidth(rect.width + excess);
  return rect;
}

void MergeRect(TList<TRect>& list, const TRect& rect) { Merge(list, rect, std::identity{}); }

void MergeAlignedRect(TList<TRect>& list, const TRect& rect) { Merge(list, rect, AlignRect); }
