// Lines, rectangles, ellipses and polygons.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics/drawing.h"
#include "platform/graphics/painter.h"

namespace platform {
namespace {

/// A line of one pixel: one dot for each step along its longer axis, and none for its end.
class ThinLine {
 public:
  // The longer axis moves exactly one pixel a step, and MulDiv scales the other. From (0, 0) to
  // (10, 5) there are 10 steps, and step 4 is at (4, 2).
  ThinLine(Point from, Point to)
      : mFrom(from),
        mDx(to.x - from.x),
        mDy(to.y - from.y),
        mSteps(std::max(std::abs(mDx), std::abs(mDy))) {}

  int32_t Steps() const { return mSteps; }

  // Divides by mSteps, so it must not be zero. Plot keeps to that: a line of no length has no
  // steps, and the loop never gets here.
  Point At(int32_t step) const {
    return {mFrom.x + MulDiv(mDx, step, mSteps), mFrom.y + MulDiv(mDy, step, mSteps)};
  }

  /// The first step and the end of those that may lie in `area`.
  std::pair<int32_t, int32_t> StepsIn(const Rect& area) const {
    // Only the longer axis is looked at, so Plot must still test each dot against the area.
    // Running backwards negates and swaps the range: from x = 10 to x = 0, with area columns 2 to
    // 4, first is -8 and last is -6, which gives steps 6 up to but not including 9, at x = 4, 3
    // and 2.
    const bool flat = std::abs(mDx) == mSteps;
    const int32_t first = flat ? area.left - mFrom.x : area.top - mFrom.y;
    const int32_t last = first + (flat ? area.Width() : area.Height()) - 1;
    const bool forwards = (flat ? mDx : mDy) > 0;
    return {std::max(forwards ? first : -last, 0),
            std::min((forwards ? last : -first) + 1, mSteps)};
  }

 private:
  Point mFrom;
  int32_t mDx;
  int32_t mDy;
  int32_t mSteps;
};

/// Draws connected lines with the selected pen, whose dashes run on around the corners.
class Outliner {
 public:
  explicit Outliner(const DeviceContext& context)
      : mPainter(context), mPen(*context.pen), mInk(1, context.Resolve(mPen.color)) {
    const std::span<const double> dashes = DashPattern(mPen.style);
    if (dashes.empty()) return;
    const std::array<std::optional<Pixel>, 2> dashAndGap{mInk.front(), context.GapColor()};
    mInk.clear();
    for (size_t i = 0; i < dashes.size(); ++i) {
      // One entry for each pixel of the pattern: lengths 3 and 1 give three of ink and one of gap.
      // A gap without a colour leaves the pixel as it was.
      mInk.insert(mInk.end(), static_cast<size_t>(dashes[i]), dashAndGap[i % 2]);
    }
  }

  void DrawOpen(std::span<const Point> points) {
    for (size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i]);
  }

  // Needs at least one point. A thin line leaves out its end dot and the next one starts there, so
  // corners are not lost.
  void DrawClosed(std::span<const Point> points) {
    DrawOpen(points);
    DrawLine(points.back(), points.front());
  }

  void DrawLine(Point from, Point to) {
    if (mPen.style == PS_NULL) return;
    if (mPen.width > 1) {
      mPainter.StrokeLine(from, to);
      return;
    }
    const ThinLine line(from, to);
    const Raster& raster = mPainter.GetRaster();
    // The one-pixel boxes take in both ends; without them a level line would have an empty area
    // and draw nothing.
    raster.DrawIn(Rect::At(from, {1, 1}).Union(Rect::At(to, {1, 1})), [&](const Rect& part) {
      std::visit([&](const auto& plane) { Plot(raster, plane, line, part); }, raster.Pixels());
    });
    // Added once all clip parts are drawn, and in full even when clipped, so the pattern does not
    // shift with the clip.
    mDistance += line.Steps();
  }

 private:
  template <typename PixelType>
  void Plot(const Raster& raster, const Plane<PixelType>& plane, const ThinLine& line,
            const Rect& part) const {
    const auto [first, end] = line.StepsIn(part);
    for (int32_t step = first; step < end; ++step) {
      const Point dot = line.At(step);
      const std::optional<Pixel>& ink = mInk[(mDistance + step) % mInk.size()];
      if (ink && part.Contains(dot)) *raster.At(plane, dot.x, dot.y) = plane.Nearest(*ink);
    }
  }

  Painter mPainter;
  const Pen& mPen;
  /// What a thin pen leaves at each step of its pattern.
  std::vector<std::optional<Pixel>> mInk;
  size_t mDistance = 0;
};

Rect InOrder(const Rect& box) {
  return Confine(Rect{std::min(box.left, box.right), std::min(box.top, box.bottom),
                      std::max(box.left, box.right), std::max(box.top, box.bottom)});
}

}  // namespace

bool FillRect(DcHandle dc, const Rect& area, BrushHandle brush) {
  const auto context = FindRasterDC(dc);
  const auto found = Brushes().Find(brush);
  if (!context || !found) return false;
  Painter(*context).FillRect(InOrder(area), *found);
  return true;
}

bool MoveTo(DcHandle dc, int32_t x, int32_t y) {
  const auto context = FindDC(dc);
  if (context) context->position = Confine(Point{x, y});
  return context != nullptr;
}

bool LineTo(DcHandle dc, int32_t x, int32_t y) {
  const auto context = FindRasterDC(dc);
  if (!context) return false;
  // The position moves on even if the pen draws nothing. A thin line's end dot is left to the next
  // LineTo, which starts there.
  const Point from = std::exchange(context->position, Confine(Point{x, y}));
  Outliner(*context).DrawLine(from, context->position);
  return true;
}

bool Polyline(DcHandle dc, std::span<const Point> points) {
  const auto context = FindRasterDC(dc);
  if (context) Outliner(*context).DrawOpen(Figure(points).points);
  return context != nullptr;
}

bool Rectangle(DcHandle dc, const Rect& box) {
  const auto context = FindRasterDC(dc);
  if (!context) return false;
  const Rect area = InOrder(box);
  if (area.IsEmpty()) return true;
  Painter(*context).FillRect(area, *context->brush);

  const Point first{area.left, area.top};
  const Point last{area.right - 1, area.bottom - 1};
  // In a box of one pixel all four corners coincide, so a closed thin outline would have no steps.
  // One step to the right plots just that pixel.
  if (first == last && context->pen->width == 1) {
    Outliner(*context).DrawLine(first, {area.right, area.top});
  } else {
    Outliner(*context).DrawClosed(
        std::array{first, Point{last.x, first.y}, last, Point{first.x, last.y}});
  }
  return true;
}

bool Ellipse(DcHandle dc, const Rect& box) {
  const auto context = FindRasterDC(dc);
  if (!context) return false;
  const Rect area = InOrder(box);
  if (area.IsEmpty()) return true;
  const Painter painter(*context);
  painter.FillEllipse(area);
  // StrokeEllipse is called directly, past the PS_NULL test in DrawLine, so the test is made here.
  if (context->pen->style != PS_NULL) painter.StrokeEllipse(area);
  return true;
}

bool PolyPolygon(DcHandle dc, std::span<const Point> points, std::span<const int32_t> counts) {
  const auto context = FindRasterDC(dc);
  if (!context) return false;
  const std::optional<PolygonSet> set = PolygonSet::Make(points, counts, context->fillMode);
  if (!set) return false;
  Painter(*context).FillPolygons(*set);
  // One Outliner serves the whole set, so thin dashes run on from one polygon to the next. It
  // follows the fill so that the outline lies on top.
  Outliner outliner(*context);
  for (const Figure& polygon : set->polygons) outliner.DrawClosed(polygon.points);
  return true;
}

bool Polygon(DcHandle dc, std::span<const Point> points) {
  return PolyPolygon(dc, points, std::array{static_cast<int32_t>(points.size())});
}

}  // namespace platform
