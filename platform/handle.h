// The handles by which the framework names what the platform layer owns.
//
// A handle is a number that is never given out twice, so one that has outlived its object finds
// nothing and the call it was passed to fails. Each kind of object has a handle type of its own.
#pragma once

#include <cstdint>

namespace platform {

/// Null when default-constructed.
template <typename Kind>
struct Handle {
  uint32_t id = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const Handle&) const = default;
};

using InstanceHandle = Handle<struct InstanceKind>;
using WindowHandle = Handle<struct WindowKind>;
using DcHandle = Handle<struct DcKind>;
using BitmapHandle = Handle<struct BitmapKind>;
using PaletteHandle = Handle<struct PaletteKind>;
using PenHandle = Handle<struct PenKind>;
using BrushHandle = Handle<struct BrushKind>;
using FontHandle = Handle<struct FontKind>;
using RegionHandle = Handle<struct RegionKind>;

}  // namespace platform
