// The input is a placeable metafile, played on a canvas.
#include "framework/display/canvas.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/support/metafile_builder.h"

namespace {

constexpr const char* kFile = "input.wmf";

// A window that starts at -2 and spans 40 units makes every coordinate go through a shift and a
// scale: x = 30 lies (30 + 2) / 40 = 0.8 of the way across.
MetaFileBuilder Scaled() {
  return MetaFileBuilder().Add(kMetaSetWindowOrg, {-2, -2}).Add(kMetaSetWindowExt, {40, 40});
}

// Metafile records keep most parameters in reverse order, so a line's end is given as y, x and the
// ellipse as bottom, right, top, left. The points of a polyline are x, y pairs after their count.
std::string Lines(int32_t style, int32_t width) {
  return ToString(Scaled()
                      .Add(kMetaCreatePen, {style, width, 0, 0xFF, 0})
                      .Add(kMetaSelectObject, {0})
                      .Add(kMetaMoveTo, {3, 4})
                      .Add(kMetaLineTo, {30, 20})
                      .Add(kMetaPolyline, {3, 0, 0, 20, 5, 8, 30})
                      .Add(kMetaEllipse, {28, 30, 5, 1})
                      .File());
}

// Objects take the lowest free slot. The palette gets slot 0 and is deleted, so the brush takes
// over slot 0 and is the object selected.
std::string HatchedShapes() {
  return ToString(Scaled()
                      .Add(kMetaCreatePalette)
                      .Add(kMetaDeleteObject, {0})
                      .Add(kMetaCreateBrush, {2, 0, 0xFF, 4})
                      .Add(kMetaSelectObject, {0})
                      .Add(kMetaSetBkColor, {0x8080, 0})
                      .Add(kMetaRectangle, {20, 25, 2, 3})
                      .Add(kMetaPolygon, {3, 1, 1, 30, 9, 4, 25})
                      .Add(kMetaSetPolyFillMode, {2})
                      .Add(kMetaPolyPolygon, {2, 3, 3, 0, 0, 30, 0, 0, 30, 5, 5, 20, 8, 6, 12})
                      .File());
}

std::string Texts() {
  // Text is packed two characters to a 16-bit word, the first in the low byte: 0x48 and 0x69
  // become 0x6948.
  constexpr int32_t kHi = 'H' | 'i' << 8;
  return ToString(Scaled()
                      .Add(kMetaCreateFont, {-12, 0, 0, 0, 700, 0x0101, 1, 0, 0, 'A'})
                      .Add(kMetaSelectObject, {0})
                      .Add(kMetaSetTextColor, {0xFFFF, 0})
                      .Add(kMetaTextOut, {2, kHi, 4, 4})
                      .Add(kMetaSetBkMode, {1})
                      .Add(kMetaSetTextAlign, {0x1F})
                      .Add(kMetaExtTextOut, {12, 4, 2, 6, 0, 10, 30, 25, kHi})
                      .File());
}

class MetaFileFuzzer : public Fuzzer {
  std::vector<std::string> Seeds() override {
    return {Lines(1, 1), Lines(0, 5), HatchedShapes(), Texts()};
  }

  bool Read(std::string_view input) override {
    drives.Write(kFile, input);
    TCanvas canvas;
    canvas.CreateSurface(32, 32);
    canvas.DrawMetaFile(0, 0, 0, 0, kFile, kF_None);
    // The verdict is read from the debug lines. This relies on Run clearing them before each
    // input, or one refused file would make all later ones look refused.
    return !LoggedLine("TCanvas: error");
  }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<MetaFileFuzzer>(); }
