/*
 * Stores, reads and compares colours according to the bit depth that TGraphic holds at the moment
 * of the call. An index set above 8 bits goes through ResolveIndex to become red, green and blue,
 * and the conversion to RGBA takes the same route at 8 bits.
 */
#include "framework/display/color.h"

#include <bit>

#include "framework/display/graphic.h"
#include "framework/display/pixel_format.h"

namespace {

/// The bytes of a colour that count when two are compared.
uint32_t ComparedBits() {
  switch (TGraphic::GetBitDepth()) {
    case kBitDepth8:
      return TPixelFormat<1>::kMask;
    case kBitDepth16:
      return TPixelFormat<2>::kMask;
    default:
      return TPixelFormat<4>::kMask;
  }
}

}  // namespace

// Constant initialisation sets this before any constructor of a global runs, so global colours can
// copy it.
constinit TColor TColor::sDefault = FromBits(0);

void TColor::SetColor(uint8_t index) {
  // At 8 bits the index travels in red, where the overload for three components looks for it.
  const RGBA color =
      TGraphic::GetBitDepth() == kBitDepth8 ? RGBA{.red = index} : ResolveIndex(index);
  SetColor(color.red, color.green, color.blue);
}

void TColor::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  const RGBA color{blue, green, red};
  switch (TGraphic::GetBitDepth()) {
    case kBitDepth8:
      // Bits outside the mask keep their old value, which in a new colour comes from sDefault.
      mColor = (mColor & ~TPixelFormat<1>::kMask) | red;
      break;
    case kBitDepth16:
      mColor = (mColor & ~TPixelFormat<2>::kMask) | Pack555(color);
      break;
    case kBitDepth24:
    case kBitDepth32:
      mColor = std::bit_cast<uint32_t>(color);
      break;
    case kBitDepthNone:
      break;
  }
}

TColor::operator RGBA() const {
  switch (TGraphic::GetBitDepth()) {
    case kBitDepth8:
      return ResolveIndex(GetIndex());
    case kBitDepth16:
      return Unpack555(GetWord());
    default:
      return std::bit_cast<RGBA>(mColor);
  }
}

bool TColor::operator==(const TColor& other) const {
  return TGraphic::GetBitDepth() != kBitDepthNone &&
         ((mColor ^ other.mColor) & ComparedBits()) == 0;
}

bool TColor::operator!=(const TColor& other) const {
  // Negating operator== alone would make any two colours differ while no depth is chosen.
  return TGraphic::GetBitDepth() != kBitDepthNone && !(*this == other);
}
