// Packed DIBs: a header, a colour table and the bits in one block, as a printer takes them.
//
// The header is the 40-byte info header, or the older core header with its 3-byte colours.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/handle.h"

/// The number of entries in the colour table.
uint16_t DIBNumColors(std::span<const uint8_t> dib);

/// The size of the colour table in bytes.
uint32_t PaletteSize(std::span<const uint8_t> dib);

/// Empty when the block ends before them.
std::span<const uint8_t> FindDIBBits(std::span<const uint8_t> dib);

/// A colour bitmap becomes a DIB of 24 bits. A null palette means the default one. Empty on
/// failure.
std::vector<uint8_t> BitmapToDIB(platform::BitmapHandle bitmap, platform::PaletteHandle palette);
