/*
 * Does the arithmetic of rectangles that are stored as a corner and a size. Operations that need
 * the far edges get them in 64 bits from Right and Bottom, and those that build a new rectangle
 * from edges go back through FromEdges, which limits the result to 32 bits.
 */
#include "framework/base/geometry.h"

#include <algorithm>
#include <limits>

namespace {

int32_t Saturate(int64_t value) {
  using Limits = std::numeric_limits<int32_t>;
  return static_cast<int32_t>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

int64_t Right(const TRect& rect) { return int64_t{rect.left} + rect.width; }
int64_t Bottom(const TRect& rect) { return int64_t{rect.top} + rect.height; }

}  // namespace

TRect TRect::FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // The size is taken from the edges before they are limited, so a left edge that gets clamped
  // does not shrink the width.
  return {Saturate(left), Saturate(top), Saturate(right - left), Saturate(bottom - top)};
}

void TRect::Offset(int32_t dx, int32_t dy) {
  left = Saturate(int64_t{left} + dx);
  top = Saturate(int64_t{top} + dy);
}

void TRect::Inset(int32_t dx, int32_t dy) {
  *this = FromEdges(int64_t{left} + dx, int64_t{top} + dy, Right(*this) - dx, Bottom(*this) - dy);
}

void TRect::Normalize() {
  // With left 10 and width -4 the right edge is 6, so the result has left 6 and width 4.
  const int64_t right = Right(*this);
  const int64_t bottom = Bottom(*this);
  *this = FromEdges(std::min<int64_t>(left, right), std::min<int64_t>(top, bottom),
                    std::max<int64_t>(left, right), std::max<int64_t>(top, bottom));
}

TRect TRect::Intersection(const TRect& other) const {
  return FromEdges(std::max(left, other.left), std::max(top, other.top),
                   std::min(Right(*this), Right(other)), std::min(Bottom(*this), Bottom(other)));
}

TRect TRect::Union(const TRect& other) const {
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  return FromEdges(std::min(left, other.left), std::min(top, other.top),
                   std::max(Right(*this), Right(other)), std::max(Bottom(*this), Bottom(other)));
}

bool TRect::Encloses(TPoint point) const {
  return point.x >= left && point.x < Right(*this) && point.y >= top && point.y < Bottom(*this);
}

std::vector<TRect> TRect::AndNot(const TRect& other) const {
  const TRect hole = Intersection(other);
  std::vector<TRect> pieces{*this};
  if (!hole.IsEmpty()) {
    // A 10 by 10 square at the origin less a 4 by 4 hole at (3, 3) gives 3x10, 4x3, 3x10 and 4x3,
    // which is 84 = 100 - 16.
    pieces = {FromEdges(left, top, hole.left, Bottom(*this)),
              FromEdges(hole.left, top, Right(hole), hole.top),
              FromEdges(Right(hole), top, Right(*this), Bottom(*this)),
              FromEdges(hole.left, Bottom(hole), Right(hole), Bottom(*this))};
  }
  // Drops the sides where the hole touches the edge, and this rectangle itself if it was empty.
  std::erase_if(pieces, [](const TRect& piece) { return piece.IsEmpty(); });
  return pieces;
}
