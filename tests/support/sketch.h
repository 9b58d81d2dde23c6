// Small pictures as text, which a test can write down and compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A string for each row and a letter for each pixel: R, G, B, Y and W for pure red, green, blue,
/// yellow and white, '.' for black and '?' for anything else.
using Sketch = std::vector<std::string>;

// Pixels are 0xRRGGBB.
uint32_t PixelOf(char letter);
char LetterOf(uint32_t pixel);
