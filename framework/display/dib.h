// Images read from device-independent bitmaps: a file, a file of several frames, or memory.
//
//   bool ok = false;
//   TDib dib("logo.dib", kF_Media, ok);
//   if (ok) buffer.LoadImage(dib);
//
// Uncompressed 8, 16 (5-5-5), 24 and 32 bits and RLE8 are read. Fewer bits than 8 load, but write
// no pixels. A DIB's own colour table is never used: 8-bit pixels index TGraphic's palette.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "framework/base/file.h"
#include "framework/base/heap_array.h"
#include "framework/display/image.h"
#include "framework/display/palette.h"
#include "platform/graphics/bitmap.h"

/// Made for one load. No content of a file can raise an exception.
class TDib : public TImage {
 public:
  TDib() = default;
  /// `ok` is false when the file cannot be read or describes no possible picture.
  TDib(std::string_view name, TFileMode mode, bool& ok);

  /// (0, 0) without a header.
  TPoint GetImageSize() const override;
  /// When an uncompressed file ends early, the missing bytes are 0.
  bool GetImageData(std::span<uint8_t> dst, int32_t rowBytes) override;
  /// Fails an assertion: a DIB is read whole.
  bool GetImageData(std::span<uint8_t> dst, int32_t rowBytes, const TRect& rect) override;

  /// Reads an info header and fills in the colour count and image size where the file has 0.
  virtual bool ReadHeaderData(TFile& file, platform::BitmapInfoHeader& header);
  /// Skips a colour table of `count` entries.
  virtual bool ReadPaletteData(TFile& file, uint32_t count, TPalette& palette);
  /// As DecodeRLE8 (rle_decoder.h).
  virtual bool ConvertRLE(std::span<const uint8_t> src, std::span<uint8_t> dst, int32_t dstRowBytes,
                          int32_t width, int32_t height);

 protected:
  /// Reads up to the bits of the next picture. When there is none, lets the file go.
  bool ReadNextHeader();

  std::optional<platform::BitmapInfoHeader> mHeader;

 private:
  bool ReadRLE(const platform::BitmapInfoHeader& header, std::span<uint8_t> dst, int32_t rowBytes);
  bool ReadRows(const platform::BitmapInfoHeader& header, std::span<uint8_t> dst, int32_t rowBytes);

  std::unique_ptr<TFile> mFile;
  TPalette mPalette;
};

/// One file header, then any number of frames. Each GetImageData delivers the next frame, and
/// GetImageSize describes the one that is next.
class TMultiDib : public TDib {
 public:
  using TDib::TDib;

  bool GetImageData(std::span<uint8_t> dst, int32_t rowBytes) override;
  using TDib::GetImageData;
};

class TMemoryDib : public TDib {
 public:
  TMemoryDib() = default;
  /// The bits are borrowed.
  TMemoryDib(const platform::BitmapInfoHeader& header, std::span<const uint8_t> bits);

  /// False, too, when the bits are fewer than the header says.
  bool GetImageData(std::span<uint8_t> dst, int32_t rowBytes) override;
  using TDib::GetImageData;

 private:
  bool Decompress(platform::BitmapInfoHeader& header);

  std::span<const uint8_t> mData;
  /// What mData refers to once RLE8 bits have been decoded.
  THeapArray<uint8_t> mDecoded;
};
