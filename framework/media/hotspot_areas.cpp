/*
 * Reads a file of named rectangle lists into memory and answers whether a point lies in one of
 * them. LoadData checks the header and area count and then calls ReadArea once per area, while
 * CheckHit later walks the stored lists without touching the file. A load drops the earlier areas
 * first, and one that fails midway keeps the areas completed so far, so callers must go by its
 * result.
 */
#include "framework/media/hotspot_areas.h"

#include <algorithm>
#include <array>

#include "framework/base/debug_output.h"
#include "framework/base/text.h"
#include "platform/byte_order.h"

namespace {

constexpr size_t kHeaderSize = 64;
constexpr size_t kCountSize = 4;
constexpr size_t kRectSize = 16;

/// Nothing unless the rest of the file can hold that many records of at least `recordSize` bytes.
std::optional<int32_t> ReadCount(TFile& file, size_t recordSize) {
  std::array<uint8_t, kCountSize> bytes{};
  if (!file.ReadAll(bytes)) return std::nullopt;
  const auto count = platform::ByteReader(bytes).Read<int32_t>();
  // The product is unsigned, so a negative count has to be refused first. Three areas need at
  // least 3 * (32 + 4) = 108 bytes; with 100 left the count is refused before anything is
  // allocated for it.
  if (count < 0 || count * recordSize > file.GetBytesLeft()) return std::nullopt;
  return count;
}

TRect ParseRect(std::span<const uint8_t> bytes) {
  // Each edge is read in its own statement because C++ leaves the order of evaluating call
  // arguments open, and the edges could otherwise trade places.
  platform::ByteReader reader(bytes);
  const auto left = reader.Read<int32_t>();
  const auto top = reader.Read<int32_t>();
  const auto right = reader.Read<int32_t>();
  const auto bottom = reader.Read<int32_t>();
  return TRect::FromEdges(left, top, right, bottom);
}

bool AnyEncloses(const TList<TRect>& rects, TPoint point) {
  return rects.FindNodeIf([point](const TRect& rect) { return rect.Encloses(point); }) != nullptr;
}

}  // namespace

bool TRectHotspot::LoadData(std::string_view name, TFileMode mode) {
  mAreas.clear();
  TFile file(name, mode);
  std::array<uint8_t, kHeaderSize> header{};
  if (!file.Open() || !file.ReadAll(header)) return false;

  const std::optional<int32_t> count = ReadCount(file, kNameLength + kCountSize);
  if (!count) return false;
  for (int32_t i = 0; i < *count; ++i) {
    if (!ReadArea(file)) return false;
  }
  return true;
}

bool TRectHotspot::ReadArea(TFile& file) {
  std::array<uint8_t, kNameLength> name{};
  if (!file.ReadAll(name)) return false;
  const std::optional<int32_t> count = ReadCount(file, kRectSize);
  if (!count) return false;
  std::unique_ptr<Area> area = TryMake<Area>();
  if (area == nullptr) return false;

  const std::string_view field = CutToSize(platform::AsText(name), kNameLength);
  // A name that fills its field has no terminator; find then gives npos, and substr keeps the
  // whole field.
  area->name = field.substr(0, field.find('\0'));
  for (int32_t i = 0; i < *count; ++i) {
    std::array<uint8_t, kRectSize> rect{};
    if (!file.ReadAll(rect)) return false;
    area->rects.AddHead(ParseRect(rect));
  }
  // Stored only once complete, so an area cut short is not tested later.
  mAreas.push_back(std::move(area));
  return true;
}

bool TRectHotspot::CheckHit(TPoint point, std::optional<std::string_view> name) const {
  if (!name) {
    return std::ranges::any_of(
        mAreas, [point](const auto& area) { return AnyEncloses(area->rects, point); });
  }
  const TList<TRect>* rects = GetRectList(*name);
  if (rects == nullptr) {
    TError::OutputWindow("No Hotspot in file: %s", std::string(*name).c_str());
    return false;
  }
  if (!AnyEncloses(*rects, point)) return false;
  TError::OutputWindow("current Hot spot : %s", std::string(*name).c_str());
  return true;
}

// The pointer leads into an area that mAreas owns, and is good until the next LoadData or the end
// of this object.
const TList<TRect>* TRectHotspot::GetRectList(std::string_view name) const {
  for (const auto& area : mAreas) {
    if (StringCompare(area->name, name)) return &area->rects;
  }
  return nullptr;
}
