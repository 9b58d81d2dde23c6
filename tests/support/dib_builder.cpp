/*
 * Builds a bitmap in memory and serialises it. The constructor sizes zeroed bits from the header,
 * Set and both Fill overloads write pixels by the same header, and File wraps what Frame returns.
 * Header and bits are read afresh at each call, so a change to either shows in the next output.
 */
#include "tests/support/dib_builder.h"

#include <cstdlib>
#include <utility>

#include "platform/byte_order.h"

DibBuilder::DibBuilder(int32_t width, int32_t height, uint16_t bitCount)
    : header{.biWidth = width, .biHeight = height, .biBitCount = bitCount},
      bits(header.RowBytes() * std::abs(height)) {}

DibBuilder& DibBuilder::Set(int32_t x, int32_t y, uint32_t pixel) {
  // Rows are stored bottom first unless the height is negative: with height 4, y 0 lands in stored
  // row 3, with height -4 in row 0.
  const size_t row = header.biHeight < 0 ? y : header.biHeight - 1 - y;
  const size_t bytes = header.biBitCount / 8;
  for (size_t i = 0; i < bytes; ++i) {
    bits.at(row * header.RowBytes() + x * bytes + i) = static_cast<uint8_t>(pixel >> 8 * i);
  }
  return *this;
}

DibBuilder& DibBuilder::Fill(const TRect& area, uint32_t pixel) {
  for (int32_t y = 0; y < area.height; ++y) {
    for (int32_t x = 0; x < area.width; ++x) Set(area.left + x, area.top + y, pixel);
  }
  return *this;
}

DibBuilder& DibBuilder::Fill(uint32_t pixel) {
  return Fill({0, 0, header.biWidth, std::abs(header.biHeight)}, pixel);
}

DibBuilder& DibBuilder::Rle(std::vector<uint8_t> data) {
  bits = std::move(data);
  header.biCompression = platform::BI_RLE8;
  header.biSizeImage = static_cast<uint32_t>(bits.size());
  return *this;
}

std::vector<uint8_t> DibBuilder::Frame() const {
  // Without an explicit count, 8 bits imply 256 entries and 16 bits none.
  const uint32_t implied = header.biBitCount <= 8 ? 1U << header.biBitCount : 0;
  const uint32_t colors = header.biClrUsed != 0 ? header.biClrUsed : implied;
  platform::ByteWriter writer;
  header.Write(writer);
  for (uint32_t i = 0; i < colors; ++i) writer.Write<uint32_t>(0xFF00FF);
  return writer.Append(bits).Bytes();
}

std::vector<uint8_t> DibBuilder::File() const {
  constexpr size_t kFileHeaderBytes = 14;
  const std::vector<uint8_t> frame = Frame();
  const size_t size = kFileHeaderBytes + frame.size();
  platform::ByteWriter writer;
  // The last field is where the bits start, so it counts both headers and the colour table.
  writer.Append("BM").Write<uint32_t>(size).Write<uint32_t>(0).Write<uint32_t>(size - bits.size());
  return writer.Append(frame).Bytes();
}
