// Plays metafiles: pictures stored as a list of drawing calls.
//
// The records played are those for the window's origin and extent; for making, selecting and
// deleting pens, brushes and fonts; for colours, the background and fill modes and text alignment;
// and for lines, rectangles, ellipses, polygons and text. All others are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/geometry.h"
#include "platform/handle.h"

namespace platform {

inline constexpr size_t kMetaHeaderSize = 18;

/// The length in bytes that a metafile's header claims for the whole of it; 0 without a header.
uint64_t GetMetaFileSize(std::span<const uint8_t> header);

struct MetaFile {
  /// Borrowed.
  std::span<const uint8_t> records;
};

/// Nothing unless `bits` begins with a metafile's header.
std::optional<MetaFile> SetMetaFileBits(std::span<const uint8_t> bits);

/// A picture that states its extent is fitted to `viewport`; any other counts in pixels. The device
/// context gets its tools, colours and modes back afterwards. False when a record is damaged or the
/// closing one is missing; what could be played is drawn all the same.
bool PlayMetaFile(DcHandle dc, const MetaFile& metafile, Size viewport);

}  // namespace platform
