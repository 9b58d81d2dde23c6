/*
 * Reads DIB pictures and writes their pixels to a caller's memory in the current format of
 * TGraphic, top row first. A header has to pass IsPossible before any size is worked out from it,
 * and Fits checks the destination before anything is written. Plain rows are converted one at a
 * time, while RLE8 is first decoded to 8-bit indices. For files, the position carries the state
 * between calls: header, colour table and bits are taken strictly one after the other.
 */
#include "framework/display/dib.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/display/graphic.h"
#include "framework/display/rle_decoder.h"

namespace {

using platform::BitmapInfoHeader;

// Read only to get past it: the bits are taken to follow the colour table directly.
constexpr size_t kFileHeaderBytes = 14;
constexpr uint64_t kColorEntryBytes = 4;

/// At 4 bytes each, the pixels of a picture still have offsets that 32 bits hold.
constexpr int64_t kMostPixels = std::numeric_limits<int32_t>::max() / 4;
/// How many pixels an uncompressed file may claim beyond those it holds. More than a whole stage,
/// so that any of our pictures still loads when it has been cut short.
constexpr uint64_t kMostMissingPixels = uint64_t{1024} * 512;

bool IsRLE(const BitmapInfoHeader& header) {
  return header.biBitCount == 8 && header.biCompression == platform::BI_RLE8;
}

// Widened before abs, because the lowest 32-bit height has no positive counterpart in 32 bits. The
// sign of biHeight only tells the row order.
int64_t Rows(const BitmapInfoHeader& header) { return std::abs(int64_t{header.biHeight}); }

/// Of the bits when they are not compressed.
uint64_t PlainSize(const BitmapInfoHeader& header) { return header.RowBytes() * Rows(header); }

/// kBitDepthNone for pixels smaller than a byte.
TBitDepth DepthOf(const BitmapInfoHeader& header) {
  // The depths count bytes: 24 / 8 gives 3, and 4 / 8 gives 0.
  return static_cast<TBitDepth>(header.biBitCount / 8);
}

bool IsPossible(const BitmapInfoHeader& header) {
  constexpr std::array<uint16_t, 7> kBitCounts{1, 2, 4, 8, 16, 24, 32};
  // Rows is 64 bits wide, so the product cannot overflow before it is compared.
  return header.biWidth > 0 && Rows(header) > 0 && header.biWidth * Rows(header) <= kMostPixels &&
         std::ranges::count(kBitCounts, header.biBitCount) > 0;
}

uint64_t BytesLeft(TFile& file) {
  const uint64_t size = file.GetFileSize();
  // A position past the end counts as the end; otherwise the unsigned difference would wrap to a
  // huge number.
  return size - std::min<uint64_t>(file.GetFilePosition(), size);
}

/// Stops at the end of the file.
void Skip(TFile& file, uint64_t count) {
  const uint64_t position = file.GetFilePosition() + std::min(count, BytesLeft(file));
  file.SetFilePosition(static_cast<uint32_t>(position));
}

/// False for a small file that claims a huge picture. `file` stands at the bits.
bool HoldsEnough(TFile& file, const BitmapInfoHeader& header) {
  // RLE has no fixed size to compare, and ReadRLE limits itself to the bytes left. At 24 bits a
  // plain file may lack up to 524288 * 24 / 8 = 1572864 bytes.
  return IsRLE(header) ||
         PlainSize(header) <= BytesLeft(file) + kMostMissingPixels * header.biBitCount / 8;
}

/// Whether the picture, in the current format, lies within the destination.
bool Fits(const BitmapInfoHeader& header, std::span<const uint8_t> dst, int32_t rowBytes) {
  const int64_t pixelBytes = int64_t{header.biWidth} * TGraphic::GetBPP();
  // The last row needs only its pixels, not a full rowBytes. With 10 rows of 90 pixels at 4 bytes
  // and rowBytes 400, 9 * 400 + 360 = 3960 bytes are enough.
  return pixelBytes <= rowBytes && (Rows(header) - 1) * rowBytes + pixelBytes <= std::ssize(dst);
}

/// From uncompressed bits, in their own format and order, to the current format, top row first.
void ConvertRows(const BitmapInfoHeader& header, std::span<const uint8_t> bits,
                 std::span<uint8_t> dst, int32_t rowBytes) {
  for (int64_t y = 0; y < Rows(header); ++y) {
    // A positive height means that the bottom row is stored first: of 10 rows, the top one is
    // stored row 9.
    const int64_t stored = header.biHeight < 0 ? y : Rows(header) - 1 - y;
    TGraphic::ConvertRow(DepthOf(header), &bits[stored * header.RowBytes()], &dst[y * rowBytes],
                         header.biWidth);
  }
}

}  // namespace

TDib::TDib(std::string_view name, TFileMode mode, bool& ok)
    : mFile(TryMake<TFile>(name, mode, kF_Read)) {
  // Set first, so that each early way out reports failure.
  ok = false;
  if (mFile == nullptr) return;
  std::array<uint8_t, kFileHeaderBytes> ignored{};
  if (!mFile->Open()) {
    TError::OutputWindow("%s TDib - Could not open file", std::string(name).c_str());
  } else if (mFile->Read(ignored) != ignored.size()) {
    TError::OutputWindow("TDib - could not read file header");
  } else {
    // During this constructor the virtual readers called from there are TDib's own; overrides in
    // derived classes take effect only for later headers.
    ok = ReadNextHeader();
  }
}

bool TDib::ReadNextHeader() {
  BitmapInfoHeader header;
  // The order matters, as each step starts where the one before left the file. mHeader changes
  // only when all three succeed.
  if (ReadHeaderData(*mFile, header) && ReadPaletteData(*mFile, header.biClrUsed, mPalette) &&
      HoldsEnough(*mFile, header)) {
    mHeader = header;
    return true;
  }
  // Without a file GetImageData fails, even though mHeader may still describe an earlier frame.
  mFile.reset();
  return false;
}

bool TDib::ReadHeaderData(TFile& file, BitmapInfoHeader& header) {
  std::array<uint8_t, BitmapInfoHeader::kSize> bytes{};
  if (file.Read(bytes) != bytes.size()) return false;
  platform::ByteReader reader(bytes);
  header = BitmapInfoHeader::Read(reader);
  if (!IsPossible(header)) return false;

  if (header.biClrUsed == 0 && header.biBitCount <= 8) header.biClrUsed = 1U << header.biBitCount;
  if (header.biSizeImage == 0) {
    // The limit on pixels keeps this within 32 bits: at most 536870911 * 32 / 8 = 2147483644.
    header.biSizeImage =
        static_cast<uint32_t>(header.biWidth * Rows(header) * header.biBitCount / 8);
  }
  return true;
}

bool TDib::ReadPaletteData(TFile& file, uint32_t count, TPalette& /*palette*/) {
  // The product is 64 bits wide, so a huge count cannot wrap, and Skip stops at the end of the
  // file.
  Skip(file, count * kColorEntryBytes);
  return true;
}

TPoint TDib::GetImageSize() const {
  return mHeader ? TPoint{mHeader->biWidth, static_cast<int32_t>(Rows(*mHeader))} : TPoint{};
}

bool TDib::GetImageData(std::span<uint8_t> dst, int32_t rowBytes) {
  if (mFile == nullptr || !mHeader || !Fits(*mHeader, dst, rowBytes)) return false;
  return IsRLE(*mHeader) ? ReadRLE(*mHeader, dst, rowBytes) : ReadRows(*mHeader, dst, rowBytes);
}

bool TDib::GetImageData(std::span<uint8_t> /*dst*/, int32_t /*rowBytes*/, const TRect& /*rect*/) {
  FailAssertion();
}

// Uses the destination as its own scratch space: the indices are decoded into the start of each
// row and then converted where they lie. At 32 bits, 100 indices in bytes 0 to 99 grow to fill
// bytes 0 to 399, which Fits has already made sure of.
bool TDib::ReadRLE(const BitmapInfoHeader& header, std::span<uint8_t> dst, int32_t rowBytes) {
  auto bits =
      THeapArray<uint8_t>::TryAllocate(std::min<uint64_t>(header.biSizeImage, BytesLeft(*mFile)));
  if (!bits) return false;
  mFile->Read(bits);
  if (!ConvertRLE(bits, dst, rowBytes, header.biWidth, header.biHeight)) return false;
  for (int64_t y = 0; y < Rows(header); ++y) {
    uint8_t* const row = &dst[y * rowBytes];
    TGraphic::ConvertRow(kBitDepth8, row, row, header.biWidth);
  }
  return true;
}

bool TDib::ReadRows(const BitmapInfoHeader& header, std::span<uint8_t> dst, int32_t rowBytes) {
  if (DepthOf(header) == kBitDepthNone) {
    // Nothing is drawn, but the file must still move past the bits, or TMultiDib would look for
    // the next header inside them.
    Skip(*mFile, PlainSize(header));
    return true;
  }
  auto bits = THeapArray<uint8_t>::TryAllocate(PlainSize(header));
  if (!bits) {
    const bool narrowing = header.biBitCount > TGraphic::GetBPP() * 8;
    if (!narrowing) TError::OutputWindow("TDib::GetImageData() - Could not allocate");
    return false;
  }
  mFile->Read(bits);
  ConvertRows(header, bits, dst, rowBytes);
  return true;
}

bool TDib::ConvertRLE(std::span<const uint8_t> src, std::span<uint8_t> dst, int32_t dstRowBytes,
                      int32_t width, int32_t height) {
  return DecodeRLE8(src, dst, dstRowBytes, width, height);
}

bool TMultiDib::GetImageData(std::span<uint8_t> dst, int32_t rowBytes) {
  if (!TDib::GetImageData(dst, rowBytes)) return false;
  // Only now does the file stand behind the bits of this frame. The result is ignored because this
  // frame was delivered; if no other follows, the next call returns false.
  ReadNextHeader();
  return true;
}

TMemoryDib::TMemoryDib(const BitmapInfoHeader& header, std::span<const uint8_t> bits)
    : mData(bits) {
  if (IsPossible(header)) mHeader = header;
  if (IsRLE(header) && header.biSizeImage != 0) {
    // Keeps bytes after the compressed picture away from the decoder.
    mData = bits.first(std::min<size_t>(header.biSizeImage, bits.size()));
  }
}

bool TMemoryDib::GetImageData(std::span<uint8_t> dst, int32_t rowBytes) {
  if (mData.empty() || !mHeader) return false;
  // A reference, so that Decompress changes mHeader itself and a second call finds plain rows.
  BitmapInfoHeader& header = *mHeader;
  if (!Fits(header, dst, rowBytes)) return false;
  if (IsRLE(header)) {
    // RLE8 already holds the indices that an 8-bit destination wants, so no buffer is needed in
    // between.
    if (TGraphic::GetBitDepth() == kBitDepth8) {
      return ConvertRLE(mData, dst, rowBytes, header.biWidth, header.biHeight);
    }
    if (!Decompress(header)) return false;
  }
  if (mData.size() < PlainSize(header)) return false;
  ConvertRows(header, mData, dst, rowBytes);
  return true;
}

/// Turns this into an uncompressed DIB with its rows in the same order.
bool TMemoryDib::Decompress(BitmapInfoHeader& header) {
  auto rows = THeapArray<uint8_t>::TryAllocate(PlainSize(header));
  if (!rows) {
    TError::OutputWindow("TMemoryDib::GetImageData() - Could not allocate");
    return false;
  }
  const auto pitch = static_cast<int32_t>(header.RowBytes());
  // The negative height makes the decoder keep the stored row order. biHeight keeps its sign, so
  // ConvertRows then does the one flip that may be needed.
  if (!ConvertRLE(mData, rows, pitch, header.biWidth, -GetImageSize().y)) return false;
  // The old bits are let go only after decoding has succeeded; on failure mData and the header
  // stay as they were.
  mDecoded = std::move(rows);
  mData = mDecoded;
  header.biCompression = platform::BI_RGB;
  return true;
}
