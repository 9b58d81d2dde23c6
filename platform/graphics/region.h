// Areas bounded by polygons, for painting and for hit tests.
//
// A region holds the pixels whose centres lie inside it, so the polygon of a rectangle's four
// corners leaves out the right and bottom edges. Painting and hit tests agree on every pixel.
#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry.h"
#include "platform/graphics/dc.h"
#include "platform/handle.h"

namespace platform {

/// `counts` shares out the points among the polygons; null when the two do not agree. No polygons
/// make an empty region.
RegionHandle CreatePolyPolygonRgn(std::span<const Point> points, std::span<const int32_t> counts,
                                  FillMode mode);
bool DeleteObject(RegionHandle region);

bool PtInRegion(RegionHandle region, int32_t x, int32_t y);

/// Fills the region with the selected brush.
bool PaintRgn(DcHandle dc, RegionHandle region);

}  // namespace platform
