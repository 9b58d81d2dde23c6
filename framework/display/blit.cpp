// TGraphic's blit kernels. Each is one plain loop over a row, instantiated for every pixel format
// and direction and left to the compiler to vectorise.

#include <cstring>
#include <type_traits>

#include "framework/display/graphic.h"
#include "framework/display/pixel_format.h"

namespace {

constexpr TFlip kFlipX{.x = true};
constexpr TFlip kFlipY{.y = true};
constexpr TFlip kFlipXY{.x = true, .y = true};

constexpr int32_t kNarrowestFill = 4;

int64_t RowOffset(const TConstPixelArea& area, int32_t y) {
  return (int64_t{area.rect.top} + y) * area.pitch + int64_t{area.rect.left} * TGraphic::GetBPP();
}

/// True when the area is not empty and `rowBytes` of each of its rows lie inside the block.
bool FitsBlock(const TConstPixelArea& area, int64_t rowBytes) {
  const TRect& rect = area.rect;
  return !rect.IsEmpty() && rect.left >= 0 && rect.top >= 0 &&
         int64_t{rect.left} * TGraphic::GetBPP() + rowBytes <= area.pitch &&
         RowOffset(area, rect.height - 1) + rowBytes <= std::ssize(area.block);
}

/// The column of the first area that pairs with column `x` of the second.
template <bool Mirrored>
ptrdiff_t Column(ptrdiff_t x, ptrdiff_t width) {
  return Mirrored ? width - 1 - x : x;
}

/// Calls `visit(format, mirrored, firstRow, secondRow, width)` for each pair of rows. `mirrored` is
/// a std::bool_constant, so that the direction is known when the row's loop is compiled.
template <typename Area, typename Visit>
void ForEachRowPair(const Area& first, const TConstPixelArea& second, TFlip flip, Visit visit) {
  const auto [width, height] = second.rect.GetSize();
  const int64_t rowBytes = int64_t{width} * TGraphic::GetBPP();
  if (first.rect.GetSize() != second.rect.GetSize()) return;
  if (!FitsBlock(first, rowBytes) || !FitsBlock(second, rowBytes)) return;

  auto* const firstRow = first.block.data() + RowOffset(first, flip.y ? height - 1 : 0);
  const ptrdiff_t firstStep = flip.y ? -first.pitch : first.pitch;
  const uint8_t* const secondRow = second.block.data() + RowOffset(second, 0);
  const ptrdiff_t secondStep = second.pitch;
  // Rows that follow each other without a gap are faster as one long row.
  const bool joined = !flip.x && firstStep == rowBytes && secondStep == rowBytes;
  const ptrdiff_t rows = joined ? 1 : height;
  const ptrdiff_t length = joined ? ptrdiff_t{width} * height : width;
  const auto visitRows = [&](auto format, auto mirrored) {
    for (ptrdiff_t y = 0; y < rows; ++y) {
      visit(format, mirrored, firstRow + y * firstStep, secondRow + y * secondStep, length);
    }
  };
  WithPixelFormat(TGraphic::GetBitDepth(), [&](auto format) {
    flip.x ? visitRows(format, std::true_type{}) : visitRows(format, std::false_type{});
  });
}

template <typename Format, bool Mirrored>
void CopyRow(uint8_t* dst, const uint8_t* src, ptrdiff_t width) {
  if constexpr (Mirrored) {
    for (ptrdiff_t x = 0; x < width; ++x) Format::Store(Format::Load(src, x), dst, width - 1 - x);
  } else {
    std::memmove(dst, src, width * Format::kBytes);
  }
}

template <typename Format, bool Mirrored>
void CopyRowExcept(typename Format::Value key, uint8_t* dst, const uint8_t* src, ptrdiff_t width) {
  for (ptrdiff_t x = 0; x < width; ++x) {
    // Every pixel is written, if only with its own value: a conditional store would not vectorise.
    const ptrdiff_t column = Column<Mirrored>(x, width);
    const auto under = Format::Load(dst, column);
    const auto over = Format::Load(src, x);
    Format::Store(over == key ? under : over, dst, column);
  }
}

template <typename Format, bool Mirrored>
bool RowsCollide(typename Format::Value key, const uint8_t* a, const uint8_t* b, ptrdiff_t width) {
  typename Format::Value hits = 0;
  for (ptrdiff_t x = 0; x < width; ++x) {
    const auto inA = Format::Load(a, Column<Mirrored>(x, width));
    const auto inB = Format::Load(b, x);
    hits |= inA != key && inB != key;
  }
  return hits != 0;
}

/// Fills `rowBytes` of every row, which may be a little more or less than the area's own.
template <typename Format>
void FillRows(const TPixelArea& dst, int64_t rowBytes, const TColor& color) {
  if (dst.rect.width < kNarrowestFill || !FitsBlock(dst, rowBytes)) return;
  const auto value = Format::Of(color);
  uint8_t* const top = dst.block.data() + RowOffset(dst, 0);
  for (ptrdiff_t x = 0; x < rowBytes / Format::kBytes; ++x) Format::Store(value, top, x);
  for (ptrdiff_t y = 1; y < dst.rect.height; ++y) std::memcpy(top + y * dst.pitch, top, rowBytes);
}

}  // namespace

void TGraphic::CopyBits(const TPixelArea& dst, const TConstPixelArea& src, TFlip flip) {
  ForEachRowPair(dst, src, flip, [](auto format, auto mirrored, auto... row) {
    CopyRow<decltype(format), mirrored>(row...);
  });
}

void TGraphic::TransparentBlt(const TPixelArea& dst, const TConstPixelArea& src, const TColor& key,
                              TFlip flip) {
  ForEachRowPair(dst, src, flip, [key](auto format, auto mirrored, auto... row) {
    CopyRowExcept<decltype(format), mirrored>(format.Of(key), row...);
  });
}

bool TGraphic::CheckCollision(const TConstPixelArea& a, const TConstPixelArea& b, const TColor& key,
                              TFlip flip) {
  bool hit = false;
  ForEachRowPair(a, b, flip, [&](auto format, auto mirrored, auto... row) {
    hit = hit || RowsCollide<decltype(format), mirrored>(format.Of(key), row...);
  });
  return hit;
}

void TGraphic::CopyBitsFlipX(const TPixelArea& dst, const TConstPixelArea& src) {
  CopyBits(dst, src, kFlipX);
}

void TGraphic::CopyBitsFlipY(const TPixelArea& dst, const TConstPixelArea& src) {
  CopyBits(dst, src, kFlipY);
}

void TGraphic::CopyBitsFlipXY(const TPixelArea& dst, const TConstPixelArea& src) {
  CopyBits(dst, src, kFlipXY);
}

void TGraphic::TransparentBltFlipX(const TPixelArea& dst, const TConstPixelArea& src, TColor key) {
  TransparentBlt(dst, src, key, kFlipX);
}

void TGraphic::TransparentBltFlipY(const TPixelArea& dst, const TConstPixelArea& src, TColor key) {
  TransparentBlt(dst, src, key, kFlipY);
}

void TGraphic::TransparentBltFlipXY(const TPixelArea& dst, const TConstPixelArea& src, TColor key) {
  TransparentBlt(dst, src, key, kFlipXY);
}

bool TGraphic::CheckCollisionFlipX(const TConstPixelArea& a, const TConstPixelArea& b, TColor key) {
  return CheckCollision(a, b, key, kFlipX);
}

bool TGraphic::CheckCollisionFlipY(const TConstPixelArea& a, const TConstPixelArea& b, TColor key) {
  return CheckCollision(a, b, key, kFlipY);
}

bool TGraphic::CheckCollisionFlipXY(const TConstPixelArea& a, const TConstPixelArea& b,
                                    TColor key) {
  return CheckCollision(a, b, key, kFlipXY);
}

void TGraphic::FillBlt(const TPixelArea& dst, const TColor& color) {
  if (sBitDepth == kBitDepth24) return FillBlt24(dst, color);
  const int64_t exact = int64_t{dst.rect.width} * sBPP;
  const int64_t padded = PaddedRowBytes(exact);
  const bool hasRoom = int64_t{dst.rect.left} * sBPP + padded <= dst.pitch;
  WithPixelFormat(sBitDepth, [&](auto format) {
    FillRows<decltype(format)>(dst, hasRoom ? padded : exact / 4 * 4, color);
  });
}

void TGraphic::FillBlt24(const TPixelArea& dst, const TColor& color) {
  using Format = TPixelFormat<3>;
  FillRows<Format>(dst, dst.rect.width * Format::kBytes, color);
}
