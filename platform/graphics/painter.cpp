/*
 * Paints shapes and text on a device context's raster, with Cairo for all but plain rectangles.
 * The public calls hand Paint a callback, which runs once for each drawable part in a fresh Cairo
 * context that is shifted and clipped to it. Callbacks for shapes build a path and end in FillPath
 * or StrokePath, which set the colours and use the path up. Colour planes and one-byte masks take
 * the same route, and SetColor hides the difference. Measuring and showing text both load their
 * fonts through LoadFont, at the size that the typeface worked out when it was made.
 */
#include "platform/graphics/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/graphics/ansi_text.h"
#include "platform/owned.h"

namespace platform {
namespace {

using CairoContext = Owned<cairo_t, cairo_destroy>;
using CairoSurface = Owned<cairo_surface_t, cairo_surface_destroy>;
using CairoFont = Owned<cairo_scaled_font_t, cairo_scaled_font_destroy>;

constexpr int32_t kHatchSize = 8;
// Cairo's toy fonts know two weights, so 599 is drawn as normal and 600 as bold.
constexpr int32_t kBoldFrom = 600;
constexpr const char* kDefaultFace = "Liberation Sans";

/// Larger characters are filled as outlines, so that Cairo does not keep a picture of each.
constexpr double kLargestCachedFont = 96;

// The lines must join up when the tile repeats: x == y leaves at (7, 7) and goes on at (0, 0) of
// the next tile, while x + y == 7 runs from (7, 0) to (0, 7). A style outside the list gives an
// empty tile.
bool IsOnHatch(HatchStyle style, int32_t x, int32_t y) {
  const bool horizontal = y == kHatchSize / 2;
  const bool vertical = x == kHatchSize / 2;
  const bool falling = x == y;
  const bool rising = x + y == kHatchSize - 1;
  switch (style) {
    case HS_HORIZONTAL:
      return horizontal;
    case HS_VERTICAL:
      return vertical;
    case HS_FDIAGONAL:
      return falling;
    case HS_BDIAGONAL:
      return rising;
    case HS_CROSS:
      return horizontal || vertical;
    case HS_DIAGCROSS:
      return falling || rising;
  }
  return false;
}

// Makes a tile of coverage, 255 on a line and 0 beside it, so that FillPath can paint any colour
// through it. The data pointer is null when Cairo could not make the surface; the surface is then
// returned in its error state.
CairoSurface MakeHatchTile(HatchStyle style) {
  CairoSurface tile(cairo_image_surface_create(CAIRO_FORMAT_A8, kHatchSize, kHatchSize));
  if (uint8_t* const pixels = cairo_image_surface_get_data(tile.get())) {
    const int stride = cairo_image_surface_get_stride(tile.get());
    for (int32_t y = 0; y < kHatchSize; ++y) {
      for (int32_t x = 0; x < kHatchSize; ++x)
        pixels[y * stride + x] = IsOnHatch(style, x, y) * 255;
    }
    // Cairo has to be told of pixels that were written without its help.
    cairo_surface_mark_dirty(tile.get());
  }
  return tile;
}

// Copies no pixels: Cairo draws straight into the raster's memory, which must outlive the surface.
// The plane counts its stride in pixels and Cairo in bytes, hence the multiplication.
CairoSurface Wrap(const Raster& raster) {
  return std::visit(
      [&]<typename PixelType>(const Plane<PixelType>& plane) {
        return CairoSurface(cairo_image_surface_create_for_data(
            reinterpret_cast<uint8_t*>(plane.pixels),
            std::is_same_v<PixelType, Pixel> ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A8,
            raster.Bounds().Width(), raster.Bounds().Height(),
            static_cast<int>(plane.stride * sizeof(PixelType))));
      },
      raster.Pixels());
}

// Relies on Wrap giving the A8 format to planes whose pixels are not of type Pixel.
bool IsMask(cairo_t* cairo) {
  return cairo_image_surface_get_format(cairo_get_target(cairo)) == CAIRO_FORMAT_A8;
}

// On a mask this sets the operator and leaves the source at Cairo's default, opaque black, whose
// full coverage is added or taken away. The setting lasts, so each layer of a shape needs its own
// call before it is painted.
void SetColor(cairo_t* cairo, Pixel color) {
  if (IsMask(cairo)) {
    // To Cairo a mask is coverage: white is painted on, and black rubbed out.
    const bool white = ToMaskPixel(color) == kMaskWhite;
    cairo_set_operator(cairo, white ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_DEST_OUT);
    return;
  }
  // The shift binds tighter than the mask: 0xFF8000 gives 255, 128 and 0, which become 1, about
  // 0.5 and 0.
  const auto channel = [color](int shift) { return (color >> shift & 0xFF) / 255.0; };
  cairo_set_source_rgb(cairo, channel(16), channel(8), channel(0));
}

void AddRect(cairo_t* cairo, const Rect& rect) {
  cairo_rectangle(cairo, rect.left, rect.top, rect.Width(), rect.Height());
}

// Adds a unit circle under a stretched matrix. The matrix is restored before anyone strokes the
// path, or the pen would be stretched as well. With an inset of 0.5, a box from 0 to 10 gives a
// radius of 4.5 about 5, so the line runs from 0.5 to 9.5.
void AddEllipse(cairo_t* cairo, const Rect& box, double inset) {
  constexpr double kLeastRadius = 0.01;
  cairo_save(cairo);
  cairo_translate(cairo, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
  // A box one pixel wide with an inset of 0.5 has a radius of 0. Scaling by zero would put the
  // Cairo context into an error state and stop all further drawing, hence the least radius.
  cairo_scale(cairo, std::max(box.Width() / 2.0 - inset, kLeastRadius),
              std::max(box.Height() / 2.0 - inset, kLeastRadius));
  cairo_arc(cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cairo);
  cairo_restore(cairo);
}

// Paints up to two layers over the current path: first the plain colour or, under a hatch, the
// colour of the gaps, then the hatch lines. Without a gap colour, what lies beneath shows between
// the lines.
void FillPath(cairo_t* cairo, const DeviceContext& context, const Brush& brush) {
  const std::optional<Pixel> ground =
      brush.hatch ? context.GapColor() : context.Resolve(brush.color);
  if (ground) {
    SetColor(cairo, *ground);
    cairo_fill_preserve(cairo);
  }
  if (brush.hatch) {
    // The pattern keeps its own reference to the tile, so the temporary may go. The tile repeats
    // from coordinate (0, 0), not from the shape's corner, so hatches in neighbouring shapes and
    // in separately painted parts line up.
    const Owned<cairo_pattern_t, cairo_pattern_destroy> hatch(
        cairo_pattern_create_for_surface(MakeHatchTile(*brush.hatch).get()));
    cairo_pattern_set_extend(hatch.get(), CAIRO_EXTEND_REPEAT);
    // The path becomes the clip for the mask; restoring lifts that clip again.
    cairo_save(cairo);
    cairo_clip_preserve(cairo);
    SetColor(cairo, context.Resolve(brush.color));
    cairo_mask(cairo, hatch.get());
    cairo_restore(cairo);
  }
  // The path survives both the preserving calls and the restore. If it stayed, FillPolygons would
  // add each row to those before it and paint them again.
  cairo_new_path(cairo);
}

// Strokes the current path and uses it up. The gaps of a dashed pen are coloured by a solid stroke
// underneath, which must come before the dashes are set.
void StrokePath(cairo_t* cairo, const DeviceContext& context) {
  const Pen& pen = *context.pen;
  const std::span<const double> dashes = DashPattern(pen.style);
  cairo_set_line_width(cairo, pen.width);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  // Round caps would lengthen each dash into the gaps beside it, so dashed lines get flat ones.
  cairo_set_line_cap(cairo, dashes.empty() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  if (const std::optional<Pixel> gap = context.GapColor(); gap && !dashes.empty()) {
    SetColor(cairo, *gap);
    cairo_stroke_preserve(cairo);
  }
  // An empty pattern has a count of 0, which means a solid line to Cairo.
  cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), 0);
  SetColor(cairo, context.Resolve(pen.color));
  cairo_stroke(cairo);
}

Rect Grown(const Rect& rect, int32_t margin) {
  return {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

// The size goes into the font matrix and the other matrix stays the identity, so one unit of the
// measurements is one pixel.
CairoFont LoadFont(const LogFont& font, double size, bool antialiased) {
  const std::string name = font.faceName.empty() ? kDefaultFace : AnsiToUtf8(font.faceName);
  const Owned<cairo_font_face_t, cairo_font_face_destroy> face(cairo_toy_font_face_create(
      name.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      font.weight >= kBoldFrom ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));

  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(
      cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(),
                                   antialiased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
  // Rounds advances to whole pixels. Typeface::Width needs this for the widths of parts to add up
  // to the width of the whole.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);

  cairo_matrix_t scale;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&scale, size, size);
  cairo_matrix_init_identity(&identity);
  return CairoFont(cairo_scaled_font_create(face.get(), &scale, &identity, options.get()));
}

TextMetrics Measure(const LogFont& font, double size) {
  cairo_font_extents_t extents{};
  cairo_scaled_font_extents(LoadFont(font, size, font.antialiased).get(), &extents);
  const auto ascent = static_cast<int32_t>(std::ceil(extents.ascent));
  return {ascent + static_cast<int32_t>(std::ceil(extents.descent)), ascent};
}

// A negative height is the character size itself. A positive one is the height of the whole line,
// so the font is measured at a trial size and scaled down: if size 1000 measures 1150, a height of
// 23 gives 23 * 1000 / 1150 = 20.
double CharacterSize(const LogFont& font) {
  if (font.height < 0) return -font.height;
  constexpr int32_t kTrialSize = 1000;
  // A trial height of at least 1000 keeps the size from exceeding the height asked for, and rules
  // out a division by zero when nothing could be measured.
  const int32_t trialHeight = std::max(Measure(font, kTrialSize).height, kTrialSize);
  return std::max(font.height * kTrialSize / trialHeight, 1);
}

/// Those characters of a line that may reach into `area`.
std::vector<cairo_glyph_t> PlaceGlyphs(cairo_scaled_font_t* font, double size,
                                       std::string_view text, Point start, const Rect& area) {
  cairo_glyph_t* placed = nullptr;
  int count = 0;
  // Given a null pointer, Cairo allocates the array itself; `owner` frees it after the copy.
  cairo_scaled_font_text_to_glyphs(font, start.x, start.y, AnsiToUtf8(text).c_str(), -1, &placed,
                                   &count, nullptr, nullptr, nullptr);
  const Owned<cairo_glyph_t, cairo_glyph_free> owner(placed);
  std::vector<cairo_glyph_t> glyphs;
  std::copy_if(placed, placed + count, std::back_inserter(glyphs), [&](const cairo_glyph_t& glyph) {
    // A character lies mostly to the right of its origin, so the left margin is the wider. With
    // size 10 and an area from 100 to 200, origins between 80 and 210 are kept.
    return glyph.x > area.left - 2 * size && glyph.x < area.right + size;
  });
  return glyphs;
}

}  // namespace

// Dashes and gaps alternate. A pattern repeats after 24 pixels, or after 6 for dots. The arrays
// are static, so the spans stay valid after the call.
std::span<const double> DashPattern(PenStyle style) {
  static constexpr std::array<double, 2> kDash{18, 6};
  static constexpr std::array<double, 2> kDot{3, 3};
  static constexpr std::array<double, 4> kDashDot{9, 6, 3, 6};
  static constexpr std::array<double, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return {};
  }
}

// The size must be known before the metrics are measured, so mSize has to stay declared ahead of
// mMetrics. The font is held by reference and must outlive the typeface.
Typeface::Typeface(const LogFont& font)
    : mFont(font), mSize(CharacterSize(font)), mMetrics(Measure(font, mSize)) {}

int32_t Typeface::Width(std::string_view text) const {
  constexpr double kMaxWidth = 1 << 29;
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(LoadFont(mFont, mSize, mFont.antialiased).get(),
                                 AnsiToUtf8(text).c_str(), &extents);
  // The advance counts trailing spaces, which the inked width would not. The cap keeps a huge text
  // from overflowing the conversion.
  return static_cast<int32_t>(std::lround(std::min(extents.x_advance, kMaxWidth)));
}

/// Calls `draw(cairo, part)` for each part of `area` that may be drawn on, clipped to that part.
template <typename Draw>
void Painter::Paint(const Rect& area, Draw draw) const {
  mRaster.DrawIn(area, [&](const Rect& part) {
    // The context keeps its own reference to the wrapped surface. Because it is new for each part,
    // no operator, dash or clip carries over from the last one.
    const CairoContext cairo(cairo_create(Wrap(mRaster).get()));
    cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
    // Moves the raster's corner to the surface's first pixel: with bounds that begin at 100, x =
    // 103 lands in column 3.
    cairo_translate(cairo.get(), -mRaster.Bounds().left, -mRaster.Bounds().top);
    AddRect(cairo.get(), part);
    // Clipping uses the rectangle up, so `draw` starts with an empty path.
    cairo_clip(cairo.get());
    draw(cairo.get(), part);
  });
}

void Painter::FillRect(const Rect& area, const Brush& brush) const {
  if (brush.hollow) return;
  if (!brush.hatch) {
    mRaster.Fill(area, mContext.Resolve(brush.color));
    return;
  }
  Paint(area, [&](cairo_t* cairo, const Rect& part) {
    AddRect(cairo, part);
    FillPath(cairo, mContext, brush);
  });
}

void Painter::FillEllipse(const Rect& box) const {
  if (mContext.brush->hollow) return;
  Paint(box, [&](cairo_t* cairo, const Rect&) {
    AddEllipse(cairo, box, 0);
    FillPath(cairo, mContext, *mContext.brush);
  });
}

void Painter::FillPolygons(const PolygonSet& polygons) const {
  if (mContext.brush->hollow) return;
  // Cairo is given runs, not edges, so that it paints exactly the pixels that a hit test finds.
  Paint(polygons.bounds, [&](cairo_t* cairo, const Rect& part) {
    for (int32_t y = part.top; y < part.bottom; ++y) {
      for (const Rect& run : polygons.RunsInRow(y)) {
        const Rect seen = run.Intersection(part);
        if (!seen.IsEmpty()) AddRect(cairo, seen);
      }
      // A row without visible runs has an empty path, and nothing is painted.
      FillPath(cairo, mContext, *mContext.brush);
    }
  });
}

void Painter::StrokeEllipse(const Rect& box) const {
  // The line's middle runs half a pixel inside the box, so a pen 5 wide reaches 2 pixels beyond
  // it, which is the margin given here.
  Paint(Grown(box, mContext.pen->width / 2), [&](cairo_t* cairo, const Rect&) {
    AddEllipse(cairo, box, 0.5);
    StrokePath(cairo, mContext);
  });
}

void Painter::StrokeLine(Point from, Point to) const {
  const int32_t width = mContext.pen->width;
  // A pen of even width has no middle pixel, and runs along the pixels' edges instead.
  const double centre = width % 2 == 0 ? 0 : 0.5;
  const Rect ends = Rect::At(from, {1, 1}).Union(Rect::At(to, {1, 1}));
  // A pen 5 wide at x covers x - 2 up to x + 3, which is the pixel at x grown by 2.
  Paint(Grown(ends, width / 2), [&](cairo_t* cairo, const Rect&) {
    cairo_move_to(cairo, from.x + centre, from.y + centre);
    cairo_line_to(cairo, to.x + centre, to.y + centre);
    StrokePath(cairo, mContext);
  });
}

void Painter::ShowText(const Typeface& face, std::string_view text, Point start,
                       const Rect& clip) const {
  Paint(clip, [&](cairo_t* cairo, const Rect& part) {
    // Smoothed edges would leave a mask with values between black and white.
    const bool antialiased = face.mFont.antialiased && !IsMask(cairo);
    const CairoFont font = LoadFont(face.mFont, face.mSize, antialiased);
    const auto glyphs = PlaceGlyphs(font.get(), face.mSize, text, start, part);
    const auto count = static_cast<int>(glyphs.size());
    cairo_set_scaled_font(cairo, font.get());
    SetColor(cairo, mContext.Resolve(mContext.textColor));
    if (face.mSize <= kLargestCachedFont) {
      cairo_show_glyphs(cairo, glyphs.data(), count);
      return;
    }
    // Outlines follow the context's setting, which Paint turned off, and not the font's options as
    // shown glyphs do.
    if (antialiased) cairo_set_antialias(cairo, CAIRO_ANTIALIAS_GRAY);
    cairo_glyph_path(cairo, glyphs.data(), count);
    cairo_fill(cairo);
  });
}

}  // namespace platform
