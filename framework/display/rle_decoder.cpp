/*
 * Reads the data as byte pairs: a pair with a count repeats one pixel value, and a count of 0
 * makes the second byte an escape or the length of a literal run. The position (x, line) is the
 * state carried from pair to pair. The size checks come first, because the row offsets inside the
 * loop rely on them.
 */
#include "framework/display/rle_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/byte_order.h"

namespace {

// What may follow a count of 0. A higher value is a number of pixels that follow as they are.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

}  // namespace

bool DecodeRLE8(std::span<const uint8_t> src, std::span<uint8_t> dst, int32_t rowBytes,
                int32_t width, int32_t height) {
  const int64_t rows = std::abs(int64_t{height});
  if (width <= 0 || width > rowBytes || rows == 0) return false;
  // The last row needs no padding: 3 rows of 8 bytes at a width of 5 need 2 * 8 + 5 = 21 bytes.
  if ((rows - 1) * rowBytes + width > std::ssize(dst)) return false;

  platform::ByteReader reader(src);
  int64_t x = 0;
  for (int64_t line = 0; line < rows;) {
    const uint8_t count = reader.Read<uint8_t>();
    const uint8_t value = reader.Read<uint8_t>();
    if (!reader.Ok()) return false;
    const int64_t row = height < 0 ? line : rows - 1 - line;
    // After a full row x equals width and the rest is empty, so an end of line may still follow.
    const std::span<uint8_t> rest = dst.subspan(row * rowBytes + x, width - x);

    if (count > 0) {
      if (count > rest.size()) return false;
      std::ranges::fill(rest.first(count), value);
      x += count;
    } else if (value == kEndOfLine) {
      x = 0;
      ++line;
    } else if (value == kEndOfBitmap) {
      break;
    } else if (value == kDelta) {
      x += reader.Read<uint8_t>();
      line += reader.Read<uint8_t>();
      if (x > width || line >= rows) return false;
    } else {
      if (value > rest.size()) return false;
      std::ranges::copy(reader.Take(value), rest.begin());
      // Literal runs are padded to an even length: 3 pixels are followed by one filler byte.
      reader.Skip(value % 2);
      x += value;
    }
  }
  return true;
}
