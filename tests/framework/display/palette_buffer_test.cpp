/*
 * Draws between buffers whose pixels lie in memory and buffers that draw through a device context,
 * in all four combinations. Position, clipping and mirroring must come out the same on each path,
 * but transparency does not: depending on the path, the key colour, black, or both are left out.
 * Device buffers are filled by drawing a memory buffer into them, so most tests also rest on that
 * copy. Further tests cover the life of the surface, image loading, a full heap and the depth that
 * is not supported.
 */
#include "framework/display/palette_buffer.h"

#include <array>

#include "framework/display/common_buffer.h"
#include "framework/display/dib.h"
#include "framework/display/graphic.h"
#include "framework/display/transparent_color.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "tests/support/dib_builder.h"
#include "tests/support/display_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using DeviceBufferTest = DisplayTest;

// The sketch is drawn into memory first and then copied opaquely, so black and the key colour
// arrive on the device as well.
std::unique_ptr<TBuffer> MakeDevice(const Sketch& sketch) {
  const auto pixels = MakeBuffer(sketch);
  auto device = std::make_unique<TCommonBuffer>();
  device->CreateSurface(pixels->GetWidth(), pixels->GetHeight());
  device->DrawFrom(*pixels, {}, {});
  return device;
}

TDrawMode KeyedGreen() { return {.transparent = true, .key = ColorOf('G')}; }

TEST_F(DeviceBufferTest, EveryPathMirrorsOnceAndClips) {
  struct Case {
    TPoint at;
    TRect from;
    TFlip flip;
    Sketch expected;
  };
  // Mirroring turns the chosen part as a whole, and clipping comes after it. In the fourth case
  // columns 1 and 2, "BY" over "BR", turn into "RB" over "YB". In the eighth the part reaches one
  // row above and one column beyond the source, and that empty column is mirrored too, so "YB"
  // starts in column 1. Negative sizes draw nothing.
  const std::vector<Case> cases{
      {{1, 1}, {0, 0, 3, 2}, {}, {"WWWW", "WRBY", "WBBR"}},
      {{1, 1}, {0, 0, 3, 2}, {.x = true}, {"WWWW", "WYBR", "WRBB"}},
      {{1, 1}, {0, 0, 3, 2}, {.y = true}, {"WWWW", "WBBR", "WRBY"}},
      {{0, 0}, {1, 0, 2, 2}, {true, true}, {"RBWW", "YBWW", "WWWW"}},
      {{-1, -1}, {0, 0, 3, 2}, {}, {"BRWW", "WWWW", "WWWW"}},
      {{-1, -1}, {0, 0, 3, 2}, {true, true}, {"BRWW", "WWWW", "WWWW"}},
      {{2, 2}, {0, 0, 3, 2}, {.x = true}, {"WWWW", "WWWW", "WWYB"}},
      {{0, 0}, {1, -1, 3, 2}, {.x = true}, {"WWWW", "WYBW", "WWWW"}},
      {{0, 0}, {0, 0, INT32_MAX, INT32_MAX}, {}, {"RBYW", "BBRW", "WWWW"}},
      {{INT32_MAX, INT32_MIN}, {0, 0, 3, 2}, {}, {"WWWW", "WWWW", "WWWW"}},
      {{1, 1}, {2, 1, -2, -1}, {}, {"WWWW", "WWWW", "WWWW"}},
  };
  for (const TBitDepth depth : {kBitDepth16, kBitDepth24, kBitDepth32}) {
    TGraphic::SetBitDepth(depth);
    for (const Case& c : cases) {
      // Bit 0 puts the source on a device, bit 1 the target, and bit 2 asks for transparency. The
      // source has neither green nor black, so the last must change nothing.
      for (int path = 0; path < 8; ++path) {
        const auto src = ((path & 1) != 0 ? MakeDevice : MakeBuffer)({"RBY", "BBR"});
        const auto dst = ((path & 2) != 0 ? MakeDevice : MakeBuffer)({"WWWW", "WWWW", "WWWW"});
        dst->DrawFrom(*src, c.at, c.from, {(path & 4) != 0, ColorOf('G'), c.flip.x, c.flip.y});
        EXPECT_EQ(SketchOf(*dst), c.expected)
            << "case " << &c - cases.data() << ", path " << path << ", depth " << depth;
      }
    }
  }
  EXPECT_THAT(host.debugLines, IsEmpty());
}

TEST_F(DeviceBufferTest, AMemoryPictureLosesItsKeyAndItsBlack) {
  const auto picture = MakeBuffer({"RG."});
  const auto device = MakeDevice({"BBB", "BBB"});
  // Green is the key and black is transparent here as well, so both let the blue through.
  device->DrawFrom(*picture, {0, 0}, KeyedGreen());
  // Without the transparent flag the key is not applied. This direction reports the debug line,
  // but the picture is drawn all the same.
  picture->DrawTo(*device, {0, 1}, {.key = ColorOf('G')});
  EXPECT_EQ(SketchOf(*device), Sketch({"RBB", "RG."}));
  EXPECT_THAT(host.debugLines, ElementsAre("destination does not have data"));
}

TEST_F(DeviceBufferTest, BetweenDevicesOnlyBlackIsTransparentAndOnlyInTheLongForm) {
  const auto src = MakeDevice({"RG."});
  const auto dst = MakeDevice({"BBB", "BBB"});
  const platform::DcHandle dc = static_cast<TSystemBuffer&>(*dst).GetSurface();
  // The transparent copy does not restore these colours; it leaves white and black behind,
  // whatever was set before.
  platform::SetBkColor(dc, platform::RGB(1, 2, 3));
  platform::SetTextColor(dc, platform::RGB(4, 5, 6));

  dst->DrawFrom(*src, {0, 0}, {0, 0, 3, 1}, KeyedGreen());
  // Without a source rectangle the mode's transparency is not applied, and black is copied too.
  dst->DrawFrom(*src, {0, 1}, KeyedGreen());
  EXPECT_EQ(SketchOf(*dst), Sketch({"RGB", "RG."}));
  EXPECT_EQ(platform::GetBkColor(dc), platform::kWhite);
  EXPECT_EQ(platform::GetTextColor(dc), platform::kBlack);
}

TEST_F(DeviceBufferTest, IntoMemoryOnlyTheKeyIsTransparent) {
  const auto memory = MakeBuffer({"BBB"});
  MakeDevice({"RG."})->DrawTo(*memory, {}, KeyedGreen());
  EXPECT_EQ(SketchOf(*memory), Sketch({"RB."}));
}

TEST_F(DeviceBufferTest, EveryColourSurvivesTheWayToTheDeviceAndBack) {
  TBuffer all;
  all.CreateSurface(256, 128);
  for (int32_t i = 0; i < 0x8000; ++i) all.SetPixel(i % 256, i / 256, TColor::FromBits(i));
  TPaletteBuffer device;
  device.CreateSurface(256, 128);
  device.DrawFrom(all, {}, {});
  // Column 0x21 of row 0x10 holds the word 0x1021: red 4, green 1, blue 1. Repeating the low three
  // bits gives 0x24, 0x09 and 0x09.
  EXPECT_EQ(PixelAt(device, 0x21, 0x10), 0x240909U);

  // Wipes the original words, so that the loop below can only find what came back from the device.
  all.Clear(ColorOf('.'));
  all.DrawFrom(device, {}, {});
  for (int32_t i = 0; i < 0x8000; ++i) ASSERT_EQ(all.GetPixel(i % 256, i / 256).GetWord(), i);
}

TEST_F(DeviceBufferTest, TheSurfaceIsMadeOnceAndGoesWithTheBuffer) {
  platform::DcHandle dc;
  {
    TPaletteBuffer device;
    device.CreateSurface(3, 1);
    dc = device.GetSurface();
    // The bitmap is wider than the 3 pixels asked for: columns 3 and 4 can be read as well.
    EXPECT_EQ(SketchOf(device, {0, 0, 6, 1}), Sketch({".....?"}));
    device.Clear(ColorOf('W'));
    // The surface is kept, and with it the white; only the size that the buffer reports changes.
    device.CreateSurface(2, 1);
    EXPECT_EQ(SketchOf(device), Sketch({"WW"}));

    // The copy belongs to the caller, who has to delete it. It has the new width: two white words
    // of 16 bits.
    const platform::BitmapHandle copy = device.CreateBitmap();
    platform::BitmapInfoHeader header{.biBitCount = 16};
    std::array<uint8_t, 4> bits{};
    EXPECT_EQ(platform::GetDIBits(dc, copy, bits, header), 1);
    EXPECT_THAT(bits, ElementsAre(0xFF, 0x7F, 0xFF, 0x7F));
    platform::DeleteObject(copy);
  }
  // Deleting fails because the buffer has already deleted its device context.
  EXPECT_FALSE(platform::DeleteDC(dc));
}

TEST_F(DeviceBufferTest, ALoadedImageHasBlackForTheStagesTransparentColour) {
  struct GreenStage final : TTransparentColorSource {
    TColor GetTransparentColor() const override { return ColorOf('G'); }
  } stage;
  const DibBuilder picture = DibBuilder(2, 2).Fill(kRed555).Set(1, 0, kGreen555);
  TMemoryDib image(picture.header, picture.bits);
  TCommonBuffer device;
  // The source must be set before loading, since green is turned into black at that point. It is
  // taken away again because the stage lives only as long as this test.
  SetTransparentColorSource(&stage);
  EXPECT_TRUE(device.LoadImage(image));
  SetTransparentColorSource(nullptr);
  EXPECT_EQ(SketchOf(device), Sketch({"R.", "RR"}));
  EXPECT_THROW(device.LoadImage(image, {0, 0, 1, 1}), ZRAssertException);
}

TEST_F(DeviceBufferTest, AFullHeapDropsTheDrawing) {
  const auto picture = MakeBuffer({"R"});
  const auto device = MakeDevice({"B"});
  // The buffers have to exist before the heap is closed; only the memory needed while drawing is
  // missing.
  SetHeapSize(0, 0);
  device->DrawFrom(*picture, {}, {});
  EXPECT_EQ(SketchOf(*device), Sketch({"B"}));
  EXPECT_THAT(host.debugLines, ElementsAre("We Can't get the Surface"));
}

TEST_F(DeviceBufferTest, EightBitsAreNotSupported) {
  const auto picture = MakeBuffer({"R"});
  const auto device = MakeDevice({"B"});
  // The depth changes only after both buffers are made, because creating a device surface at 8
  // bits throws.
  TGraphic::SetBitDepth(kBitDepth8);
  EXPECT_THROW(TPaletteBuffer().CreateSurface(4, 4), ZRAssertException);
  EXPECT_THROW(device->DrawFrom(*picture, {}, {}), ZRAssertException);
  EXPECT_THROW(device->DrawTo(*device, {}, {}), ZRAssertException);
}

TEST_F(DeviceBufferTest, ACommonBufferAnswersForItsInnerOneButKeepsNoPalette) {
  TCommonBuffer common;
  for (const char* tag : {"CMBF", "PBFR", "BFFR"}) EXPECT_TRUE(common.Isa(MakeTag(tag)));
  EXPECT_FALSE(common.Isa(MakeTag("CNVS")));

  TPalette palette;
  common.SetPalette(&palette);
  // The inner buffer refuses the null, logs it and keeps the former palette, while the common
  // buffer itself reports none.
  common.SetPalette(nullptr);
  EXPECT_EQ(common.GetPalette(), nullptr);
  EXPECT_EQ(common.GetBuffer()->GetPalette(), &palette);
  EXPECT_THAT(host.debugLines,
              ElementsAre("TPaletteBuffer::SetPalette():  tried to set 0 palette"));
}

}  // namespace
