/*
 * Keeps device bitmaps in one shared table, where Create adds them and the other calls reach them
 * by handle. Both ways to make a bitmap end in Create, so its limits on size hold for each.
 */
#include "platform/graphics/bitmap.h"

#include <new>

#include "platform/graphics/device_context.h"

namespace platform {
namespace {

constexpr int32_t kMaxSide = 32767;
// A square of 8,192 x 8,192 pixels just fits.
constexpr int32_t kMaxPixels = 1 << 26;
constexpr int32_t kColorBits = 32;

BitmapHandle Create(int32_t width, int32_t height, DeviceBitmap::Format format) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return {};
  // The limit on the sides must come first: 32,767 x 32,767 is 1,073,676,289, which still fits in
  // an int32_t, while unchecked sides could overflow.
  if (width * height > kMaxPixels) return {};
  try {
    return Bitmaps().Add(DeviceBitmap({width, height}, format));
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

BitmapTable& Bitmaps() {
  // Never deleted, so the table is still there while other static objects are destroyed.
  static auto* const table = new BitmapTable{DeviceBitmap()};
  return *table;
}

BitmapHandle CreateCompatibleBitmap(DcHandle dc, int32_t width, int32_t height) {
  const auto context = FindDC(dc);
  return context ? Create(width, height, context->bitmap->GetFormat()) : BitmapHandle{};
}

BitmapHandle CreateBitmap(int32_t width, int32_t height, int32_t planes, int32_t bitsPerPixel) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != kColorBits)) return {};
  return Create(width, height, bitsPerPixel == 1 ? DeviceBitmap::kMask : DeviceBitmap::kColor);
}

BitmapHandle SelectObject(DcHandle dc, BitmapHandle bitmap) {
  const auto context = FindDC(dc);
  if (!context || !context->IsInMemory()) return {};
  return Bitmaps().Select(context->bitmap, bitmap);
}

bool DeleteObject(BitmapHandle bitmap) { return Bitmaps().Delete(bitmap); }

std::optional<BitmapDescription> GetObject(BitmapHandle bitmap) {
  const auto found = Bitmaps().Find(bitmap);
  if (!found) return std::nullopt;
  const int32_t bits = found->GetFormat() == DeviceBitmap::kMask ? 1 : kColorBits;
  return BitmapDescription{found->GetSize().width, found->GetSize().height, 1, bits};
}

}  // namespace platform
