// A source of pixels from which a buffer loads itself.
#pragma once

#include <cstdint>
#include <span>

#include "framework/base/geometry.h"
#include "framework/base/heap.h"

class TImage : public TGuarded {
 public:
  virtual ~TImage() = default;

  virtual TPoint GetImageSize() const = 0;

  /// Writes the pixels in the current format, top row first, with rows `rowBytes` apart. False when
  /// they cannot be had or do not fit `dst`.
  virtual bool GetImageData(std::span<uint8_t> dst, int32_t rowBytes) = 0;

  /// The same for a part of the image, for the images that can deliver one.
  virtual bool GetImageData(std::span<uint8_t> /*dst*/, int32_t /*rowBytes*/,
                            const TRect& /*rect*/) {
    return false;
  }
};
