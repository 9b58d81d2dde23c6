// The run-length scheme of 8-bit DIBs.
#pragma once

#include <cstdint>
#include <span>

/// Decodes into rows of one byte a pixel, from the last row of `dst` up; with a negative height
/// from the first down. Pixels that the data skips keep their value. False when the data leaves the
/// picture or runs out, and when `dst` cannot hold the picture.
bool DecodeRLE8(std::span<const uint8_t> src, std::span<uint8_t> dst, int32_t rowBytes,
                int32_t width, int32_t height);
