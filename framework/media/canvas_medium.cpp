/*
 * Lets the program draw into a picture's buffer. A drawing method wraps a TCanvas operation in a
 * lambda and passes it to WithCanvas, which loads the canvas, holds on to the buffer during the
 * call and reports whether this object still exists; the changed area is invalidated only if it
 * does. Lines, rectangles and ellipses invalidate their shape widened by the pen, while text,
 * images and drawn regions invalidate the whole bounds. The current pen, brush and font are read
 * when the lambda runs, so a change made by the "load" script already counts.
 */
#include "framework/media/canvas_medium.h"

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <utility>

#include "framework/base/text.h"
#include "framework/display/transparent_color.h"
#include "framework/media/load_and_dispose.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"

namespace {

// Counts the terminator, so 255 characters of a formatted text remain.
constexpr size_t kFormattedTextSize = 256;

/// Grows a shape by `margin` on every side, whichever way its width and height point. A negative
/// margin shrinks it, but not past nothing.
TRect Grown(const TRect& shape, int32_t margin) {
  // No pen is wider than this, and within it negating the margin cannot overflow.
  margin = std::clamp<int32_t>(margin, INT16_MIN, INT16_MAX);
  TRect grown = shape;
  // A negative inset grows the rectangle. With a negative width the shape runs leftward from its
  // corner, so the sign turns round: a width of -10 and a margin of 2 move the corner 2 to the
  // right and give -14.
  grown.Inset(shape.width < 0 ? margin : -margin, shape.height < 0 ? margin : -margin);
  // A changed sign means that the shape has shrunk past nothing: a width of 4 with a margin of -3
  // becomes 4 - 6 = -2, and is set to 0.
  if ((grown.width < 0) != (shape.width < 0)) grown.width = 0;
  if ((grown.height < 0) != (shape.height < 0)) grown.height = 0;
  return grown;
}

}  // namespace

ZRCanvas::ZRCanvas(int32_t width, int32_t height, int32_t x, int32_t y, int32_t flags,
                   TScene* owner, int32_t tag)
    : ZRPicture("", x, y, flags, owner, tag) {
  // There is no file to give a size, so LoadBlank later takes the surface's size from these
  // bounds.
  mBounds.width = width;
  mBounds.height = height;
}

ZRCanvas::ZRCanvas(ZRCanvas& model, int32_t x, int32_t y, int32_t flags, TScene* owner, int32_t tag)
    : ZRCanvas(0, 0, x, y, flags, owner, tag) {
  // Joins the model's group, which is where Load looks for pixels before it makes a blank surface.
  model.RegisterDependent(this);
}

void ZRCanvas::Load() {
  if (!GetState(kLoaded) && !LoadFromGroup()) LoadBlank();
}

void ZRCanvas::LoadBlank() {
  const TScene::Pin pin(GetOwner());
  const TWatch self(this);
  std::shared_ptr<TCanvas> canvas = TryMake<TCanvas>();
  if (canvas == nullptr || !self) return;
  // With empty bounds the canvas gets no surface here, but still counts as loaded.
  if (!mBounds.IsEmpty()) canvas->CreateSurface(mBounds.width, mBounds.height);
  if (gStage != nullptr) canvas->SetPalette(gStage->GetPalette());
  mBuffer = std::move(canvas);
  // Set before the "load" script, whose drawing calls would otherwise start another load through
  // WithCanvas.
  SetState(kLoaded);
  Clear();
  if (self) DoScript(kNameLoad);
}

// A false result may mean that this object is gone, so a caller must not touch a member after it.
template <typename Draw>
bool ZRCanvas::WithCanvas(Draw draw) {
  const TScene::Pin pin(GetOwner());
  const TWatch self(this);
  if (!EnsureLoaded(*this)) return false;
  // Drawing may allocate, and the memory relief of an allocation may unload this medium.
  const auto canvas = std::dynamic_pointer_cast<TCanvas>(mBuffer);
  // The operations need a TCanvas; with no buffer, or one of another kind, nothing is drawn.
  if (canvas == nullptr) return false;
  draw(*canvas);
  return static_cast<bool>(self);
}

// Takes a shape in the canvas's own coordinates. With a pen of 3, a 10 x 10 shape at (5, 5) grows
// to 16 x 16 at (2, 2); on a canvas at (100, 50), the owner redraws 16 x 16 at (102, 52).
void ZRCanvas::InvalidateShape(const TRect& shape) const {
  if (GetOwner() == nullptr) return;
  const TScene::Pin pin(GetOwner());
  TRect area = Grown(shape, mPenWidth);
  area.Offset(mBounds.GetLocation());
  GetOwner()->Invalidate(area);
}

void ZRCanvas::SetPenStyle(int32_t width, TPenStyle style) {
  mPenWidth = width;
  mPenStyle = style;
}

void ZRCanvas::SetFont(std::optional<std::string_view> name, TColor color, int32_t size,
                       TFontAttrib attrib, TFontAlign align) {
  // Copied into a string of its own, so the caller's text need not outlive the call.
  mFontName = name;
  mFontColor = color;
  mFontSize = size;
  mFontAttrib = attrib;
  mFontAlign = align;
}

void ZRCanvas::Line(int32_t x, int32_t y, int32_t width, int32_t height) {
  const auto draw = [&](TCanvas& canvas) {
    canvas.DrawLine(x, y, width, height, mPenColor, mPenWidth, mPenStyle);
  };
  if (WithCanvas(draw)) InvalidateShape({x, y, width, height});
}

void ZRCanvas::Line(const TPoint& corner, const TPoint& size) {
  Line(corner.x, corner.y, size.x, size.y);
}

void ZRCanvas::Line(const TRect& rect) { Line(rect.left, rect.top, rect.width, rect.height); }

void ZRCanvas::Rectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
  const auto draw = [&](TCanvas& canvas) {
    canvas.DrawRect(x, y, width, height, mPenColor, mPenWidth, mPenStyle, mBrushColor, mBrushStyle);
  };
  if (WithCanvas(draw)) InvalidateShape({x, y, width, height});
}

void ZRCanvas::Rectangle(const TPoint& corner, const TPoint& size) {
  Rectangle(corner.x, corner.y, size.x, size.y);
}

void ZRCanvas::Rectangle(const TRect& rect) {
  Rectangle(rect.left, rect.top, rect.width, rect.height);
}

void ZRCanvas::Ellipse(int32_t x, int32_t y, int32_t width, int32_t height) {
  const auto draw = [&](TCanvas& canvas) {
    canvas.DrawEllipse(x, y, width, height, mPenColor, mPenWidth, mPenStyle, mBrushColor,
                       mBrushStyle);
  };
  if (WithCanvas(draw)) InvalidateShape({x, y, width, height});
}

void ZRCanvas::Ellipse(const TPoint& corner, const TPoint& size) {
  Ellipse(corner.x, corner.y, size.x, size.y);
}

void ZRCanvas::Ellipse(const TRect& rect) { Ellipse(rect.left, rect.top, rect.width, rect.height); }

void ZRCanvas::DrawText(int32_t x, int32_t y, std::string_view text) {
  // Tested before WithCanvas as well, so that a call without a font does not load the canvas.
  if (!mFontName) return;
  const auto draw = [&](TCanvas& canvas) {
    // The "load" script may have set another font by now.
    if (!mFontName) return;
    canvas.DrawText(x, y, text, *mFontName, mFontColor, mFontSize, mFontAttrib, mFontAlign);
  };
  if (WithCanvas(draw)) InvalidateBounds();
}

void ZRCanvas::DrawTextF(int32_t x, int32_t y, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string text = FormatV(format, arguments);
  va_end(arguments);
  DrawText(x, y, CutToSize(text, kFormattedTextSize));
}

void ZRCanvas::DrawRegion(const ZRRegion& region, TColor penColor, int32_t penWidth,
                          TPenStyle penStyle, TColor brushColor, TBrushStyle brushStyle) {
  const auto draw = [&](TCanvas& canvas) {
    canvas.DrawRegion(region, penColor, penWidth, penStyle, brushColor, brushStyle);
  };
  if (WithCanvas(draw)) InvalidateBounds();
}

void ZRCanvas::DrawDIB(int32_t x, int32_t y, std::string_view file, TFileMode mode) {
  if (WithCanvas([&](TCanvas& canvas) { canvas.DrawDIB(x, y, file, mode); })) InvalidateBounds();
}

void ZRCanvas::DrawImage(int32_t x, int32_t y, TImage& image) {
  if (WithCanvas([&](TCanvas& canvas) { canvas.DrawImage(x, y, image); })) InvalidateBounds();
}

void ZRCanvas::DrawMetaFile(int32_t x, int32_t y, int32_t width, int32_t height,
                            std::string_view file, TFileMode mode) {
  const auto draw = [&](TCanvas& canvas) { canvas.DrawMetaFile(x, y, width, height, file, mode); };
  if (WithCanvas(draw)) InvalidateBounds();
}

void ZRCanvas::OpenRegion(ZRRegion& region) {
  // The result can be ignored, because nothing after the call touches this object.
  WithCanvas([&](TCanvas& canvas) { canvas.OpenRegion(region); });
}

void ZRCanvas::CloseRegion(ZRRegion& region) {
  WithCanvas([&](TCanvas& canvas) { canvas.CloseRegion(region); });
}

void ZRCanvas::DrawGraphic(int32_t x, int32_t y, ZRGraphic& graphic) {
  // The graphic has a life of its own: loading this canvas may run a script that deletes it, so it
  // gets a separate watch.
  const TWatch source(&graphic);
  const auto draw = [&](TCanvas& canvas) {
    if (!source) return;
    const TRect bounds = graphic.GetBounds();
    // Cuts a length to the room left on the canvas. A graphic 100 wide at x = 250 on a canvas 320
    // wide keeps 70, and at x = 400 the room is -80 and nothing is left. The room is computed in
    // 64 bits, so an extreme position cannot overflow, and a negative length counts as 0 to keep
    // the limits of the clamp in order.
    const auto fitted = [](int32_t length, int64_t room) {
      return static_cast<int32_t>(std::clamp<int64_t>(room, 0, std::max(length, 0)));
    };
    const TRect part{0, 0, fitted(bounds.width, int64_t{canvas.GetWidth()} - x),
                     fitted(bounds.height, int64_t{canvas.GetHeight()} - y)};
    if (source) graphic.Render(canvas, {x, y}, part, GetStageTransparentColor());
  };
  if (WithCanvas(draw)) InvalidateBounds();
}

void ZRCanvas::SetSize(int32_t width, int32_t height) {
  // Load would return at once if this were still set. Clearing it here instead of calling Unload
  // also means that this method does not itself run the "unload" script.
  ClearState(kLoaded);
  mBuffer.reset();
  mBounds.width = width;
  mBounds.height = height;
  // Load would take the group's pixels back, and their size with them.
  if (DependentLoaded() != nullptr) {
    LoadBlank();
  } else {
    Load();
  }
}

void ZRCanvas::Print(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Looks at the buffer directly and not through WithCanvas, which would load the canvas first.
  if (const auto canvas = std::dynamic_pointer_cast<TCanvas>(mBuffer)) {
    // The first number passes unchanged and the others become switches: Print(1, 0, 1, 1) prints
    // upright, centred and fitted.
    canvas->Print(x, y != 0, width != 0, height != 0);
  }
}
