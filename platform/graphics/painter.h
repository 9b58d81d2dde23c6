// Turns shapes and text into pixels, with a device context's tools. For use inside the platform
// layer only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/graphics/device_context.h"
#include "platform/graphics/polygon_set.h"

namespace platform {

/// The lengths, in pixels, of a thin pen's dashes and of the gaps after them. None for a solid pen.
std::span<const double> DashPattern(PenStyle style);

/// A font at its size. Text is in the ANSI character set.
class Typeface {
 public:
  explicit Typeface(const LogFont& font);

  const TextMetrics& Metrics() const { return mMetrics; }

  /// The widths of the parts of a text add up to the width of the whole.
  int32_t Width(std::string_view text) const;

 private:
  friend class Painter;

  const LogFont& mFont;
  /// Of the characters, in pixels.
  double mSize = 0;
  TextMetrics mMetrics;
};

/// Made for one call. Coordinates must be confined, and boxes have their corners in order.
class Painter {
 public:
  explicit Painter(const DeviceContext& context)
      : mContext(context), mRaster(context.GetRaster()) {}

  const Raster& GetRaster() const { return mRaster; }

  void FillRect(const Rect& area, const Brush& brush) const;
  void FillEllipse(const Rect& box) const;
  void FillPolygons(const PolygonSet& polygons) const;

  /// Through the centres of the box's edge pixels.
  void StrokeEllipse(const Rect& box) const;
  /// With round ends, for pens wider than a pixel.
  void StrokeLine(Point from, Point to) const;

  /// Only the characters themselves, on the baseline that begins at `start`.
  void ShowText(const Typeface& face, std::string_view text, Point start, const Rect& clip) const;

 private:
  template <typename Draw>
  void Paint(const Rect& area, Draw draw) const;

  const DeviceContext& mContext;
  Raster mRaster;
};

}  // namespace platform
