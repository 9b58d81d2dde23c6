// The interface of the surfaces that have a device context and a palette.
#pragma once

#include "framework/base/exception.h"
#include "framework/display/buffer.h"
#include "platform/handle.h"

class TPalette;
class TWindow;

class TSystemBuffer : public TBuffer {
 public:
  using TBuffer::LoadImage;
  /// No such surface can load a part of an image.
  bool LoadImage(TImage& /*image*/, const TRect& /*rect*/) override { FailAssertion(); }

  /// The palette is borrowed.
  virtual void SetPalette(TPalette* palette) = 0;
  virtual TPalette* GetPalette() const { return mPalette; }

  virtual void Init(TWindow* window) = 0;
  virtual void Cleanup() = 0;

  virtual platform::DcHandle GetSurface() const { return mSurface; }
  /// A context set here is borrowed: whoever made it releases it.
  virtual void SetSurface(platform::DcHandle surface) { mSurface = surface; }

 protected:
  using TBuffer::TBuffer;

  TPalette* mPalette = nullptr;
  platform::DcHandle mSurface;
};
