// The horizontal and vertical halves of a region's header, so that its arithmetic is written once.
#pragma once

#include <array>
#include <cstdint>

#include "framework/base/geometry.h"
#include "framework/display/region/engine.h"

struct wAxis {
  int16_t tagwpoint::*coordinate;
  int16_t wRGNHEADER::*offset;
  int16_t wRGNHEADER::*extent;
  int16_t wRGNHEADER::*numer;
  int16_t wRGNHEADER::*denom;
};

inline constexpr std::array<wAxis, 2> kAxes{{
    {&tagwpoint::x, &wRGNHEADER::nXOffset, &wRGNHEADER::nWidth, &wRGNHEADER::nXScaleNumer,
     &wRGNHEADER::nXScaleDenom},
    {&tagwpoint::y, &wRGNHEADER::nYOffset, &wRGNHEADER::nHeight, &wRGNHEADER::nYScaleNumer,
     &wRGNHEADER::nYScaleDenom},
}};

/// Truncates towards zero. A denominator of 0 scales everything to 0.
constexpr int64_t Scale(int64_t value, int16_t numer, int16_t denom) {
  return denom != 0 ? value * numer / denom : 0;
}
