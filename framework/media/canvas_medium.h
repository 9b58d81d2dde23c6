// A picture whose pixels are drawn by the program, with a current pen, brush and font.
//
// Coordinates are the canvas's own, and a shape is a corner and a size. Every drawing loads the
// canvas first, and has the scene redraw what it may have changed. The drawing lasts only while the
// canvas is loaded: without k_DontDispose, hiding it starts it again from black.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/display/canvas.h"
#include "framework/media/picture.h"

class ZRCanvas : public ZRPicture {
 public:
  static constexpr TClassTag kTag = MakeTag("CNVS");

  ZRCanvas() = default;
  ZRCanvas(int32_t width, int32_t height, int32_t x, int32_t y, int32_t flags, TScene* owner,
           int32_t tag = 0);
  /// Has no size of its own, and shares the model's pixels once that is loaded.
  ZRCanvas(ZRCanvas& model, int32_t x, int32_t y, int32_t flags, TScene* owner, int32_t tag = 0);

  bool Isa(TClassTag tag) const override { return tag == kTag || ZRPicture::Isa(tag); }
  TClassTag GetType() const override { return kTag; }

  void Load() override;

  virtual void SetPenColor(const TColor& color) { mPenColor = color; }
  virtual void SetPenStyle(int32_t width, TPenStyle style);
  virtual void SetBrushColor(const TColor& color) { mBrushColor = color; }
  virtual void SetBrushStyle(TBrushStyle style) { mBrushStyle = style; }
  /// Without a name, no text is drawn.
  virtual void SetFont(std::optional<std::string_view> name, TColor color, int32_t size,
                       TFontAttrib attrib, TFontAlign align);

  // The other forms of each shape call the first, so overriding that one serves all three.
  virtual void Line(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void Line(const TPoint& corner, const TPoint& size);
  virtual void Line(const TRect& rect);
  virtual void Rectangle(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void Rectangle(const TPoint& corner, const TPoint& size);
  virtual void Rectangle(const TRect& rect);
  virtual void Ellipse(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void Ellipse(const TPoint& corner, const TPoint& size);
  virtual void Ellipse(const TRect& rect);

  virtual void DrawText(int32_t x, int32_t y, std::string_view text);
  /// A text of more than 255 characters is cut.
  [[gnu::format(printf, 4, 5)]] virtual void DrawTextF(int32_t x, int32_t y, const char* format,
                                                       ...);

  // These are TCanvas's operations, which has their contracts.
  virtual void DrawRegion(const ZRRegion& region, TColor penColor, int32_t penWidth,
                          TPenStyle penStyle, TColor brushColor, TBrushStyle brushStyle);
  virtual void DrawDIB(int32_t x, int32_t y, std::string_view file, TFileMode mode);
  virtual void DrawImage(int32_t x, int32_t y, TImage& image);
  virtual void DrawMetaFile(int32_t x, int32_t y, int32_t width, int32_t height,
                            std::string_view file, TFileMode mode);
  virtual void OpenRegion(ZRRegion& region);
  virtual void CloseRegion(ZRRegion& region);

  /// Draws as much of another medium as fits, and loads it for that if need be.
  virtual void DrawGraphic(int32_t x, int32_t y, ZRGraphic& graphic);

  /// Starts again from black. Whoever shared the old pixels keeps them.
  virtual void SetSize(int32_t width, int32_t height);
  virtual void SetSize(const TPoint& size) { SetSize(size.x, size.y); }

  /// The numbers go to TCanvas::Print as they are, so the last three are its switches: landscape,
  /// centre and fit. A canvas that is not loaded prints nothing.
  virtual void Print(int32_t x, int32_t y, int32_t width, int32_t height);

 private:
  void LoadBlank();

  /// Loads the canvas and calls `draw` with it. False when it cannot be loaded or this is gone.
  template <typename Draw>
  bool WithCanvas(Draw draw);
  void InvalidateShape(const TRect& shape) const;

  TColor mPenColor{0, 0, 0};
  int32_t mPenWidth = 1;
  TPenStyle mPenStyle = kPenSolid;
  TColor mBrushColor{0, 0, 0};
  TBrushStyle mBrushStyle = kBrushSolid;
  TFontAttrib mFontAttrib = kFontRegular;
  TColor mFontColor{0, 0, 0};
  TFontAlign mFontAlign = kFontAlignLeft;
  int32_t mFontSize = 12;
  std::optional<std::string> mFontName = "Arial";
};
