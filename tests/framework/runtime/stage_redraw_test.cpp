// Plays random changes on the stage, and compares the window with a picture painted from scratch.
#include <array>
#include <optional>
#include <random>

#include "framework/display/graphic.h"
#include "framework/runtime/window.h"
#include "tests/framework/runtime/stage_props.h"

namespace {

// Odd sizes, so that alignment meets the edges.
constexpr TPoint kStageSize{61, 37};
// Larger than the stage both ways, so a full screen stage has a border where the cursor can go but
// tiles must not show.
constexpr platform::Size kScreenSize{83, 52};

class StageRedrawTest : public AppTest, public testing::WithParamInterface<bool> {
 protected:
  StageRedrawTest() {
    // Display, resolution and mode are set before Restart, so that the new stage is made with
    // them.
    host.SetDisplay(kScreenSize, 16);
    TGraphic::SetResolution(kStageSize.x, kStageSize.y);
    TGraphic::SetFullScreen(GetParam());
    Restart();

    // A backdrop without green, so that each stage pixel has a known colour. It is left out of
    // mTiles and therefore never moves or hides.
    AddTile(PlaySpyScene(), {0, 0}, kStageSize, "BY");
    for (TScene*& scene : mScenes) scene = PlaySpyScene();
    // Three tiles share one scene and two the other, so that promoting and demoting has something
    // to reorder.
    for (TScene* scene : {mScenes[0], mScenes[0], mScenes[0], mScenes[1], mScenes[1]}) {
      mTiles.push_back(AddTile(scene, AnyPoint(), {Between(1, 25), Between(1, 25)}, "RBYG"));
    }
    mCursors = {AddWhiteCursor(drives, "small", {3, 5}),
                AddWhiteCursor(drives, "large", {13, 9}, {6, 4})};
    gStage->SetCursor(mCursors[0]);
  }

  // Both ends are included: Between(1, 25) is 1 plus a remainder from 0 to 24. `low` must not
  // exceed `high`.
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(mRandom() % (high - low + 1));
  }

  void ChangeSomething();
  /// What lies under the mask is not the stage's to keep, so it reads '#' in both pictures.
  Sketch Masked(Sketch picture) const;
  Sketch PaintFromScratch() const;
  Sketch ReadWindow() const;

 private:
  // Reaches from -12 to 69 across and from -9 to 42 down, so tiles and masks hang over the edges
  // or miss the stage altogether.
  TPoint AnyPoint() { return {Between(-12, kStageSize.x + 8), Between(-9, kStageSize.y + 5)}; }
  Tile* AddTile(TScene* scene, TPoint at, TPoint size, std::string_view letters);
  void ToggleMask();

  // A fixed seed, so that a failing frame comes up again in the next run.
  std::mt19937 mRandom{7};
  std::array<TScene*, 2> mScenes{};
  std::vector<Tile*> mTiles;
  // What each tile was made from, the backdrop included. The expected picture is read from here
  // and not from the tiles' own buffers.
  std::map<const ZRGraphic*, Sketch> mSketches;
  std::array<TCursor*, 2> mCursors{};
  std::optional<TRect> mMask;
  bool mCursorHidden = false;
};

/// Paints `sketch`, less its green, at a stage position and inside the stage area `clip`.
void Paint(Sketch& picture, const Sketch& sketch, TPoint at, const TRect& clip) {
  // Positions are the stage's and the picture is the window's, so the offset is added on writing.
  // There is no other bounds check: `clip` must lie within the window.
  const TPoint offset = gStage->GetOffset();
  for (int32_t y = 0; y < std::ssize(sketch); ++y) {
    for (int32_t x = 0; x < std::ssize(sketch[y]); ++x) {
      if (sketch[y][x] == 'G' || !clip.Encloses({at.x + x, at.y + y})) continue;
      picture[at.y + y + offset.y][at.x + x + offset.x] = sketch[y][x];
    }
  }
}

// The window in stage coordinates. Its left and top are the negated offset, so a border pixel has
// a negative position there.
TRect WholeWindow() {
  const TPoint offset = gStage->GetOffset();
  return {-offset.x, -offset.y, gStage->GetBackSize().x, gStage->GetBackSize().y};
}

Tile* StageRedrawTest::AddTile(TScene* scene, TPoint at, TPoint size, std::string_view letters) {
  Sketch sketch = Solid('.', size.x, size.y);
  for (std::string& row : sketch) {
    for (char& pixel : row) pixel = letters[mRandom() % letters.size()];
  }
  Tile* tile = ShowTile(scene, at, sketch);
  mSketches[tile] = sketch;
  return tile;
}

void StageRedrawTest::ToggleMask() {
  if (mMask) {
    // At most one mask exists at a time, and mMask must change together with the stage, since
    // Masked relies on it.
    mMask.reset();
    gStage->RemoveMask();
  } else {
    const TPoint corner = AnyPoint();
    mMask = TRect{corner.x, corner.y, Between(1, 30), Between(1, 20)};
    gStage->AddMask(*mMask);
  }
}

void StageRedrawTest::ChangeSomething() {
  Tile* tile = mTiles[mRandom() % mTiles.size()];
  TScene* scene = tile->GetOwner();
  const TPoint point = AnyPoint();
  // Covers the whole screen, so the mouse also enters the border.
  const platform::Point onScreen{Between(0, kScreenSize.width - 1),
                                 Between(0, kScreenSize.height - 1)};
  // The lambdas are built on each call but one of them runs. Flipping mCursorHidden inside the
  // condition makes hiding and showing alternate, so that hides never pile up. Most changes are
  // left unsettled, to let several meet in one frame.
  const std::function<void()> changes[] = {
      [&] { tile->Show(); },
      [&] { tile->Hide(); },
      [&] { tile->Move(point.x, point.y); },
      [&] { scene->Promote(tile); },
      [&] { scene->DemoteToBack(tile); },
      [&] { ToggleMask(); },
      [&] { host.MoveMouse(onScreen); },
      [&] { gStage->SetCursor(mCursors[mRandom() % mCursors.size()]); },
      [&] { (mCursorHidden ^= true) ? gStage->HideCursor() : gStage->ShowCursor(); },
      [&] { host.Uncover(*gStage->GetWindow()); },
      [&] { RunPasses(); },
  };
  changes[mRandom() % std::size(changes)]();
}

Sketch StageRedrawTest::PaintFromScratch() const {
  Sketch picture = Solid('.', WholeWindow().width, WholeWindow().height);
  // Scenes and their visible media are painted in list order, later ones over earlier ones, each
  // cut to its scene's bounds.
  for (const TScene* scene : *app->GetScenes()) {
    for (const ZRGraphic* tile : scene->GetVisibleMedia()) {
      Paint(picture, mSketches.at(tile), tile->PeekBounds().GetLocation(), scene->GetBounds());
    }
  }
  // Asks for the level and not for mCursorHidden, because a mask that touches the cursor lowers
  // the level too.
  if (gStage->GetCursorLevel() >= 1) {
    const TCursor& cursor = *gStage->GetCursor();
    Sketch arrow = Solid('W', cursor.GetWidth(), cursor.GetHeight());
    // Matches the transparent top right pixel that AddWhiteCursor gives its pictures.
    arrow.front().back() = 'G';
    // Turns the mouse's screen position into a stage position by taking off the offset. This holds
    // while the window's corner is at the screen's origin.
    const TPoint at{host.MousePosition().x + WholeWindow().left - cursor.GetHotSpot().x,
                    host.MousePosition().y + WholeWindow().top - cursor.GetHotSpot().y};
    Paint(picture, arrow, at, WholeWindow());
  }
  return picture;
}

Sketch StageRedrawTest::ReadWindow() const {
  // Green is left out: it is transparent and must not reach the window. A colour not listed here
  // stays '?', which no expected picture contains, so it fails the comparison.
  static const std::map<uint32_t, char> kLetters{
      {0, '.'}, {0xFF0000, 'R'}, {0x0000FF, 'B'}, {0xFFFF00, 'Y'}, {0xFFFFFF, 'W'}};
  const ShownWindow& window = StageWindow();
  Sketch picture = Solid('?', WholeWindow().width, WholeWindow().height);
  for (int32_t y = 0; y < std::ssize(picture); ++y) {
    for (int32_t x = 0; x < std::ssize(picture[y]); ++x) {
      const auto letter = kLetters.find(window.Pixel(x, y));
      if (letter != kLetters.end()) picture[y][x] = letter->second;
    }
  }
  return picture;
}

Sketch StageRedrawTest::Masked(Sketch picture) const {
  if (mMask) {
    // Painted over both pictures at the same place, so the pixels below it compare equal whatever
    // the window holds there.
    Paint(picture, Solid('#', mMask->width, mMask->height), mMask->GetLocation(), WholeWindow());
  }
  return picture;
}

TEST_P(StageRedrawTest, TheWindowAlwaysEqualsAFullRedraw) {
  for (int frame = 0; frame < 500; ++frame) {
    // Up to five changes come before the window is settled, so that overlapping areas, masks and
    // cursor moves are handled together.
    for (int32_t changes = Between(1, 5); changes > 0; --changes) ChangeSomething();
    Settle();
    // Stops at the first difference, as the frames after it build on the same window.
    ASSERT_EQ(Masked(ReadWindow()), Masked(PaintFromScratch())) << "frame " << frame;
  }
}

// False runs the test in a window and true in full screen.
INSTANTIATE_TEST_SUITE_P(WindowedAndCentred, StageRedrawTest, testing::Bool());

}  // namespace
