// The program-wide display settings, and the pixel operations that depend on them: single pixels,
// row conversions and the blit kernels. The pixel format is chosen once, before anything is drawn.
#pragma once

#include <cstdint>

#include "framework/display/color.h"
#include "framework/display/pixel_area.h"

class TPalette;

/// A depth's value is its number of bytes per pixel.
enum TBitDepth : int16_t { kBitDepthNone, kBitDepth8, kBitDepth16, kBitDepth24, kBitDepth32 };

class TGraphic {
 public:
  TGraphic() = delete;

  /// kBitDepthNone leaves the bytes per pixel as they were.
  static void SetBitDepth(TBitDepth depth);
  static TBitDepth GetBitDepth() { return sBitDepth; }
  /// Bytes, not bits, per pixel.
  static int32_t GetBPP() { return sBPP; }

  /// The palette that 8-bit values index. Borrowed; a palette that is destroyed withdraws itself.
  static void SetPalette(TPalette* palette) { sPalette = palette; }
  static TPalette* GetPalette() { return sPalette; }

  /// The size of the stage.
  static void SetResolution(int32_t x, int32_t y) {
    mXRes = x;
    mYRes = y;
  }
  static void GetResolution(int32_t& x, int32_t& y) {
    x = mXRes;
    y = mYRes;
  }
  static TPoint GetResolution() { return {mXRes, mYRes}; }

  static void SetFullScreen(bool on) { mFullScreen = on; }
  static bool GetFullScreen() { return mFullScreen; }
  static void SetTopMost(bool on) { mTopMost = on; }
  static bool GetTopMost() { return mTopMost; }
  static void SetFastGraphics(bool on) { mFastGraphics = on; }
  static bool GetFastGraphics() { return mFastGraphics; }
  static void SetResolutionChange(bool on) { mResolutionChange = on; }
  static bool GetResolutionChange() { return mResolutionChange; }

  // One pixel. Only the bytes of the current depth are moved, in either direction.
  static void SetColor(uint8_t* pixel, const TColor& color);
  static void GetColor(const uint8_t* pixel, TColor& color);
  static TColor GetColor(const uint8_t* pixel);

  // Rows of `count` pixels. `src` and `dst` may be the same row, if it has room for both formats.
  // 8-bit pixels index the palette, or are greys without one. Narrowing to 8 bits keeps the low
  // byte of a 16-bit pixel and the red of a wider one.
  static void Convert8To16(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert8To24(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert8To32(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert16To8(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert16To24(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert16To32(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert24To8(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert24To16(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert24To32(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert32To8(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert32To16(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert32To24(const uint8_t* src, uint8_t* dst, int32_t count);
  static void Convert8To16(uint8_t index, uint16_t& out);
  /// From any depth to the current one, by whichever of the above applies or by a plain copy.
  static void ConvertRow(TBitDepth from, const uint8_t* src, uint8_t* dst, int32_t count);

  /// Swaps blue and red.
  static void Flip24(RGB& pixel);
  static void Flip24(std::span<RGB> row);

  // The kernels do not clip. They do nothing unless both rectangles have the same size and lie
  // inside their blocks. Mirroring applies to the first area.
  static void CopyBits(const TPixelArea& dst, const TConstPixelArea& src, TFlip flip = {});
  /// Copies the pixels that differ from `key`.
  static void TransparentBlt(const TPixelArea& dst, const TConstPixelArea& src, const TColor& key,
                             TFlip flip = {});
  /// True when at some position neither area holds `key`.
  static bool CheckCollision(const TConstPixelArea& a, const TConstPixelArea& b, const TColor& key,
                             TFlip flip = {});

  // The same kernels with the mirroring in their names.
  static void CopyBitsFlipX(const TPixelArea& dst, const TConstPixelArea& src);
  static void CopyBitsFlipY(const TPixelArea& dst, const TConstPixelArea& src);
  static void CopyBitsFlipXY(const TPixelArea& dst, const TConstPixelArea& src);
  static void TransparentBltFlipX(const TPixelArea& dst, const TConstPixelArea& src, TColor key);
  static void TransparentBltFlipY(const TPixelArea& dst, const TConstPixelArea& src, TColor key);
  static void TransparentBltFlipXY(const TPixelArea& dst, const TConstPixelArea& src, TColor key);
  static bool CheckCollisionFlipX(const TConstPixelArea& a, const TConstPixelArea& b, TColor key);
  static bool CheckCollisionFlipY(const TConstPixelArea& a, const TConstPixelArea& b, TColor key);
  static bool CheckCollisionFlipXY(const TConstPixelArea& a, const TConstPixelArea& b, TColor key);

  /// Meant for whole buffers. An area under 4 pixels wide is not filled. Except at 24 bits, each
  /// row is rounded to a multiple of 4 bytes: up when the pitch has room for it, else down.
  static void FillBlt(const TPixelArea& dst, const TColor& color);
  static void FillBlt24(const TPixelArea& dst, const TColor& color);

 private:
  static inline TBitDepth sBitDepth = kBitDepth8;
  static inline int32_t sBPP = 1;
  static inline TPalette* sPalette = nullptr;
  static inline bool mFastGraphics = false;
  static inline bool mFullScreen = false;
  static inline bool mTopMost = false;
  static inline bool mResolutionChange = false;
  static inline int32_t mXRes = 640;
  static inline int32_t mYRes = 480;
};
