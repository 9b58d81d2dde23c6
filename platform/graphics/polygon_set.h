// Polygons that are filled together. For use inside the platform layer only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics/dc.h"

namespace platform {

/// Confined points, and the smallest rectangle that holds each as a pixel.
struct Figure {
  Figure() = default;
  explicit Figure(std::span<const Point> corners);

  std::vector<Point> points;
  Rect bounds;
};

struct PolygonSet {
  /// None when the counts do not add up to the points.
  static std::optional<PolygonSet> Make(std::span<const Point> points,
                                        std::span<const int32_t> counts, FillMode mode);

  /// The runs of pixels in row `y` whose centres lie inside, from left to right.
  std::vector<Rect> RunsInRow(int32_t y) const;

  std::vector<Figure> polygons;
  Rect bounds;
  FillMode mode = ALTERNATE;
};

}  // namespace platform
