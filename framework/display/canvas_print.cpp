// Printing a canvas.
#include <optional>
#include <span>
#include <vector>

#include "framework/base/debug_output.h"
#include "framework/display/canvas.h"
#include "framework/display/graphic.h"
#include "framework/display/packed_dib.h"
#include "framework/display/palette.h"
#include "framework/display/printer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/printing.h"
#include "platform/windowing/message_box.h"

namespace {

using platform::DcHandle;

// At 72 pixels to the inch, a canvas 144 pixels wide prints two inches wide, which is 144 * 600 /
// 72 = 1200 dots at 600 dots per inch.
constexpr int32_t kCanvasPixelsPerInch = 72;

struct TLayout {
  TPoint size;
  bool centre = false;
  bool fit = false;
};

/// What the printer answered to the start of the document, and to its end if it came to that.
struct TFailure {
  // Zero or less means that StartDoc failed; in that case `end` keeps its 0, because the document
  // was never ended.
  int32_t start = 0;
  int32_t end = 0;
};

/// Nine tenths of the page each way, in its middle.
TRect FitBox(DcHandle printer) {
  // These sizes are in the printer's own dots. A page 5100 dots wide gives a box 4590 wide that
  // starts at 255.
  const int32_t pageWidth = platform::GetDeviceCaps(printer, platform::HORZRES);
  const int32_t pageHeight = platform::GetDeviceCaps(printer, platform::VERTRES);
  const int32_t width = pageWidth * 9 / 10;
  const int32_t height = pageHeight * 9 / 10;
  return {(pageWidth - width) / 2, (pageHeight - height) / 2, width, height};
}

TRect Place(DcHandle printer, const TRect& fitBox, const TLayout& layout) {
  // Fitting wins over centring and ignores the canvas size, so the picture takes on the
  // proportions of the box.
  if (layout.fit) return fitBox;
  const auto natural = [printer](int32_t length, platform::DeviceCapability resolution) {
    // Multiplying first keeps the fraction: 100 pixels at 300 dots per inch make 416 dots, where
    // dividing first would make 400.
    return length * platform::GetDeviceCaps(printer, resolution) / kCanvasPixelsPerInch;
  };
  TRect place{0, 0, natural(layout.size.x, platform::LOGPIXELSX),
              natural(layout.size.y, platform::LOGPIXELSY)};
  // Without centring, the picture stays at the origin of the printable area. One larger than the
  // box gets a negative half difference here and sticks out equally on both sides.
  if (layout.centre) {
    place.Offset(fitBox.left + (fitBox.width - place.width) / 2,
                 fitBox.top + (fitBox.height - place.height) / 2);
  }
  return place;
}

void DrawPage(DcHandle printer, std::span<const uint8_t> dib, const TLayout& layout) {
  const TRect fitBox = FitBox(printer);
  const TRect place = Place(printer, fitBox, layout);
  // One reader walks the header and then the colour table, so the two have to be read in this
  // order.
  platform::ByteReader reader(dib);
  const auto header = platform::BitmapInfoHeader::Read(reader);
  std::vector<platform::RgbQuad> colors(DIBNumColors(dib));
  for (platform::RgbQuad& color : colors) {
    // A braced list is evaluated from left to right, which keeps the four bytes of an entry in
    // their stored order.
    color = {reader.Read<uint8_t>(), reader.Read<uint8_t>(), reader.Read<uint8_t>(),
             reader.Read<uint8_t>()};
  }

  const auto destination = platform::Rect::At({place.left, place.top}, {place.width, place.height});
  const platform::Rect all{0, 0, layout.size.x, layout.size.y};
  // A result of 0 only goes to the debug output; PrintDocument still ends the page and judges by
  // what EndPage and EndDoc answer.
  if (platform::StretchDIBits(printer, destination, all, FindDIBBits(dib), header, colors) == 0) {
    TError::OutputWindow("Stretchto %d, %d, %d, %d", fitBox.left, fitBox.top, fitBox.width,
                         fitBox.height);
  }
}

std::optional<TFailure> PrintDocument(DcHandle printer, std::span<const uint8_t> dib,
                                      const TLayout& layout) {
  const int32_t start = platform::StartDoc(printer, "Document");
  // No document was opened, so there is none to end.
  if (start <= 0) return TFailure{.start = start};
  platform::StartPage(printer);
  if (dib.empty()) {
    TError::OutputWindow("There is no dib to print");
    platform::EndDoc(printer);
    return std::nullopt;
  }
  DrawPage(printer, dib, layout);
  // EndDoc runs only after a page that ended well, so `end` holds the answer of the first of the
  // two calls that failed.
  int32_t end = platform::EndPage(printer);
  // Much of the document is written only now, so a full disk may show no sooner.
  if (end > 0) end = platform::EndDoc(printer);
  if (end > 0) return std::nullopt;
  return TFailure{start, end};
}

const char* ErrorNumber(int32_t result) {
  switch (result) {
    case platform::SP_ERROR:
      return "1";
    case platform::SP_OUTOFDISK:
      return "2";
    case platform::SP_OUTOFMEMORY:
      return "3";
    case platform::SP_USERABORT:
      return "4";
    default:
      return "def";
  }
}

// Logs both answers and then tells the user. When StartDoc failed, the second number is "def",
// since an `end` of 0 matches no case in ErrorNumber.
void Report(const TFailure& failure) {
  TError::OutputWindow("err1.%s", ErrorNumber(failure.start));
  TError::OutputWindow("err2.%s", ErrorNumber(failure.end));
  platform::MessageBox({}, "Sorry, your picture couldn't be printed.", "Printing Problem",
                       platform::MB_ICONHAND | platform::MB_SYSTEMMODAL);
}

}  // namespace

void TCanvas::Print(int32_t /*unused*/, bool landscape, bool centre, bool fit) {
  platform::PaletteHandle palette;
  // Only 8-bit pixels are indices that need a palette to become colours; at other depths the
  // handle stays empty.
  if (TGraphic::GetBitDepth() == kBitDepth8 && GetPalette() != nullptr) palette = *GetPalette();
  const platform::BitmapHandle bitmap = CreateBitmap();
  const std::vector<uint8_t> dib = BitmapToDIB(bitmap, palette);
  // From here on the DIB in `dib` is all that printing uses, so the bitmap can go.
  platform::DeleteObject(bitmap);

  const DcHandle printer = TPrinter().GetPrinterDC(landscape);
  const std::optional<TFailure> failure = PrintDocument(printer, dib, {GetSize(), centre, fit});
  // The printer is released before Report opens its message box, so it is not held while the user
  // reads.
  platform::DeleteDC(printer);
  if (failure) Report(*failure);
}
