/*
 * Checks how a ZRPicture draws, answers hits and collisions, and loads and drops its pixels, by
 * comparing small letter sketches with expected ones. The fixture writes one small picture, and
 * Make places it at kPlace and records its scripts. The tests drive it through Show, Hide, Kill
 * and Unload, then read pixels with Seen or script names with scripts.Take, which also empties the
 * record for the next check.
 */
#include "framework/media/picture.h"

#include "framework/runtime/description/object_desc.h"
#include "tests/support/picture_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class PictureTest : public PictureFixture {
 protected:
  static constexpr TRect kPlace{10, 10, 3, 2};

  PictureTest() { WritePicture("p.dib", {"RGB", "YY."}); }

  ZRPicture* Make(int32_t flags = k_NoFlag, std::string_view file = "p.dib") {
    auto* picture = scene->Create<ZRPicture>(file, kPlace.left, kPlace.top, flags, scene);
    scripts.Record(picture);
    return picture;
  }

  /// An 'x' where the picture is hit.
  static Sketch Hits(ZRPicture& picture) {
    Sketch hits(kPlace.height, std::string(kPlace.width, '-'));
    for (int32_t y = 0; y < kPlace.height; ++y) {
      for (int32_t x = 0; x < kPlace.width; ++x) {
        if (picture.CheckHit({kPlace.left + x, kPlace.top + y}, ColorOf('G'))) hits[y][x] = 'x';
      }
    }
    return hits;
  }
};

TEST_F(PictureTest, IsDrawnAndHitByItsFlagsAndClip) {
  struct Case {
    int32_t flags;
    std::optional<TRect> clip;
    Sketch seen, hits;
  };
  // Without k_Opaque both G and '.' let the W behind show, yet the hit test misses G alone, the
  // colour passed to it. Clips are relative to the picture and apply after flipping: {0, 0, 1, 2}
  // on a flipped "RGB" leaves its B. A clip from column 3 lies past the width of 3, so even
  // k_OpaqueHit gives no hit.
  const std::vector<Case> cases = {
      {k_NoFlag, {}, {"RWB", "YYW"}, {"x-x", "xxx"}},
      {k_Opaque, {}, {"RGB", "YY."}, {"xxx", "xxx"}},
      {k_OpaqueHit, {}, {"RWB", "YYW"}, {"xxx", "xxx"}},
      {k_FlipX, {}, {"BWR", "WYY"}, {"x-x", "xxx"}},
      {k_FlipY, {}, {"YYW", "RWB"}, {"xxx", "x-x"}},
      {k_FlipX | k_FlipY | k_Opaque, {}, {".YY", "BGR"}, {"xxx", "xxx"}},
      {k_NoFlag, TRect{1, 0, 5, 1}, {"WWB", "WWW"}, {"--x", "---"}},
      {k_FlipX, TRect{0, 0, 1, 2}, {"BWW", "WWW"}, {"x--", "x--"}},
      {k_OpaqueHit, TRect{3, 0, 2, 2}, {"WWW", "WWW"}, {"---", "---"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ZRFlags::GetFlagName(c.flags));
    const std::unique_ptr<ZRPicture> picture(Make(c.flags));
    if (c.clip) picture->Clip(*c.clip);
    picture->Show();
    EXPECT_EQ(Seen(kPlace), c.seen);
    EXPECT_EQ(Hits(*picture), c.hits);
  }
}

TEST_F(PictureTest, FlippingAndClearingShowAtOnce) {
  ZRPicture* picture = Make(k_Opaque);
  picture->Show();
  Settle();
  picture->FlipX();
  EXPECT_EQ(Seen(kPlace), (Sketch{"BGR", ".YY"}));
  picture->UnflipX();
  picture->FlipY();
  EXPECT_EQ(Seen(kPlace), (Sketch{"YY.", "RGB"}));

  dynamic_cast<ZRPicture&>(*scene->FindMedium(0)).Clear();
  EXPECT_EQ(Seen({0, 0, 3, 1}), Sketch{"..."});
}

// Kill leaves the pixels loaded, so the Show after it runs no "load". Unload on a visible picture
// runs "kill" before "unload", even with k_DontDispose set.
TEST_F(PictureTest, HidingUnloadsUnlessToldNotToAndKillingNever) {
  ZRPicture* picture = Make();
  picture->Show();
  picture->Hide();
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "show", "hide", "unload"));
  picture->Show();
  picture->Kill();
  picture->SetFlag(k_DontDispose);
  picture->Show();
  picture->Hide();
  EXPECT_THAT(scripts.Take(), ElementsAre("load", "show", "kill", "show", "hide"));
  picture->Show();
  picture->Unload();
  EXPECT_THAT(scripts.Take(), ElementsAre("show", "kill", "unload"));
  EXPECT_EQ(Seen(kPlace), (Sketch{"WWW", "WWW"}));
}

TEST_F(PictureTest, AnUnreadableFileLeavesItHidden) {
  ZRPicture* picture = Make(k_NoFlag, "none.dib");
  picture->Show();
  EXPECT_FALSE(picture->GetState(kLoaded | kVisible));
  EXPECT_THAT(scripts.Take(), IsEmpty());
  EXPECT_THAT(host.debugLines, Contains("'none.dib' ZRPicture: could not load picture"));
}

TEST_F(PictureTest, ACopySharesThePixelsUntilTheLastOneUnloads) {
  ZRPicture* model = Make();
  auto* copy = scene->Create<ZRPicture>(*model, 20, 20, k_NoFlag, scene);
  const int64_t unloaded = HeapBytesInUse();
  model->Load();
  // With the file gone, the copy can get its pixels from the loaded model alone, and must keep
  // them when the model unloads.
  drives.Remove("p.dib");
  copy->Load();
  model->Unload();
  EXPECT_TRUE(copy->CheckHit({20, 20}, ColorOf('G')));
  copy->Unload();
  EXPECT_EQ(HeapBytesInUse(), unloaded);
}

// The picture is four wide and only its R counts. At 0 and 3 the two share column 3, where a has G
// and b has R. Flipping a brings its R there, and flipping b takes its own R away to column 6.
// Move takes absolute positions.
TEST_F(PictureTest, CollisionsFollowWhatIsSeen) {
  WritePicture("left.dib", {"RGGG"});
  ZRPicture a("left.dib", 0, 0, k_NoFlag, nullptr);
  ZRPicture b("left.dib", 3, 0, k_NoFlag, nullptr);
  a.Load();
  b.Load();
  const auto collide = [&] { return a.CheckCollision(&b, ColorOf('G')); };
  EXPECT_FALSE(collide());
  a.FlipX();
  EXPECT_TRUE(collide());
  b.FlipX();
  EXPECT_FALSE(collide());
  b.Move(0, 0);
  EXPECT_TRUE(collide());
  b.Move(4, 0);
  EXPECT_FALSE(collide());
}

TEST_F(PictureTest, AnyOfItsScriptsMayDeleteIt) {
  for (const TSharedName& reason : {kNameLoad, kNameShow, kNameHide, kNameUnload, kNameKill}) {
    const TWatch picture(Make());
    picture->Script(reason, &scripts, [&] {
      // Deleting can itself run scripts, so a picture already being retired must not be deleted a
      // second time.
      if (!picture->IsRetired()) delete picture.Get();
    });
    // The second "show" is needed for the kill case: "unload" runs the kill script only while the
    // picture is visible.
    for (const char* action : {"show", "hide", "show", "unload"}) {
      if (picture) picture->DoAction(action);
    }
    EXPECT_FALSE(picture) << reason.GetText();
    EXPECT_EQ(Seen(kPlace), (Sketch{"WWW", "WWW"}));
  }
}

TEST_F(PictureTest, AKillScriptThatShowsItAgainKeepsItsPixels) {
  ZRPicture* picture = Make();
  picture->Show();
  picture->Script(kNameKill, picture, kNameShow);
  picture->Unload();
  EXPECT_EQ(Seen(kPlace), (Sketch{"RWB", "YYW"}));
}

TEST_F(PictureTest, IsMadeFromADescription) {
  ZRPicture exemplar;
  TObjectDesc desc("pict");
  desc.AddParams("p.dib, 10, 10, k_Opaque|k_FlipY");
  exemplar.CreateCopy(desc, scene)->DoAction(kNameShow);
  EXPECT_EQ(Seen(kPlace), (Sketch{"YY.", "RGB"}));

  // A fifth parameter makes the description invalid: a picture still comes back, but with no
  // owner, so the test has to delete it.
  desc.AddParams("extra");
  const std::unique_ptr<ZRExemplar> empty(exemplar.CreateCopy(desc, scene));
  EXPECT_EQ(dynamic_cast<ZRPicture&>(*empty).GetOwner(), nullptr);
  EXPECT_EQ(exemplar.CreateCopy(TObjectDesc("timr"), scene), nullptr);
}

}  // namespace
