// A device surface that can be drawn on with lines, shapes, text, pictures, metafiles and regions,
// and that can print itself.
//
// Coordinates are the canvas's own pixels, and only their low 16 bits count. A drawing that fails
// writes a debug line at most.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/base/file.h"
#include "framework/display/palette_buffer.h"
#include "platform/handle.h"

class TCustomRegion;
class ZRRegion;

/// A pen of an unknown style draws solid, and so does a dashed one that is wider than a pixel.
enum TPenStyle : int16_t { kPenSolid, kPenDash, kPenNone };

/// A brush of an unknown style fills solid. The gaps of hatches and dashes are white until the
/// canvas has drawn text, and left as they are from then on.
enum TBrushStyle : int16_t {
  kBrushSolid,
  kBrushDiagonal,  ///< Top left to bottom right.
  kBrushCrossHatch,
  kBrushDiagonalCrossHatch,
  kBrushDiagonal2,  ///< Bottom left to top right.
  kBrushHorizontal,
  kBrushVertical,
  kBrushNone,
};

enum TFontAttrib : int16_t { kFontRegular, kFontBold };

/// Whether a text begins at its x, ends there, or is centred on it.
enum TFontAlign : int16_t { kFontAlignLeft, kFontAlignRight, kFontAlignCenter };

class TCanvas : public TPaletteBuffer {
 public:
  static constexpr TClassTag kTag = MakeTag("CNVS");

  /// Its size comes later, with CreateSurface.
  TCanvas() { TBuffer::SetClass(kTag); }
  ~TCanvas() override;

  bool Isa(TClassTag tag) const override { return tag == kTag || TPaletteBuffer::Isa(tag); }

  /// Its end point joins the region that is being recorded.
  virtual void DrawLine(int32_t x, int32_t y, int32_t dx, int32_t dy, TColor color, int32_t width,
                        TPenStyle style);
  virtual void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, TColor penColor,
                        int32_t penWidth, TPenStyle penStyle, TColor brushColor,
                        TBrushStyle brushStyle);
  virtual void DrawEllipse(int32_t x, int32_t y, int32_t width, int32_t height, TColor penColor,
                           int32_t penWidth, TPenStyle penStyle, TColor brushColor,
                           TBrushStyle brushStyle);

  /// One line, with its top at y. `size` is in points.
  virtual void DrawText(int32_t x, int32_t y, std::string_view text, std::string_view fontName,
                        TColor color, int32_t size, TFontAttrib attrib, TFontAlign align);

  // Both leave out the pixels in the stage's transparent colour, and the black ones.
  virtual void DrawDIB(int32_t x, int32_t y, std::string_view file, TFileMode mode);
  virtual void DrawImage(int32_t x, int32_t y, TImage& image);

  /// Plays a placeable metafile over the whole canvas: the rectangle is not used. Nothing happens
  /// unless the first dot of the name begins ".wmf".
  virtual void DrawMetaFile(int32_t x, int32_t y, int32_t width, int32_t height,
                            std::string_view file, TFileMode mode);

  /// Fills the region and draws no outline: the pen is not used. Fails an assertion without a
  /// surface.
  virtual void DrawRegion(const ZRRegion& region, TColor penColor, int32_t penWidth,
                          TPenStyle penStyle, TColor brushColor, TBrushStyle brushStyle);

  /// The recording lasts until CloseRegion, or until the region is destroyed.
  virtual bool OpenRegion(ZRRegion& region);
  virtual bool CloseRegion(ZRRegion& region);

  /// One page on the default printer. With `fit` the picture is stretched over nine tenths of it
  /// each way; otherwise a pixel is 1/72 inch. The user is told when printing fails.
  virtual void Print(int32_t unused, bool landscape, bool centre, bool fit);

 private:
  void UsePen(TColor color, int32_t width, TPenStyle style);
  void UseBrush(TColor color, TBrushStyle style);

  std::weak_ptr<TCustomRegion> mRecordingRegion;

  // What the device context held before the canvas's own objects, which stay selected between
  // drawings. Null while the canvas has none of that kind.
  platform::PenHandle mOldPen;
  platform::BrushHandle mOldBrush;
  platform::FontHandle mOldFont;
};
