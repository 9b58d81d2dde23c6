/*
 * Draws on small canvases and compares the pixels with a sketch, which has one letter per pixel
 * and one string per row. The tests create the surface first, then draw, then read the surface
 * back. What a call leaves selected there, such as a pen, a font or the background mode, carries
 * over to later calls and is part of what is checked. Pictures are written to the fixture's
 * drives, and faults in loading them are looked for in the host's debug lines.
 */
#include "framework/display/canvas.h"

#include "framework/base/exception.h"
#include "framework/display/region/region.h"
#include "platform/graphics/drawing.h"
#include "tests/support/dib_builder.h"
#include "tests/support/display_fixture.h"
#include "tests/support/metafile_builder.h"
#include "tests/support/test_bitmap.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

class CanvasTest : public DisplayTest {
 protected:
  // With kPenNone the brush alone paints the area; the red of width 1 that is passed leaves no
  // outline.
  void Fill(TCanvas& target, const TRect& area, char color, TBrushStyle style = kBrushSolid) {
    target.DrawRect(area.left, area.top, area.width, area.height, red, 1, kPenNone, ColorOf(color),
                    style);
  }

  platform::Rect Inked() const {
    return InkedArea(canvas.GetSurface(), {0, 0, canvas.GetWidth(), canvas.GetHeight()});
  }

  const TColor red = ColorOf('R');
  const TColor blue = ColorOf('B');
  TCanvas canvas;
};

TEST_F(CanvasTest, DrawsShapesByCornerAndSize) {
  canvas.CreateSurface(12, 4);
  canvas.DrawRect(0, 0, 3, 3, red, 1, kPenSolid, blue, kBrushSolid);
  canvas.DrawEllipse(3, 0, 5, 3, blue, 1, kPenSolid, red, kBrushNone);
  // 65545 lands in column 9, so the position counts modulo 65536.
  Fill(canvas, {0x10000 + 9, 1, 2, 2}, 'Y');
  // Columns 5, 4 and 3 are drawn; the end point at 5 - 3 = 2 is left out.
  canvas.DrawLine(5, 3, -3, 0, ColorOf('G'), 1, kPenSolid);
  canvas.DrawLine(0, 3, 12, 0, red, 1, kPenNone);
  EXPECT_THAT(SketchOf(canvas),
              ElementsAre("RRR.BBB.....", "RBRB...B.YY.", "RRR.BBB..YY.", "...GGG......"));
}

TEST_F(CanvasTest, EachBrushStyleHasItsHatchAndTextMakesTheGapsTransparent) {
  canvas.CreateSurface(8, 8);
  // The patch that is read starts at (3, 3), so a hatch line in row 4 or column 4 shows up in its
  // second row or column.
  const std::pair<TBrushStyle, Sketch> cases[] = {
      {kBrushDiagonal, {"BW", "WB"}},   {kBrushDiagonal2, {"WB", "BW"}},
      {kBrushCrossHatch, {"WB", "BB"}}, {kBrushDiagonalCrossHatch, {"BB", "BB"}},
      {kBrushHorizontal, {"WW", "BB"}}, {kBrushVertical, {"WB", "WB"}},
  };
  for (const auto& [style, expected] : cases) {
    // The gaps of a hatch are painted white as long as the background is opaque, so each fill
    // covers the one before.
    Fill(canvas, {0, 0, 8, 8}, 'B', style);
    EXPECT_EQ(SketchOf(canvas, {3, 3, 2, 2}), expected) << style;
  }
  // Drawing text leaves the background mode transparent, so the gaps of the next hatch keep what
  // was there. Row 3 is still the "WB" of the vertical hatch, the last in the table, and row 4 is
  // the new red line.
  canvas.DrawText(0, 0, "", "Arial", red, 12, kFontRegular, kFontAlignLeft);
  Fill(canvas, {0, 0, 8, 8}, 'R', kBrushHorizontal);
  EXPECT_THAT(SketchOf(canvas, {3, 3, 2, 2}), ElementsAre("WB", "RR"));
}

TEST_F(CanvasTest, TextBeginsEndsOrIsCentredAtX) {
  canvas.CreateSurface(100, 24);
  canvas.DrawText(50, 2, "HH", "Arial", red, 12, kFontBold, kFontAlignLeft);
  const platform::Rect left = Inked();
  // 12 points are 16 pixels, of which a capital takes about seven tenths.
  EXPECT_NEAR(left.Height(), 11, 1);
  EXPECT_NEAR(left.left, 51, 1);

  // Measured with the font that DrawText left selected on the surface, so this must follow the
  // first text.
  const int32_t width = platform::GetTextExtent(canvas.GetSurface(), "HH").width;
  for (const auto& [align, shift] :
       {std::pair{kFontAlignRight, width}, std::pair{kFontAlignCenter, width / 2}}) {
    canvas.Clear(ColorOf('.'));
    canvas.DrawText(50, 2, "HH", "Arial", red, 12, kFontBold, align);
    EXPECT_EQ(Inked(), left.Moved(-shift, 0));
  }
}

TEST_F(CanvasTest, KeepsOneObjectOfAKindAndDeletesItInTheEnd) {
  // A selected pen can only be learnt by selecting another, so a stock pen goes in for a moment
  // and the canvas's own is put back.
  const auto peekPen = [](const TCanvas& owner) {
    const auto pen = SelectObject(owner.GetSurface(), GetStockObject(platform::BLACK_PEN));
    SelectObject(owner.GetSurface(), pen);
    return pen;
  };
  auto own = std::make_unique<TCanvas>();
  own->CreateSurface(4, 4);
  own->DrawLine(0, 0, 1, 1, red, 1, kPenSolid);
  const platform::PenHandle first = peekPen(*own);
  own->DrawRegion(ZRRegion(0, 0, 1, 1), red, 1, kPenSolid, blue, kBrushSolid);
  // Drawing a region leaves the stock pen selected, and the next line has to select a pen again.
  EXPECT_EQ(peekPen(*own), GetStockObject(platform::BLACK_PEN));
  own->DrawLine(0, 0, 1, 1, red, 1, kPenSolid);
  const platform::PenHandle second = peekPen(*own);
  own->DrawLine(0, 0, 1, 1, red, 1, kPenSolid);
  const platform::PenHandle third = peekPen(*own);
  own.reset();
  // DeleteObject fails for a handle that is already gone, which shows that the canvas deleted its
  // pens.
  for (const auto pen : {first, second, third}) EXPECT_FALSE(DeleteObject(pen));
}

TEST_F(CanvasTest, PicturesAreClippedOnEverySide) {
  canvas.CreateSurface(3, 2);
  canvas.Clear(ColorOf('W'));
  drives.Write("p.dib", DibBuilder(2, 2).Fill(kBlue555).Set(0, 0, kRed555).File());
  // Only the picture's red corner falls on the surface, at (2, 1). In the next call only its pixel
  // (1, 1) does, which gives the blue at (0, 0).
  canvas.DrawDIB(2, 1, "p.dib", kF_None);
  canvas.DrawDIB(-1, -1, "p.dib", kF_None);
  canvas.DrawDIB(9, 9, "p.dib", kF_None);
  canvas.DrawDIB(0, 0, "missing.dib", kF_None);
  EXPECT_THAT(SketchOf(canvas), ElementsAre("BWW", "WWR"));
  EXPECT_THAT(host.debugLines, Contains("'missing.dib' TCanvas: could not load picture"));
}

TEST_F(CanvasTest, TheEndsOfLinesMakeARegionThatPaintsAsItIsHit) {
  canvas.CreateSurface(8, 7);
  ZRRegion region(0, 0, 0, 0);
  EXPECT_TRUE(canvas.OpenRegion(region));
  // The region is built from the end points alone: the first line starts at (9, 9), but only its
  // end (7, 0) counts. No pen is needed for that.
  for (const TRect line : {TRect{9, 9, -2, -9}, {7, 0, 0, 6}, {7, 6, -7, 0}, {0, 6, 0, -6}}) {
    canvas.DrawLine(line.left, line.top, line.width, line.height, red, 1, kPenNone);
  }
  EXPECT_TRUE(canvas.CloseRegion(region));
  // The region is closed, so this end point must not widen its bounds.
  canvas.DrawLine(0, 0, 50, 50, red, 1, kPenNone);
  EXPECT_EQ(region.GetBounds(), (TRect{0, 0, 7, 6}));

  // The hole covers columns 2 to 4 and rows 2 and 3; column 1 and row 1, where the subtracted
  // rectangle begins, stay in the region.
  region -= ZRRegion(1, 1, 4, 3);
  // The region is filled by the brush alone: the red pen of width 3 leaves no trace.
  canvas.DrawRegion(region, red, 3, kPenSolid, blue, kBrushSolid);
  const Sketch painted = SketchOf(canvas);
  EXPECT_THAT(painted, ElementsAre("BBBBBBB.", "BBBBBBB.", "BB...BB.", "BB...BB.", "BBBBBBB.",
                                   "BBBBBBB.", "........"));
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(region.CheckHit(x, y), painted[y][x] == 'B');
  }

  EXPECT_THROW(TCanvas().DrawRegion(region, red, 1, kPenSolid, blue, kBrushSolid),
               ZRAssertException);
}

TEST_F(CanvasTest, LinesAreStillDrawnAfterTheOpenRegionIsGone) {
  canvas.CreateSurface(3, 1);
  auto region = std::make_unique<ZRRegion>(0, 0, 0, 0);
  ASSERT_TRUE(canvas.OpenRegion(*region));
  // The region dies while still open. The canvas must not record the next line into it, and must
  // draw that line as usual.
  region.reset();
  canvas.DrawLine(0, 0, 2, 0, red, 1, kPenSolid);
  EXPECT_THAT(SketchOf(canvas), ElementsAre("RR."));
}

TEST_F(CanvasTest, PlaysOnlyFilesNamedAsMetafilesAndReportsTheirFaults) {
  canvas.CreateSurface(3, 1);
  MetaFileBuilder builder;
  builder.Add(kMetaCreatePen, {0, 0, 0, 0x00FF, 0}).Add(kMetaSelectObject, {0});
  // Metafile parameters are stored last first, so the window is 300 wide and 100 high, and the
  // line runs to x = 200.
  builder.Add(kMetaSetWindowExt, {100, 300}).Add(kMetaLineTo, {0, 200});
  const std::vector<uint8_t> good = builder.File();
  std::vector<uint8_t> boastful = good;
  // Behind the 22-byte placeable header, offset 6 of the metafile header holds the size of the
  // file; here it claims far more than there is.
  std::fill_n(boastful.begin() + 22 + 6, 4, 0xFF);

  // A name counts as a metafile when "wmf", in either case, follows its first dot; other names are
  // passed over without a debug line. The cut file still draws its line before the fault is
  // reported.
  const struct {
    std::string name;
    std::vector<uint8_t> file;
    std::string pixels;
    std::vector<std::string> lines;
  } cases[] = {
      {"picture.WMF", good, "RR.", {}},
      {"huge.wmf", boastful, "RR.", {}},
      {"picture.bmp", good, "...", {}},
      {"a.b.wmf", good, "...", {}},
      {"wmf", good, "...", {}},
      {"bare.wmf", builder.Bits(), "...", {"TCanvas: error opening bare.wmf"}},
      {"cut.wmf", {good.begin(), good.end() - 2}, "RR.", {"TCanvas: error playing cut.wmf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drives.Write(c.name, c.file);
    canvas.Clear(ColorOf('.'));
    host.debugLines.clear();
    // The place and size given here have no effect: the picture is stretched over the whole
    // canvas, so 200 of 300 units become 2 of 3 pixels.
    canvas.DrawMetaFile(1, 1, 1, 1, c.name, kF_None);
    EXPECT_THAT(SketchOf(canvas), ElementsAre(c.pixels));
    EXPECT_EQ(host.debugLines, c.lines);
  }
  canvas.DrawMetaFile(0, 0, 0, 0, "none.wmf", kF_None);
  EXPECT_THAT(host.debugLines, Contains("TCanvas: could not open metafile none.wmf"));
}

}  // namespace
