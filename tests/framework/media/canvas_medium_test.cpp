/*
 * Draws on ZRCanvas objects and checks what reaches the window, which rectangles the owner is told
 * to repaint, and which scripts run. Make gives a canvas with a red brush and no pen, recorded
 * from the start, so load and show appear in the lists. Drawing on an unloaded canvas loads it,
 * and several tests depend on that. RecordingScene replaces the usual owner where the repaint
 * rectangles themselves are compared.
 */
#include "framework/media/canvas_medium.h"

#include "framework/display/region/region.h"
#include "tests/support/metafile_builder.h"
#include "tests/support/picture_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class RecordingScene : public TScene {
 public:
  // Keeps the rectangle exactly as passed, so negative sizes stay visible to the tests.
  void Invalidate(const TRect& rect) override { invalidated.push_back(rect); }

  std::vector<TRect> invalidated;
};

class CanvasMediumTest : public PictureFixture {
 protected:
  static constexpr TRect kPlace{10, 10, 4, 2};

  ZRCanvas* Make(int32_t flags = k_NoFlag) {
    auto* canvas =
        scene->Create<ZRCanvas>(kPlace.width, kPlace.height, kPlace.left, kPlace.top, flags, scene);
    scripts.Record(canvas);
    canvas->SetPenStyle(1, kPenNone);
    canvas->SetBrushColor(ColorOf('R'));
    return canvas;
  }
};

TEST_F(CanvasMediumTest, EveryKindOfDrawingReachesTheStage) {
  WritePicture("p.dib", {"BG", "YB"});
  auto* picture = scene->Create<ZRPicture>("p.dib", 0, 0, k_NoFlag, scene);
  // The record lists bottom, right, top and left. The shape runs from -1 to 2 across, and only
  // column 0 comes out white.
  drives.Write("p.wmf", MetaFileBuilder().Add(kMetaRectangle, {9, 2, -1, -1}).File());

  // On an opaque canvas, untouched pixels read as dots. The green pixel of p.dib also leaves a
  // dot, because green is not painted.
  const std::pair<std::function<void(ZRCanvas&)>, Sketch> cases[] = {
      {[](ZRCanvas& c) {
         c.Rectangle(TPoint{1, 1}, TPoint{2, 1});
       },
       {"....", ".RR."}},
      {[](ZRCanvas& c) {
         c.Ellipse(TRect{3, 0, 1, 2});
       },
       {"...R", "...R"}},
      {[](ZRCanvas& c) { c.DrawDIB(1, 0, "p.dib", kF_Media); }, {".B..", ".YB."}},
      {[&](ZRCanvas& c) { c.DrawGraphic(3, 0, *picture); }, {"...B", "...Y"}},
      {[](ZRCanvas& c) { c.DrawMetaFile(0, 0, 0, 0, "p.wmf", kF_Media); }, {"W...", "W..."}},
      {[](ZRCanvas& c) {
         ZRRegion region(0, 0, 0, 0);
         c.OpenRegion(region);
         // The line ends (4, 0), (4, 1), (1, 1) and (1, 0) enclose columns 1 to 3 of row 0; the
         // right and bottom edges are not part of the region.
         for (const TPoint to : {TPoint{4, 0}, {4, 1}, {1, 1}, {1, 0}}) c.Line({}, to);
         c.CloseRegion(region);
         c.DrawRegion(region, {}, 1, kPenSolid, ColorOf('Y'), kBrushSolid);
       },
       {".YYY", "...."}},
  };
  for (const auto& [draw, expected] : cases) {
    const std::unique_ptr<ZRCanvas> canvas(Make(k_Opaque));
    canvas->Show();
    // Lets the first painting pass, so the drawing must get itself onto the window.
    Settle();
    draw(*canvas);
    EXPECT_EQ(Seen(kPlace), expected);
  }
}

TEST_F(CanvasMediumTest, ShapesInvalidateTheirBoxGrownByThePen) {
  auto* owner = new RecordingScene;
  auto* canvas = owner->Create<ZRCanvas>(200, 20, 30, 40, k_NoFlag, owner);
  canvas->Line(0, 5, 199, 0);
  // The first rectangle is the whole canvas, from loading. The line starts at 30 + 0 and 40 + 5; a
  // pen of 1 moves that to (29, 44) and adds 2 to each extent, giving 201 by 2.
  EXPECT_THAT(owner->invalidated, ElementsAre(TRect{30, 40, 200, 20}, TRect{29, 44, 201, 2}));

  owner->invalidated.clear();
  canvas->SetPenStyle(3, kPenSolid);
  canvas->Rectangle(10, 5, 20, 10);
  // Negative extents grow the other way: the start (80, 45) moves to (83, 48), and -20 by -1
  // becomes -26 by -7.
  canvas->Line(50, 5, -20, -1);
  canvas->SetPenStyle(-3, kPenSolid);
  // A negative pen width shrinks the box. The height goes from -10 to -4, while the width, 4 less
  // 6, stops at 0.
  canvas->Ellipse(10, 5, 4, -10);
  canvas->SetFont(std::nullopt, {}, 12, kFontRegular, kFontAlignLeft);
  canvas->DrawText(0, 0, "unseen");
  EXPECT_THAT(owner->invalidated,
              ElementsAre(TRect{37, 42, 26, 16}, TRect{83, 48, -26, -7}, TRect{43, 42, 0, -4}));
}

TEST_F(CanvasMediumTest, HidingDiscardsTheDrawingButNotTheSettings) {
  ZRCanvas* canvas = Make();
  canvas->Rectangle(0, 0, 1, 2);
  canvas->Show();
  EXPECT_THAT(Seen(kPlace), ElementsAre("RWWW", "RWWW"));
  canvas->Hide();
  // Loads a fresh surface: the earlier column is gone, but the red brush and the absent pen still
  // apply.
  canvas->Rectangle(3, 0, 1, 1);
  canvas->Show();
  EXPECT_THAT(Seen(kPlace), ElementsAre("WWWR", "WWWW"));
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "show", "hide", "unload", "load", "show"));
}

TEST_F(CanvasMediumTest, ACopySharesThePixelsUntilOneIsResized) {
  ZRCanvas* model = Make(k_Opaque);
  auto* copy = scene->Create<ZRCanvas>(*model, 0, 0, k_Opaque, scene);
  model->Show();
  copy->Show();
  model->Rectangle(0, 0, 2, 1);
  scripts.Take();

  // Resizing gives the model a new, empty surface, which is why load runs again, and leaves the
  // old pixels to the copy.
  model->SetSize({5, 1});
  EXPECT_THAT(scripts.Take(), ElementsAre("load"));
  EXPECT_THAT(Seen({0, 0, 4, 2}), ElementsAre("RR..", "...."));
  EXPECT_THAT(Seen({10, 10, 6, 1}), ElementsAre(".....W"));
}

TEST_F(CanvasMediumTest, FormattedTextIsCutAt255Characters) {
  struct Listener : ZRCanvas {
    void DrawText(int32_t, int32_t, std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
  } canvas;
  canvas.DrawTextF(0, 0, "%d%%", 42);
  canvas.DrawTextF(0, 0, "%s", std::string(999, 'x').c_str());
  EXPECT_THAT(canvas.texts, ElementsAre("42%", std::string(255, 'x')));
}

TEST_F(CanvasMediumTest, TextUsesTheFontThatWasSet) {
  auto* canvas = scene->Create<ZRCanvas>(30, 30, 0, 0, k_NoFlag, scene);
  canvas->Show();
  canvas->SetFont("Arial", ColorOf('B'), 14, kFontBold, kFontAlignRight);
  canvas->DrawText(15, 0, "H");
  EXPECT_THAT(Seen({0, 0, 15, 30}), Contains(testing::HasSubstr("BBBBBB")));
  EXPECT_THAT(Seen({15, 0, 15, 30}), testing::Each(std::string(15, 'W')));
}

TEST_F(CanvasMediumTest, SurvivesHavingNoOwnerNoSizeOrNoLifeAfterLoading) {
  ZRCanvas bare;
  bare.Print(0, 0, 0, 0);
  EXPECT_THAT(host.boxes, IsEmpty());
  bare.Rectangle(0, 0, 5, 5);
  bare.DrawText(0, 0, "nowhere");
  EXPECT_TRUE(bare.GetState(kLoaded));

  ZRCanvas* doomed = Make();
  // Deletes the canvas while Line is still loading it, so Line must not touch the canvas after the
  // script.
  doomed->Script(kNameLoad, &scripts, [doomed] { delete doomed; });
  doomed->Line(0, 0, 1, 1);
  EXPECT_THAT(scripts.Take(), ElementsAre("load"));
}

}  // namespace
