/*
 * Prints a canvas to a PDF file, then renders that file with external tools and looks at the
 * pixels of the page. The printer is chosen by the Device entry in WIN.INI, which a test sets
 * before it calls Print. Failures are seen from the box shown to the user, the debug lines and the
 * files left on the drive. The last tests check the packing of bitmaps into DIBs and the signature
 * check for libraries.
 */
#include <cstdlib>
#include <sstream>

#include "framework/display/canvas.h"
#include "framework/display/packed_dib.h"
#include "framework/display/printer.h"
#include "platform/files/profile.h"
#include "platform/graphics/bitmap.h"
#include "tests/support/display_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_bitmap.h"

namespace {

using platform::Rect;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kFailureText = "Sorry, your picture couldn't be printed.";

/// The printed page at the printer's own resolution.
struct Page {
  char At(int32_t x, int32_t y) const {
    const auto* rgb = reinterpret_cast<const uint8_t*>(&pixels.at(3 * (y * size.width + x)));
    return LetterOf(platform::MakePixel(rgb[0], rgb[1], rgb[2]));
  }

  /// Around all that is not white, for a picture that is a rectangle.
  Rect Inked() const {
    // The first byte that is not 0xFF lies in the top left pixel of the rectangle and the last in
    // its bottom right one. Dividing by three turns a byte into a pixel index, and adding one
    // makes the far edges exclusive. The page must have some ink.
    const auto first = static_cast<int32_t>(pixels.find_first_not_of('\xFF') / 3);
    const auto last = static_cast<int32_t>(pixels.find_last_not_of('\xFF') / 3);
    return {first % size.width, first / size.width, last % size.width + 1, last / size.width + 1};
  }

  platform::Size size;
  std::string pixels;
};

class CanvasPrintTest : public DisplayTest {
 protected:
  CanvasPrintTest() {
    canvas.CreateSurface(100, 50);
    canvas.Clear(ColorOf('B'));
    // Only the top left quarter is red, so a picture that is turned or mirrored on the page can be
    // told apart.
    canvas.DrawRect(0, 0, 50, 25, {}, 1, kPenNone, ColorOf('R'), kBrushSolid);
    SetDevice("My printer, PDF,  C:\\out.pdf");
  }

  static void SetDevice(std::string_view entry) {
    ASSERT_TRUE(platform::WritePrivateProfileString("windows", "Device", entry, "WIN.INI"));
  }

  // std::system returns only a status, so the tool's output goes through a file on the test drive.
  // The quotes keep spaces in the host paths together.
  std::string Run(const std::string& tool) const {
    const std::string command = tool + " '" + drives.HostPath("C:\\out.pdf").string() + "' >'" +
                                drives.HostPath("output").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return drives.Read("output");
  }

  Page Render() const {
    const std::string file = Run("pdftoppm -r 300");
    // The output is a binary PPM image: two characters of signature, then width and height as
    // text.
    std::istringstream header(file.substr(2, 20));
    Page page;
    header >> page.size.width >> page.size.height;
    // The pixels are counted back from the end, so the exact length of the header does not matter.
    page.pixels = file.substr(file.size() - size_t{3} * page.size.width * page.size.height);
    return page;
  }

  TCanvas canvas;
};

TEST_F(CanvasPrintTest, PlacesThePictureOnThePage) {
  // At 300 dots an inch the page is 8.5 by 11 inches. A canvas pixel is printed as 1/72 inch, so
  // 100 pixels become 416 dots. Centred, the left edge is (3300 - 416) / 2 = 1442. Fitting leaves
  // a margin of 5 percent, 127 of 2550, and stretches the picture without keeping its proportions.
  const struct {
    bool landscape, centre, fit;
    platform::Size page;
    Rect place;
  } cases[] = {
      {false, false, false, {2550, 3300}, Rect::At({0, 0}, {416, 208})},
      {true, true, false, {3300, 2550}, Rect::At({1442, 1170}, {416, 208})},
      {false, false, true, {2550, 3300}, Rect::At({127, 165}, {2295, 2970})},
  };
  for (const auto& c : cases) {
    canvas.Print(0, c.landscape, c.centre, c.fit);
    const Page page = Render();
    EXPECT_EQ(page.size, c.page);
    // The renderer rounds outwards when an edge falls exactly between two pixels.
    const Rect inked = page.Inked();
    for (const auto edge : {&Rect::left, &Rect::top, &Rect::right, &Rect::bottom}) {
      EXPECT_NEAR(inked.*edge, c.place.*edge, 1);
    }
    EXPECT_EQ(page.At(c.place.left + 9, c.place.top + 9), 'R');
    EXPECT_EQ(page.At(c.place.left + 9, c.place.bottom - 9), 'B');
    EXPECT_EQ(page.At(c.place.right - 9, c.place.top + 9), 'B');
  }
  EXPECT_THAT(Run("pdfinfo"), testing::ContainsRegex("Title: +Document\n.*Pages: +1\n"));
  EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(CanvasPrintTest, WithoutAUsablePrinterTheUserIsTold) {
  const std::string entries[] = {"",
                                 "Name",
                                 "Name,pdf",
                                 "Name,..\\library,C:\\out.pdf",
                                 "Name,pdf,C:\\missing\\out.pdf",
                                 std::string(66, 'n') + ",pdf,C:\\out.pdf.kept"};
  for (const std::string& entry : entries) {
    SCOPED_TRACE(entry);
    SetDevice(entry);
    host.boxes.clear();
    host.debugLines.clear();
    canvas.Print(0, false, false, true);
    ASSERT_THAT(BoxTexts(), ElementsAre(kFailureText));
    EXPECT_EQ(host.boxes[0].caption, "Printing Problem");
    EXPECT_THAT(host.debugLines, ElementsAre("err1.1", "err2.def"));
    // A print that could not start must leave no output file behind.
    EXPECT_EQ(drives.Tree("C:\\").size(), 2U) << "only the Windows directory and WIN.INI";
  }
}

TEST_F(CanvasPrintTest, AFullDiskIsReportedAndLeavesNoFile) {
  {
    // Printing starts here and fails while the file is written, which gives other debug lines than
    // a printer that cannot be used. The partly written file has to be removed.
    const FileSizeLimit fullDisk(700);
    canvas.Print(0, false, false, true);
  }
  EXPECT_THAT(BoxTexts(), ElementsAre(kFailureText));
  EXPECT_THAT(host.debugLines, ElementsAre("err1.def", "err2.2"));
  EXPECT_FALSE(drives.Exists("C:\\out.pdf"));
}

TEST_F(CanvasPrintTest, ACanvasWithoutASurfaceOnlyWritesALine) {
  TCanvas().Print(0, false, false, true);
  EXPECT_THAT(host.debugLines, ElementsAre("There is no dib to print"));
  EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(CanvasPrintTest, BitmapsPackIntoDibs) {
  const std::vector<uint8_t> color = BitmapToDIB(TestBitmap(Sketch{"R", "B"}).Bitmap(), {});
  EXPECT_EQ(PaletteSize(color), 0U);
  // A header of 40 bytes and two rows of 3 bytes, each padded to 4. Rows run from the bottom up
  // with blue first in a pixel, so the blue row leads.
  EXPECT_THAT(color.size(), 48U);
  EXPECT_TRUE(std::ranges::equal(FindDIBBits(color), std::array{255, 0, 0, 0, 0, 0, 255, 0}));

  const std::vector<uint8_t> mask = BitmapToDIB(TestBitmap(Sketch{".W"}, 1).Bitmap(), {});
  EXPECT_EQ(DIBNumColors(mask), 2);
  // Two palette entries, black and white, are followed by one padded row. In 0x40 the second pixel
  // from the left is set.
  EXPECT_THAT(std::vector(mask.begin() + 40, mask.end()),
              ElementsAre(0, 0, 0, 0, 255, 255, 255, 0, 0x40, 0, 0, 0));
  EXPECT_THAT(BitmapToDIB({}, {}), IsEmpty());

  // An old 12-byte header for one pixel of 4 bits. Its 16 colours take 3 bytes each, 48 in all, so
  // the pixels start at byte 60: nothing is there in 12 bytes, and 4 bytes are left in 64.
  std::vector<uint8_t> core{12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 4, 0};
  EXPECT_EQ(PaletteSize(core), 48U);
  EXPECT_TRUE(FindDIBBits(core).empty());
  core.resize(64);
  EXPECT_EQ(FindDIBBits(core).size(), 4U);
}

TEST_F(CanvasPrintTest, TellsA32BitLibraryByItsSignature) {
  using namespace std::string_literals;
  // The signature is expected at byte 128 and needs its full four bytes. A file that ends one byte
  // earlier gives -1, as a missing one does.
  drives.Write("new.dll", std::string(128, 'x') + "PE\0\0"s);
  drives.Write("old.dll", std::string(128, 'x') + "NE\0\0"s);
  drives.Write("cut.dll", std::string(128, 'x') + "PE\0"s);
  const TPrinter printer;
  EXPECT_EQ(printer.IsDLLImage32Bit("new.dll"), 1);
  EXPECT_EQ(printer.IsDLLImage32Bit("old.dll"), 0);
  EXPECT_EQ(printer.IsDLLImage32Bit("cut.dll"), -1);
  EXPECT_EQ(printer.IsDLLImage32Bit("none.dll"), -1);
}

}  // namespace
