// Pens, brushes and fonts, and the lines, shapes and text that are drawn with them.
//
// SelectObject answers the object of that kind that was selected before, null on failure. Deleting
// a stock object succeeds and changes nothing. Shapes are never antialiased.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/graphics/color.h"
#include "platform/handle.h"

namespace platform {

/// Only a pen of one pixel leaves gaps; a wider one draws solid.
enum PenStyle { PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL };

/// A width below 1 counts as 1.
PenHandle CreatePen(PenStyle style, int32_t width, ColorRef color);
PenHandle SelectObject(DcHandle dc, PenHandle pen);
bool DeleteObject(PenHandle pen);

enum HatchStyle {
  HS_HORIZONTAL,
  HS_VERTICAL,
  /// Top left to bottom right.
  HS_FDIAGONAL,
  /// Bottom left to top right.
  HS_BDIAGONAL,
  HS_CROSS,
  HS_DIAGCROSS,
};

BrushHandle CreateSolidBrush(ColorRef color);
BrushHandle CreateHatchBrush(HatchStyle style, ColorRef color);
BrushHandle SelectObject(DcHandle dc, BrushHandle brush);
bool DeleteObject(BrushHandle brush);

inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;

struct LogFont {
  /// In pixels. Negative: of the characters. Positive: of a whole line. 0: the system font's.
  int32_t height = 0;
  int32_t weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  /// Off by default, since blended edges show as a fringe wherever a colour is keyed out.
  bool antialiased = false;
  /// The nearest installed face stands in for one that is missing.
  std::string faceName{};
};

FontHandle CreateFontIndirect(const LogFont& font);
FontHandle SelectObject(DcHandle dc, FontHandle font);
bool DeleteObject(FontHandle font);

enum StockPen { BLACK_PEN, NULL_PEN };
enum StockBrush { WHITE_BRUSH, BLACK_BRUSH, HOLLOW_BRUSH };

PenHandle GetStockObject(StockPen which);
BrushHandle GetStockObject(StockBrush which);

bool FillRect(DcHandle dc, const Rect& area, BrushHandle brush);

bool MoveTo(DcHandle dc, int32_t x, int32_t y);

/// From the current position, which moves along. A thin line leaves out its last pixel.
bool LineTo(DcHandle dc, int32_t x, int32_t y);
bool Polyline(DcHandle dc, std::span<const Point> points);

/// Filled with the brush and outlined with the pen. With a thin pen or none they cover exactly
/// their box; a wider pen is centred on its edge pixels.
bool Rectangle(DcHandle dc, const Rect& box);
bool Ellipse(DcHandle dc, const Rect& box);

/// Closed, filled together by the fill mode, and outlined. `counts` shares out the points.
bool PolyPolygon(DcHandle dc, std::span<const Point> points, std::span<const int32_t> counts);
bool Polygon(DcHandle dc, std::span<const Point> points);

enum TextFormat : uint32_t {
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  /// With DT_SINGLELINE only.
  DT_VCENTER = 0x0004,
  DT_WORDBREAK = 0x0010,
  DT_SINGLELINE = 0x0020,
  DT_NOCLIP = 0x0100,
  /// Draws nothing, and moves the box's right and bottom edges so that it just holds the text.
  DT_CALCRECT = 0x0400,
};

/// Text is in the ANSI character set (code page 1252), and every character stands for itself.
/// `format` is a set of TextFormat bits. Answers the height of the text, 0 on failure.
int32_t DrawText(DcHandle dc, std::string_view text, Rect& box, uint32_t format);

/// One line, with its top-left corner at (x, y).
bool TextOut(DcHandle dc, int32_t x, int32_t y, std::string_view text);

/// The size of one line in the selected font.
Size GetTextExtent(DcHandle dc, std::string_view text);

struct TextMetrics {
  int32_t height = 0;
  /// From the top of a line to its baseline.
  int32_t ascent = 0;
};

TextMetrics GetTextMetrics(DcHandle dc);

}  // namespace platform
