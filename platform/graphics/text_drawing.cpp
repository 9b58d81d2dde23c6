// Measuring text, breaking it into lines and drawing it.
#include <algorithm>
#include <vector>

#include "platform/graphics/drawing.h"
#include "platform/graphics/painter.h"

namespace platform {
namespace {

constexpr Rect kEverywhere{-kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate};

/// Breaks between words only, so a word that is too wide gets a line to itself. The spaces at a
/// break belong to neither line.
void WrapParagraph(const Typeface& face, std::string_view text, int32_t maxWidth,
                   std::vector<std::string_view>& lines) {
  // The current line is the text from start to end, and width is its width, spaces between words
  // included. With characters 10 wide and a maxWidth of 50, "aa bb cc" reaches 50 after "bb" and
  // 80 after "cc", so "aa bb" is stored and a new line starts at "cc" with width 20.
  size_t start = 0;
  size_t end = 0;
  int32_t width = 0;
  for (size_t word = text.find_first_not_of(' '); word != std::string_view::npos;
       word = text.find_first_not_of(' ', end)) {
    const size_t wordEnd = std::min(text.find(' ', word), text.size());
    width += face.Width(text.substr(end, wordEnd - end));
    // end equals start only before the first word, which therefore stays whole however wide it is.
    if (width > maxWidth && end > start) {
      lines.push_back(text.substr(start, end - start));
      start = word;
      width = face.Width(text.substr(word, wordEnd - word));
    }
    end = wordEnd;
  }
  const std::string_view rest = text.substr(start);
  // Trailing spaces stay if they fit and are dropped if not. An empty paragraph still adds an
  // empty line, so blank lines keep their height.
  lines.push_back(face.Width(rest) <= maxWidth ? rest : text.substr(start, end - start));
}

std::vector<std::string_view> BreakIntoLines(const Typeface& face, std::string_view text,
                                             int32_t maxWidth, uint32_t format) {
  if ((format & DT_SINGLELINE) != 0) return {text};
  std::vector<std::string_view> lines;
  // Runs once even for empty text, which gives one empty line. "a\n\nb" gives three lines, while
  // "a\n" gives one, since nothing is left after the final break.
  do {
    const std::string_view paragraph = text.substr(0, text.find_first_of("\r\n"));
    if ((format & DT_WORDBREAK) != 0) {
      WrapParagraph(face, paragraph, maxWidth, lines);
    } else {
      lines.push_back(paragraph);
    }
    text.remove_prefix(paragraph.size());
    const bool pair = text.starts_with("\r\n") || text.starts_with("\n\r");
    text.remove_prefix(std::min<size_t>(pair ? 2 : 1, text.size()));
  } while (!text.empty());
  return lines;
}

int32_t AlignedLeft(const Rect& box, int32_t width, uint32_t format) {
  // Centred text wider than the box hangs over both sides: 120 in a box of 100 starts 10 to the
  // left.
  return (format & DT_CENTER) != 0 ? box.left + (box.Width() - width) / 2 : box.left;
}

void DrawLineOfText(const DeviceContext& context, const Typeface& face, std::string_view text,
                    const Rect& cell, const Rect& clip) {
  const Painter painter(context);
  const auto fill = [&](const Rect& area, Pixel color) {
    painter.GetRaster().Fill(area.Intersection(clip), color);
  };
  if (const std::optional<Pixel> ground = context.GapColor()) fill(cell, *ground);

  // Slanted and accented characters reach beyond their cells.
  const int32_t reach = cell.Height() / 2;
  const Rect inked{cell.left - reach, cell.top - reach, cell.right + reach, cell.bottom + reach};
  const int32_t baseline = cell.top + face.Metrics().ascent;
  painter.ShowText(face, text, {cell.left, baseline}, inked.Intersection(clip));

  // A cell 32 high gets rules 2 thick, with the underline from 2 to 4 below the baseline. Under 16
  // the quotient is zero, so the minimum of 1 keeps the rule visible.
  const int32_t thickness = std::max(cell.Height() / 16, 1);
  const auto rule = [&](int32_t y) {
    fill({cell.left, y, cell.right, y + thickness}, context.Resolve(context.textColor));
  };
  if (context.font->underline) rule(baseline + thickness);
  if (context.font->strikeOut) rule(baseline - face.Metrics().ascent / 3);
}

}  // namespace

int32_t DrawText(DcHandle dc, std::string_view text, Rect& box, uint32_t format) {
  const auto context = FindRasterDC(dc);
  if (!context) return 0;
  const Rect area = Confine(box);
  const Typeface face(*context->font);
  const int32_t lineHeight = face.Metrics().height;
  const std::vector<std::string_view> lines = BreakIntoLines(face, text, area.Width(), format);
  const int32_t height = Confine(static_cast<int64_t>(lines.size()) * lineHeight);

  // Measuring shares the line breaking with drawing, so the two agree. Only this branch writes to
  // box, whose incoming width has already decided where lines wrap.
  if ((format & DT_CALCRECT) != 0) {
    int32_t width = 0;
    for (const std::string_view line : lines) width = std::max(width, face.Width(line));
    box = Rect::At({area.left, area.top}, {width, height});
    return height;
  }

  const Rect clip = (format & DT_NOCLIP) != 0 ? kEverywhere : area;
  const bool centred = (format & DT_VCENTER) != 0 && (format & DT_SINGLELINE) != 0;
  int32_t top = area.top + (centred ? (area.Height() - height) / 2 : 0);
  for (const std::string_view line : lines) {
    // Tops only grow, so no later line can start above the clip's bottom. The returned height
    // still counts the skipped lines.
    if (top >= clip.bottom) break;
    const int32_t width = face.Width(line);
    const Rect cell = Rect::At({AlignedLeft(area, width, format), top}, {width, lineHeight});
    DrawLineOfText(*context, face, line, cell, clip);
    top += lineHeight;
  }
  return height;
}

bool TextOut(DcHandle dc, int32_t x, int32_t y, std::string_view text) {
  Rect box{x, y, x, y};
  // The box has no size, so without DT_NOCLIP everything would be clipped away.
  return DrawText(dc, text, box, DT_SINGLELINE | DT_NOCLIP) != 0;
}

Size GetTextExtent(DcHandle dc, std::string_view text) {
  Rect box;
  // If the call fails, box keeps its default value.
  DrawText(dc, text, box, DT_SINGLELINE | DT_CALCRECT);
  return {box.Width(), box.Height()};
}

TextMetrics GetTextMetrics(DcHandle dc) {
  const auto context = FindDC(dc);
  return context ? Typeface(*context->font).Metrics() : TextMetrics{};
}

}  // namespace platform
