// A picture for the stage's software cursor, with the pixel that marks the mouse position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/base/file.h"
#include "framework/display/common_buffer.h"

/// Pixels in the stage's transparent colour, as it is when the picture is read, are not drawn. A
/// picture that cannot be read leaves a cursor of no size, which draws nothing.
class TCursor : public TCommonBuffer {
 public:
  static constexpr TClassTag kTag = MakeTag("CURS");

  /// The hot spot is the top left corner. Only this form takes kTag as its class.
  TCursor(std::string_view file, TFileMode mode);
  TCursor(std::string_view file, TFileMode mode, TPoint hotSpot);
  TCursor(std::string_view file, TFileMode mode, int32_t hotX, int32_t hotY);

  virtual void SetHotSpot(TPoint hotSpot) { mHotSpot = hotSpot; }
  virtual void SetHotSpot(int32_t x, int32_t y) { mHotSpot = {x, y}; }
  virtual TPoint GetHotSpot() const { return mHotSpot; }

  const std::string& GetFileName() const { return mFileName; }
  TFileMode GetFileMode() const { return mFileMode; }

 private:
  TPoint mHotSpot;
  std::string mFileName;
  TFileMode mFileMode;
};
