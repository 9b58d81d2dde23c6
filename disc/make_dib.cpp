// make_dib PNG DIB: turns a drawing into a picture for the stage, 16 bits a pixel.
//
// The stage knows no partial transparency. It leaves out pure green and pure black, and draws
// everything else. So every pixel here is either cut out or given its full colour, which leaves no
// green fringe, and no colour is allowed to fall on one of those two.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include <cairo.h>

#include "platform/byte_order.h"

namespace {

constexpr uint16_t kGreen = 0x03E0;
constexpr uint16_t kBlack = 0x0000;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

/// From Cairo's pixel, whose channels are multiplied by its alpha.
uint16_t ToStagePixel(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  if (alpha < 128) return kGreen;
  const auto channel = [&](int shift) { return (argb >> shift & 0xFF) * 255 / alpha >> 3; };
  const auto pixel = static_cast<uint16_t>(channel(16) << 10 | channel(8) << 5 | channel(0));
  return pixel == kGreen || pixel == kBlack ? pixel + 1 : pixel;
}

platform::ByteWriter Encode(cairo_surface_t* drawing) {
  const int width = cairo_image_surface_get_width(drawing);
  const int height = cairo_image_surface_get_height(drawing);
  const ptrdiff_t stride = cairo_image_surface_get_stride(drawing);
  const uint32_t bitsSize = (width + width % 2) * 2 * height;
  const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize;

  platform::ByteWriter dib;
  dib.Append("BM").Write<uint32_t>(bitsOffset + bitsSize).Write<uint32_t>(0);
  dib.Write<uint32_t>(bitsOffset);
  dib.Write<uint32_t>(kInfoHeaderSize).Write<int32_t>(width).Write<int32_t>(height);
  dib.Write<uint16_t>(1).Write<uint16_t>(16);        // planes, bits per pixel
  dib.Write<uint32_t>(0).Write<uint32_t>(bitsSize);  // not compressed
  dib.Write<uint64_t>(0).Write<uint64_t>(0);         // no resolution, no colour table

  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* row = cairo_image_surface_get_data(drawing) + y * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t argb = 0;
      std::memcpy(&argb, row + x * sizeof argb, sizeof argb);
      dib.Write<uint16_t>(ToStagePixel(argb));
    }
    if (width % 2 != 0) dib.Write<uint16_t>(0);
  }
  return dib;
}

int Fail(std::string_view message, std::string_view file = {}) {
  std::cerr << message << file << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: make_dib PNG DIB");

  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> drawing(
      cairo_image_surface_create_from_png(argv[1]), cairo_surface_destroy);
  if (cairo_surface_status(drawing.get()) != CAIRO_STATUS_SUCCESS) {
    return Fail("cannot read ", argv[1]);
  }

  std::ofstream file(argv[2], std::ios::binary);
  file << platform::AsText(Encode(drawing.get()).Bytes());
  file.close();
  return file ? 0 : Fail("cannot write ", argv[2]);
}
