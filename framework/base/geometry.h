// The points and rectangles in which every position and size of the framework is expressed.
#pragma once

#include <cstdint>
#include <vector>

/// For where coordinates are kept in 16 bits, and wrap.
constexpr int16_t Low16(int64_t value) { return static_cast<int16_t>(value); }

/// A position, or a size (x is the width, y the height).
struct TPoint {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const TPoint&) const = default;
};

/// A corner and a size. The right and bottom edges lie outside.
///
/// Rectangles come from files too, so no operation overflows: edges are worked out in 64 bits, and
/// a result that 32 bits cannot hold stops at their limit.
struct TRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  static TRect FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom);

  TPoint GetLocation() const { return {left, top}; }
  TPoint GetSize() const { return {width, height}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }

  void Zero() { *this = {}; }
  void Offset(int32_t dx, int32_t dy);
  void Offset(TPoint by) { Offset(by.x, by.y); }
  /// Moves all four edges inwards.
  void Inset(int32_t dx, int32_t dy);
  void Inset(TPoint by) { Inset(by.x, by.y); }
  /// Makes a negative width or height positive, covering the same area.
  void Normalize();

  /// Rectangles that do not overlap give a width or height of zero or less.
  TRect Intersection(const TRect& other) const;
  /// The smallest rectangle that covers both. An empty one takes no part.
  TRect Union(const TRect& other) const;
  bool Intersect(const TRect& other) const { return !Intersection(other).IsEmpty(); }
  bool Encloses(TPoint point) const;
  /// Up to four rectangles, none empty and none overlapping, that cover this one less `other`. In
  /// this order: left of `other` and at this one's full height, above it and as wide as it, right
  /// of it at full height, below it and as wide as it.
  std::vector<TRect> AndNot(const TRect& other) const;

  bool operator==(const TRect&) const = default;
};
