// Making, selecting and deleting pens, brushes and fonts.
#include <algorithm>

#include "platform/graphics/device_context.h"
#include "platform/graphics/drawing.h"

namespace platform {
namespace {

/// Pens and fonts stop growing here, which bounds the work of drawing with them.
constexpr int32_t kMaxToolSize = 2048;

// Shared by the three SelectObject overloads. `slot` names the member of DrawingState to exchange,
// so a handle type always meets its own table and selection. Without a device context the answer
// is a null handle.
template <typename Table, typename HandleType>
HandleType Select(DcHandle dc, const Table& table, typename Table::Selection DrawingState::*slot,
                  HandleType handle) {
  const auto context = FindDC(dc);
  return context ? table.Select((*context).*slot, handle) : HandleType{};
}

}  // namespace

// The stock objects stand in the order of their enumerations.

PenTable& Pens() {
  // Created on the first call, so a DrawingState built during static initialisation already finds
  // its stock objects.
  static auto* const table = new PenTable{Pen{}, Pen{.style = PS_NULL}};
  return *table;
}

BrushTable& Brushes() {
  static auto* const table =
      new BrushTable{Brush{.color = kWhite}, Brush{.color = kBlack}, Brush{.hollow = true}};
  return *table;
}

FontTable& Fonts() {
  static auto* const table = new FontTable{LogFont{.height = -13, .antialiased = true}};
  return *table;
}

PenHandle GetStockObject(StockPen which) { return PenTable::Stock(which); }
BrushHandle GetStockObject(StockBrush which) { return BrushTable::Stock(which); }

PenHandle CreatePen(PenStyle style, int32_t width, ColorRef color) {
  width = std::clamp(width, 1, kMaxToolSize);
  // Tested after the clamp, so a dashed pen of width 0 becomes 1 and keeps its gaps, while one of
  // width 5 turns solid. A null pen stays null at any width.
  if (width > 1 && style != PS_NULL) style = PS_SOLID;
  return Pens().Add({style, width, color});
}

BrushHandle CreateSolidBrush(ColorRef color) { return Brushes().Add({.color = color}); }

BrushHandle CreateHatchBrush(HatchStyle style, ColorRef color) {
  return Brushes().Add({.color = color, .hatch = style});
}

FontHandle CreateFontIndirect(const LogFont& font) {
  LogFont made = font;
  // A height of 0 takes that of the initial font, -13. Others keep their sign, which decides what
  // is measured: -5000 becomes -2048.
  made.height = font.height == 0 ? Fonts().Initial()->height
                                 : std::clamp(font.height, -kMaxToolSize, kMaxToolSize);
  return Fonts().Add(std::move(made));
}

PenHandle SelectObject(DcHandle dc, PenHandle pen) {
  return Select(dc, Pens(), &DrawingState::pen, pen);
}

BrushHandle SelectObject(DcHandle dc, BrushHandle brush) {
  return Select(dc, Brushes(), &DrawingState::brush, brush);
}

FontHandle SelectObject(DcHandle dc, FontHandle font) {
  return Select(dc, Fonts(), &DrawingState::font, font);
}

bool DeleteObject(PenHandle pen) { return Pens().Delete(pen); }
bool DeleteObject(BrushHandle brush) { return Brushes().Delete(brush); }
bool DeleteObject(FontHandle font) { return Fonts().Delete(font); }

}  // namespace platform
