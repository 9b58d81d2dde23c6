/*
 * Turns a set of polygons into runs of pixels, one row at a time. Make confines the points and
 * splits them into figures; RunsInRow then collects where their edges cross the middle of the row,
 * sorts the crossings and counts direction across them to tell inside from outside.
 */
#include "platform/graphics/polygon_set.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/raster.h"

namespace platform {
namespace {

struct Crossing {
  /// The first pixel whose centre is not left of the edge.
  int32_t x;
  // 1 for an edge that runs down, -1 for one that runs up.
  int32_t direction;
};

/// `upper` lies above the middle of row `y` and `lower` below it.
int32_t CrossingColumn(Point upper, Point lower, int32_t y) {
  const int64_t height = lower.y - upper.y;
  // For an edge from (0, 0) to (3, 2), row 0 gives (1 * 3 - 2) / 4. The edge is at 0.75 there,
  // past the centre of pixel 0, so the result rounds up to 1.
  const int64_t numerator = (2 * int64_t{y - upper.y} + 1) * (lower.x - upper.x) - height;
  const int64_t denominator = 2 * height;
  // Division drops the fraction, which already rounds negative values up.
  const int64_t roundedUp = numerator / denominator + (numerator % denominator > 0 ? 1 : 0);
  return upper.x + static_cast<int32_t>(roundedUp);
}

void AddCrossings(const Figure& polygon, int32_t y, std::vector<Crossing>& crossings) {
  // An empty figure has empty bounds and always returns here, before back() is called.
  if (y < polygon.bounds.top || y >= polygon.bounds.bottom) return;
  Point from = polygon.points.back();
  for (const Point to : polygon.points) {
    // Counting the upper end but not the lower makes a shared corner count once and skips level
    // edges.
    if (from.y <= y && y < to.y) crossings.push_back({CrossingColumn(from, to, y), 1});
    if (to.y <= y && y < from.y) crossings.push_back({CrossingColumn(to, from, y), -1});
    from = to;
  }
}

}  // namespace

Figure::Figure(std::span<const Point> corners) {
  points.reserve(corners.size());
  for (const Point corner : corners) {
    points.push_back(Confine(corner));
    bounds = bounds.Union(Rect::At(points.back(), {1, 1}));
  }
}

std::optional<PolygonSet> PolygonSet::Make(std::span<const Point> points,
                                           std::span<const int32_t> counts, FillMode mode) {
  PolygonSet set;
  set.mode = mode;
  for (const int32_t count : counts) {
    if (count < 0 || std::cmp_greater(count, points.size())) return std::nullopt;
    if (count == 0) continue;
    set.bounds = set.bounds.Union(set.polygons.emplace_back(points.first(count)).bounds);
    points = points.subspan(count);
  }
  if (!points.empty()) return std::nullopt;
  return set;
}

std::vector<Rect> PolygonSet::RunsInRow(int32_t y) const {
  std::vector<Crossing> crossings;
  for (const Figure& polygon : polygons) AddCrossings(polygon, y, crossings);
  std::ranges::sort(crossings, {}, &Crossing::x);

  std::vector<Rect> runs;
  int32_t winding = 0;
  for (size_t i = 0; i + 1 < crossings.size(); ++i) {
    winding += crossings[i].direction;
    // Where two nested squares run the same way, the count goes 1, 2, 1: WINDING fills the middle,
    // ALTERNATE leaves a hole.
    const bool inside = mode == WINDING ? winding != 0 : winding % 2 != 0;
    const Rect run{crossings[i].x, y, crossings[i + 1].x, y + 1};
    if (inside && !run.IsEmpty()) runs.push_back(run);
  }
  return runs;
}

}  // namespace platform
