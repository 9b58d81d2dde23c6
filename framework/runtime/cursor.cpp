/*
 * Reads a picture file into the cursor's buffer through a temporary TDib, and keeps the hot spot,
 * file name and mode beside it.
 */
#include "framework/runtime/cursor.h"

#include "framework/base/text.h"
#include "framework/display/dib.h"

TCursor::TCursor(std::string_view file, TFileMode mode) : TCursor(file, mode, TPoint{}) {
  TCommonBuffer::SetClass(kTag);
}

TCursor::TCursor(std::string_view file, TFileMode mode, int32_t hotX, int32_t hotY)
    : TCursor(file, mode, TPoint{hotX, hotY}) {}

// Only the stored name is cut to kPathSize; the picture is read with `file` as given.
TCursor::TCursor(std::string_view file, TFileMode mode, TPoint hotSpot)
    : mHotSpot(hotSpot), mFileName(CutToSize(file, kPathSize)), mFileMode(mode) {
  bool ok = false;
  TDib picture(file, mode, ok);
  if (ok) mBuffer->LoadImage(picture);
}
