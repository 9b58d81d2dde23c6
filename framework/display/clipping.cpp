#include "framework/display/clipping.h"

#include <algorithm>
#include <utility>

namespace {

/// A drawing along one axis.
struct Run {
  int32_t dst;
  int32_t src;
  int32_t length;
};

/// How far a run sticks out of 0 to `limit`, at its start and at its end.
std::pair<int64_t, int64_t> Overhang(int64_t start, int64_t length, int64_t limit) {
  return {std::max<int64_t>(-start, 0), std::max<int64_t>(start + length - limit, 0)};
}

std::optional<Run> Clip(Run run, int32_t dstLimit, int32_t srcLimit, bool mirrored) {
  const auto [srcHead, srcTail] = Overhang(run.src, run.length, srcLimit);
  auto [dstHead, dstTail] = Overhang(run.dst, run.length, dstLimit);
  if (mirrored) std::swap(dstHead, dstTail);

  // Both cuts are counted in the source's direction.
  const int64_t head = std::max(srcHead, dstHead);
  const int64_t tail = std::max(srcTail, dstTail);
  if (head + tail >= run.length) return std::nullopt;
  return Run{static_cast<int32_t>(run.dst + (mirrored ? tail : head)),
             static_cast<int32_t>(run.src + head), static_cast<int32_t>(run.length - head - tail)};
}

}  // namespace

std::optional<TAreaPair> ClipDrawing(TPoint at, TPoint dstSize, const TRect& from, TPoint srcSize,
                                     TFlip flip) {
  const auto x = Clip({at.x, from.left, from.width}, dstSize.x, srcSize.x, flip.x);
  const auto y = Clip({at.y, from.top, from.height}, dstSize.y, srcSize.y, flip.y);
  if (!x || !y) return std::nullopt;
  return TAreaPair{.dst = {x->dst, y->dst, x->length, y->length},
                   .src = {x->src, y->src, x->length, y->length}};
}
