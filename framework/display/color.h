// Colours: the plain byte records, and the value whose meaning follows the program's pixel format.
#pragma once

#include <cstdint>

struct RGBA {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t alpha = 0;

  bool operator==(const RGBA&) const = default;
};

/// A 24-bit pixel.
struct RGB {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;

  bool operator==(const RGB&) const = default;
};

/// A palette index at 8 bits, a 5-5-5 word at 16, and blue, green, red and a fourth byte above.
/// A colour is made for the depth that is current, so make colours after TGraphic::SetBitDepth.
class TColor {
 public:
  TColor() : TColor(sDefault) {}
  explicit TColor(uint8_t index) : TColor() { SetColor(index); }
  TColor(uint8_t red, uint8_t green, uint8_t blue) : TColor() { SetColor(red, green, blue); }

  /// The colour with exactly these four bytes, the first in the low bits.
  static constexpr TColor FromBits(uint32_t bits) { return TColor(Bits{bits}); }

  /// Above 8 bits, the entry of TGraphic's palette; without a palette, a grey.
  void SetColor(uint8_t index);
  /// At 8 bits, red serves as the index.
  void SetColor(uint8_t red, uint8_t green, uint8_t blue);

  uint8_t GetIndex() const { return static_cast<uint8_t>(mColor); }
  uint16_t GetWord() const { return static_cast<uint16_t>(mColor); }
  uint32_t GetBits() const { return mColor; }
  operator RGBA() const;

  // Only the bytes of the current depth count, and all four at 24 bits. With no depth chosen,
  // colours are neither equal nor different.
  bool operator==(const TColor& other) const;
  bool operator!=(const TColor& other) const;

  static void SetDefaultColor(TColor color) { sDefault = color; }

  /// The colour of new memory surfaces, and of colours that were given none. Black at first.
  static TColor sDefault;

 private:
  enum class Bits : uint32_t {};
  constexpr explicit TColor(Bits bits) : mColor(static_cast<uint32_t>(bits)) {}

  uint32_t mColor;
};
