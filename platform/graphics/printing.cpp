/*
 * Prints by writing a PDF document to the file that the port names. CreateDC puts a PdfPrinter
 * into a new device context, and the free functions reach it again through Spool. The order is
 * StartDoc, then StartPage, pictures and EndPage for each page, then EndDoc; a call out of turn
 * fails. Cairo passes the document's bytes to Write as it produces them, and a document that fails
 * or is never ended has its file deleted.
 */
#include "platform/graphics/printing.h"

#include <memory>
#include <string>
#include <utility>

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/files/files.h"
#include "platform/graphics/ansi_text.h"
#include "platform/graphics/device_context.h"
#include "platform/owned.h"
#include "platform/text.h"

namespace platform {
namespace {

using CairoSurface = Owned<cairo_surface_t, cairo_surface_destroy>;

constexpr std::string_view kDriverName = "pdf";
constexpr int32_t kPixelsPerInch = 300;
// 72 / 300 = 0.24, so the page of 2550 by 3300 pixels measures 612 by 792 points.
constexpr double kPointsPerPixel = 72.0 / kPixelsPerInch;
constexpr Size kPortraitPage{2550, 3300};
constexpr int32_t kBitsPerPixel = 24;
constexpr int32_t kDone = 1;

int32_t ToResult(cairo_status_t status) {
  switch (status) {
    case CAIRO_STATUS_SUCCESS:
      return kDone;
    case CAIRO_STATUS_WRITE_ERROR:
      return SP_OUTOFDISK;
    case CAIRO_STATUS_NO_MEMORY:
      return SP_OUTOFMEMORY;
    default:
      return SP_ERROR;
  }
}

class PdfPrinter final : public Printer {
 public:
  PdfPrinter(std::string_view port, Size page) : mPort(port), mPage(page) {}
  ~PdfPrinter() override {
    if (mDocument) Abandon();
  }

  // Cairo keeps the address of mFile, so the printer must not move while a document is open. When
  // Cairo cannot make the document it returns a surface in an error state, not null, so the
  // document counts as open until EndDoc cleans up.
  int32_t StartDoc(std::string_view name) {
    if (mDocument) return SP_ERROR;
    mFile = OpenFile(mPort, Access::kOverwrite);
    if (!mFile) return SP_ERROR;
    mDocument.reset(cairo_pdf_surface_create_for_stream(
        Write, &mFile, mPage.width * kPointsPerPixel, mPage.height * kPointsPerPixel));
    cairo_pdf_surface_set_metadata(mDocument.get(), CAIRO_PDF_METADATA_TITLE,
                                   AnsiToUtf8(name).c_str());
    return Result();
  }

  // The surface begins with a page of its own, so there is nothing to create.
  int32_t StartPage() {
    if (!mDocument || mOnPage) return SP_ERROR;
    mOnPage = true;
    return Result();
  }

  bool DrawPicture(const Rect& destination, std::span<Pixel> pixels, Size size) override {
    if (!mOnPage) return false;
    // Scaling to a width or height of zero would put the Cairo context into an error state.
    if (destination.IsEmpty()) return true;
    // The rows must follow one another without padding.
    const CairoSurface picture(cairo_image_surface_create_for_data(
        reinterpret_cast<uint8_t*>(pixels.data()), CAIRO_FORMAT_RGB24, size.width, size.height,
        size.width * static_cast<int>(sizeof(Pixel))));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(mDocument.get()));
    // The transformation given last applies first: the picture is stretched to the destination's
    // size, moved there, then turned from pixels into points. A picture 100 wide on a destination
    // 300 wide is scaled by 3 and comes out 72 points wide.
    cairo_scale(cairo.get(), kPointsPerPixel, kPointsPerPixel);
    cairo_translate(cairo.get(), destination.left, destination.top);
    cairo_scale(cairo.get(), static_cast<double>(destination.Width()) / size.width,
                static_cast<double>(destination.Height()) / size.height);
    cairo_set_source_surface(cairo.get(), picture.get(), 0, 0);
    // Keeps enlarged pixels sharp instead of blending them.
    cairo_pattern_set_filter(cairo_get_source(cairo.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(cairo.get());
    // This makes the page take its own copy of the pixels, which are only borrowed.
    cairo_surface_finish(picture.get());
    return cairo_status(cairo.get()) == CAIRO_STATUS_SUCCESS;
  }

  int32_t EndPage() {
    if (!std::exchange(mOnPage, false)) return SP_ERROR;
    cairo_surface_show_page(mDocument.get());
    return Result();
  }

  int32_t EndDoc() {
    if (!mDocument) return SP_ERROR;
    // Writes out the rest of the document, so it must come before the file is closed and before
    // the result is read.
    cairo_surface_finish(mDocument.get());
    int32_t result = Result();
    // Closing can fail as well, which is reported as a full disk unless an earlier error stands.
    if (!mFile.Close() && result == kDone) result = SP_OUTOFDISK;
    if (result != kDone) Abandon();
    mDocument.reset();
    mOnPage = false;
    return result;
  }

 private:
  // A short write counts as a failure. Cairo keeps the error in the surface's status, where Result
  // finds it.
  static cairo_status_t Write(void* file, const unsigned char* bytes, unsigned count) {
    const bool written = static_cast<File*>(file)->Write({bytes, count}) == count;
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  int32_t Result() const { return ToResult(cairo_surface_status(mDocument.get())); }

  /// Leaves no half-written file behind.
  void Abandon() {
    mFile.Close();
    DeleteFile(mPort);
  }

  std::string mPort;
  Size mPage;
  // Must stay declared before mDocument: members are destroyed in reverse order, and the surface
  // may still write while it goes.
  File mFile;
  /// Null between documents. It writes to mFile for as long as it lives.
  CairoSurface mDocument;
  bool mOnPage = false;
};

// A stale handle, a context without a printer and a printer of another kind all end in SP_ERROR.
template <typename... Arguments>
int32_t Spool(DcHandle dc, int32_t (PdfPrinter::*call)(Arguments...), Arguments... arguments) {
  const auto context = FindDC(dc);
  auto* const printer = context ? dynamic_cast<PdfPrinter*>(context->printer.get()) : nullptr;
  return printer != nullptr ? (printer->*call)(arguments...) : SP_ERROR;
}

}  // namespace

std::optional<DevMode> ExtDeviceMode(std::string_view driver) {
  if (!EqualIgnoringCase(driver, kDriverName)) return std::nullopt;
  return DevMode{DM_ORIENTATION, DMORIENT_PORTRAIT};
}

DcHandle CreateDC(std::string_view driver, std::string_view port, const DevMode& mode) {
  // Serves as the check of the driver's name; the mode it answers is not used.
  if (!ExtDeviceMode(driver)) return {};
  Size page = kPortraitPage;
  // The orientation counts only when dmFields marks it as set. Landscape makes the page 3300 by
  // 2550.
  if ((mode.dmFields & DM_ORIENTATION) != 0 && mode.dmOrientation == DMORIENT_LANDSCAPE) {
    std::swap(page.width, page.height);
  }
  auto context = std::make_shared<DeviceContext>();
  context->device = {page, kBitsPerPixel, kPixelsPerInch};
  context->printer = std::make_unique<PdfPrinter>(port, page);
  return AddDC(std::move(context));
}

int32_t StartDoc(DcHandle dc, std::string_view name) {
  return Spool(dc, &PdfPrinter::StartDoc, name);
}

int32_t StartPage(DcHandle dc) { return Spool(dc, &PdfPrinter::StartPage); }
int32_t EndPage(DcHandle dc) { return Spool(dc, &PdfPrinter::EndPage); }
int32_t EndDoc(DcHandle dc) { return Spool(dc, &PdfPrinter::EndDoc); }

}  // namespace platform
