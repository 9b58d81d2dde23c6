/*
 * Keeps polygon sets in a handle table and looks them up again to hit-test or paint them.
 * PtInRegion and PaintRgn hold a shared pointer while they work, and both answer false for a null
 * or stale handle.
 */
#include "platform/graphics/region.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/graphics/painter.h"
#include "platform/graphics/polygon_set.h"
#include "platform/handle_table.h"

namespace platform {
namespace {

HandleTable<RegionHandle, PolygonSet>& Regions() {
  // Never deleted, so the table still works while other static objects are destroyed at exit.
  static auto* const table = new HandleTable<RegionHandle, PolygonSet>;
  return *table;
}

}  // namespace

RegionHandle CreatePolyPolygonRgn(std::span<const Point> points, std::span<const int32_t> counts,
                                  FillMode mode) {
  std::optional<PolygonSet> polygons = PolygonSet::Make(points, counts, mode);
  if (!polygons) return {};
  return Regions().Add(std::make_shared<PolygonSet>(std::move(*polygons)));
}

bool DeleteObject(RegionHandle region) { return Regions().Remove(region); }

bool PtInRegion(RegionHandle region, int32_t x, int32_t y) {
  const auto polygons = Regions().Find(region);
  if (!polygons) return false;
  // Only row y is worked out, and a row with no runs gives false.
  return std::ranges::any_of(polygons->RunsInRow(y), [&](const Rect& run) {
    return run.Contains({x, y});
  });
}

bool PaintRgn(DcHandle dc, RegionHandle region) {
  const auto context = FindRasterDC(dc);
  const auto polygons = Regions().Find(region);
  if (!context || !polygons) return false;
  Painter(*context).FillPolygons(*polygons);
  return true;
}

}  // namespace platform
