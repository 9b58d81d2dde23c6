#include "platform/graphics/device_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace platform {
namespace {

/// The blocks of the bitmaps last deleted. A transparent copy makes and deletes two bitmaps, and
/// getting their pages back from the system each time would cost more than the copy does.
class SpareBlocks {
 public:
  static SpareBlocks& Get() {
    static auto* const blocks = new SpareBlocks;
    return *blocks;
  }

  /// All zero.
  std::vector<Pixel> Take(size_t words) {
    const auto spare = std::ranges::find(mBlocks, words, &std::vector<Pixel>::size);
    if (words == 0 || spare == mBlocks.end()) return std::vector<Pixel>(words);
    std::memset(spare->data(), 0, words * sizeof(Pixel));
    return std::exchange(*spare, {});
  }

  void Keep(std::vector<Pixel> block) noexcept {
    if (block.empty() || block.size() > kMaxWords) return;
    mBlocks[mNext] = std::move(block);
    mNext = (mNext + 1) % mBlocks.size();
  }

 private:
  static constexpr size_t kMaxWords = 1 << 20;

  std::array<std::vector<Pixel>, 4> mBlocks;
  size_t mNext = 0;
};

}  // namespace

DeviceBitmap::DeviceBitmap(Size size, Format format)
    : mSize(size),
      mFormat(format),
      mWords(SpareBlocks::Get().Take(static_cast<size_t>(WordsPerRow()) * size.height)) {}

DeviceBitmap::~DeviceBitmap() { SpareBlocks::Get().Keep(std::move(mWords)); }

Raster DeviceBitmap::GetRaster() {
  if (mFormat == kColor) return {Plane<Pixel>{mWords.data(), WordsPerRow()}, mSize};
  const auto stride = static_cast<ptrdiff_t>(WordsPerRow() * sizeof(Pixel));
  return {Plane<MaskPixel>{reinterpret_cast<MaskPixel*>(mWords.data()), stride}, mSize};
}

int32_t DeviceBitmap::WordsPerRow() const {
  return mFormat == kColor ? mSize.width : (mSize.width + 3) / 4;
}

}  // namespace platform
