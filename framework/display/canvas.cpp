#include "framework/display/canvas.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/heap_array.h"
#include "framework/display/dib.h"
#include "framework/display/graphic.h"
#include "framework/display/region/region.h"
#include "framework/display/transparent_color.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/region.h"
#include "platform/text.h"

namespace {

using platform::DcHandle;

constexpr int32_t kPointsPerInch = 72;

/// In the order of TBrushStyle, from kBrushDiagonal on.
constexpr std::array kHatches{platform::HS_FDIAGONAL,  platform::HS_CROSS,
                              platform::HS_DIAGCROSS,  platform::HS_BDIAGONAL,
                              platform::HS_HORIZONTAL, platform::HS_VERTICAL};

platform::Rect Box(int64_t x, int64_t y, int64_t width, int64_t height) {
  return {Low16(x), Low16(y), Low16(x + width), Low16(y + height)};
}

platform::ColorRef ToColorRef(TColor color) {
  if (TGraphic::GetBitDepth() == kBitDepth8) return platform::PALETTEINDEX(color.GetIndex());
  const RGBA parts = color;
  return platform::RGB(parts.red, parts.green, parts.blue);
}

platform::PenStyle ToPlatform(TPenStyle style) {
  if (style == kPenNone) return platform::PS_NULL;
  return style == kPenDash ? platform::PS_DASH : platform::PS_SOLID;
}

platform::BrushHandle MakeBrush(TColor color, TBrushStyle style) {
  if (style == kBrushNone) return platform::GetStockObject(platform::HOLLOW_BRUSH);
  if (style >= kBrushDiagonal && style <= kBrushVertical) {
    return platform::CreateHatchBrush(kHatches[style - kBrushDiagonal], ToColorRef(color));
  }
  return platform::CreateSolidBrush(ToColorRef(color));
}

/// Selects a new object of the canvas's own. What it replaces is kept in `initial` the first time,
/// and is the canvas's previous object after that.
template <typename Handle>
void SelectOwn(DcHandle dc, Handle object, Handle& initial) {
  const Handle replaced = platform::SelectObject(dc, object);
  if (!replaced) {
    platform::DeleteObject(object);
  } else if (initial) {
    platform::DeleteObject(replaced);
  } else {
    initial = replaced;
  }
}

template <typename Handle>
void RestoreInitial(DcHandle dc, Handle& initial) {
  if (initial) platform::DeleteObject(platform::SelectObject(dc, std::exchange(initial, {})));
}

bool IsMetaFileName(std::string_view file) {
  const size_t dot = file.find('.');
  return dot != std::string_view::npos &&
         platform::StartsWithIgnoringCase(file.substr(dot), ".wmf");
}

/// The metafile behind the placeable header: as much as its own header claims and the file holds.
THeapArray<uint8_t> ReadMetaFile(TFile& file) {
  constexpr uint32_t kPlaceableHeaderSize = 22;
  std::array<uint8_t, platform::kMetaHeaderSize> header{};
  file.SetFilePosition(kPlaceableHeaderSize);
  if (file.Read(header) != header.size()) return {};

  auto bits = THeapArray<uint8_t>::TryAllocate(std::min<uint64_t>(
      platform::GetMetaFileSize(header), file.GetFileSize() - kPlaceableHeaderSize));
  file.SetFilePosition(kPlaceableHeaderSize);
  if (file.Read(bits) != bits.size()) return {};
  return bits;
}

}  // namespace

TCanvas::~TCanvas() {
  RestoreInitial(mSurface, mOldPen);
  RestoreInitial(mSurface, mOldBrush);
  RestoreInitial(mSurface, mOldFont);
}

void TCanvas::DrawLine(int32_t x, int32_t y, int32_t dx, int32_t dy, TColor color, int32_t width,
                       TPenStyle style) {
  UsePen(color, width, style);
  const platform::Rect ends = Box(x, y, dx, dy);
  platform::MoveTo(mSurface, ends.left, ends.top);
  platform::LineTo(mSurface, ends.right, ends.bottom);
  if (const auto region = mRecordingRegion.lock()) region->AddPoint(ends.right, ends.bottom);
}

void TCanvas::DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, TColor penColor,
                       int32_t penWidth, TPenStyle penStyle, TColor brushColor,
                       TBrushStyle brushStyle) {
  UsePen(penColor, penWidth, penStyle);
  UseBrush(brushColor, brushStyle);
  platform::Rectangle(mSurface, Box(x, y, width, height));
}

void TCanvas::DrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height, TColor penColor,
                          int32_t penWidth, TPenStyle penStyle, TColor brushColor,
                          TBrushStyle brushStyle) {
  UsePen(penColor, penWidth, penStyle);
  UseBrush(brushColor, brushStyle);
  platform::Ellipse(mSurface, Box(x, y, width, height));
}

void TCanvas::DrawText(int32_t x, int32_t y, std::string_view text, std::string_view fontName,
                       TColor color, int32_t size, TFontAttrib attrib, TFontAlign align) {
  const int32_t pixelsPerInch = platform::GetDeviceCaps(mSurface, platform::LOGPIXELSY);
  const platform::LogFont font{
      .height = -platform::MulDiv(Low16(size), pixelsPerInch, kPointsPerInch),
      .weight = attrib == kFontBold ? platform::FW_BOLD : platform::FW_NORMAL,
      .faceName = std::string(fontName)};
  SelectOwn(mSurface, platform::CreateFontIndirect(font), mOldFont);
  platform::SetTextColor(mSurface, ToColorRef(color));
  platform::SetBkMode(mSurface, platform::TRANSPARENT);

  const int32_t width = platform::GetTextExtent(mSurface, text).width;
  int32_t left = Low16(x);
  if (align == kFontAlignCenter) left -= width / 2;
  if (align == kFontAlignRight) left -= width;
  platform::TextOut(mSurface, left, Low16(y), text);
}

void TCanvas::DrawDIB(int32_t x, int32_t y, std::string_view file, TFileMode mode) {
  bool ok = false;
  TDib dib(file, mode, ok);
  if (ok) {
    DrawImage(x, y, dib);
  } else if (file.empty()) {
    TError::OutputWindow("TCanvas: could not load picture");
  } else {
    TError::OutputWindow("'%s' TCanvas: could not load picture", std::string(file).c_str());
  }
}

void TCanvas::DrawImage(int32_t x, int32_t y, TImage& image) {
  TBuffer picture;
  if (!picture.LoadImage(image)) return;
  const TPoint at{Low16(x), Low16(y)};
  const TRect part{0, 0, std::min(picture.GetWidth(), GetWidth() - at.x),
                   std::min(picture.GetHeight(), GetHeight() - at.y)};
  picture.DrawTo(*this, at, part, {.transparent = true, .key = GetStageTransparentColor()});
}

void TCanvas::DrawMetaFile(int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/,
                           std::string_view file, TFileMode mode) {
  if (!IsMetaFileName(file)) return;
  const std::string name(file);
  TFile source(name, mode, kF_Read);
  if (!source.Open()) {
    TError::OutputWindow("TCanvas: could not open metafile %s", name.c_str());
    return;
  }
  const THeapArray<uint8_t> bits = ReadMetaFile(source);
  const std::optional<platform::MetaFile> metafile = platform::SetMetaFileBits(bits);
  if (!metafile) {
    TError::OutputWindow("TCanvas: error opening %s", name.c_str());
  } else if (!platform::PlayMetaFile(mSurface, *metafile, {GetWidth(), GetHeight()})) {
    TError::OutputWindow("TCanvas: error playing %s", name.c_str());
  }
}

void TCanvas::DrawRegion(const ZRRegion& region, TColor /*penColor*/, int32_t /*penWidth*/,
                         TPenStyle /*penStyle*/, TColor brushColor, TBrushStyle brushStyle) {
  Assert(static_cast<bool>(mSurface));
  UseBrush(brushColor, brushStyle);
  if (!platform::PaintRgn(mSurface, region.GetRegion().GetHandle())) {
    TError::OutputWindow("%s(%d):PaintRgn failed", __FILE__, __LINE__);
  }
  RestoreInitial(mSurface, mOldPen);
  RestoreInitial(mSurface, mOldBrush);
}

bool TCanvas::OpenRegion(ZRRegion& region) {
  mRecordingRegion = region.WatchRegion();
  return region.Open();
}

bool TCanvas::CloseRegion(ZRRegion& region) {
  mRecordingRegion.reset();
  return region.Close();
}

void TCanvas::UsePen(TColor color, int32_t width, TPenStyle style) {
  SelectOwn(mSurface, platform::CreatePen(ToPlatform(style), width, ToColorRef(color)), mOldPen);
}

void TCanvas::UseBrush(TColor color, TBrushStyle style) {
  SelectOwn(mSurface, MakeBrush(color, style), mOldBrush);
}
