/*
 * Wraps an engine region and caches the platform region made from it. Successful changes go
 * through Changed or Replace, which drop the cached handle, and ValidateHandle builds it again on
 * demand. New contents are made in a separate engine region and swapped in when complete, so a
 * failure there keeps the old ones. While the region records, or has no engine region, queries
 * answer false or zero and operations are refused, except those that supply new contents to a
 * region without any.
 */
#include "framework/display/region/custom_region.h"

#include <functional>
#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/base/file.h"
#include "framework/display/region/axis.h"
#include "framework/display/region/program_package.h"
#include "platform/graphics/region.h"

namespace {

constexpr wResult kFileError = -2;

tagwpoint ToPoint(int64_t x, int64_t y) { return {Low16(x), Low16(y)}; }
tagwpoint TopLeft(const TRect& rect) { return ToPoint(rect.left, rect.top); }
tagwpoint BottomRight(const TRect& rect) {
  // The sum is made in 64 bits because left plus width can overflow 32.
  return ToPoint(int64_t{rect.left} + rect.width, int64_t{rect.top} + rect.height);
}

// Hands the engine its bytes in pieces: a short read succeeds with `got` telling how many came,
// and only a read of nothing is an error. The text form is refused.
wResult CustomRegionRead(TFile& file, std::span<uint8_t> data, int32_t& got, bool binary) {
  if (!binary) return kRgnRefused;
  got = static_cast<int32_t>(file.Read(data));
  return got > 0 ? kRgnDone : kFileError;
}

wResult CustomRegionWrite(TFile& file, std::span<const uint8_t> bytes) {
  return file.Write(bytes) == bytes.size() ? kRgnDone : kFileError;
}

}  // namespace

TCustomRegion::TCustomRegion() : mRgn(wRGN::Init(GetRegionPackage())) {
  if (mRgn == nullptr) throw ZRDebugException("could not allocate wRGN - TCustomRegion()");
}

TCustomRegion::TCustomRegion(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!CreateRect(left, top, right, bottom)) {
    throw ZRDebugException("could not allocate wRGN - TCustomRegion( long, long, long, long )");
  }
  ValidateHandle();
}

TCustomRegion::TCustomRegion(const TRect& rect) {
  CreateRect(rect);
  ValidateHandle();
}

TCustomRegion::TCustomRegion(const TCustomRegion& other) : TBaseRegion(other) {
  Copy(other);
  ValidateHandle();
}

// False also for a region that is recording or has no engine region, so false does not prove that
// there are points.
bool TCustomRegion::Empty() const { return IsUsable() && mRgn->TestEmpty() == 1; }

TRect TCustomRegion::GetBounds() const {
  if (!IsUsable()) return {};
  tagwpoint first;
  tagwpoint last;
  mRgn->GetBoundRect(first, last);
  return {first.x, first.y, Low16(last.x - first.x), Low16(last.y - first.y)};
}

bool TCustomRegion::CheckHit(int32_t x, int32_t y) const {
  // The hit test is the platform's, so the first one after a change pays for building the handle.
  return IsUsable() && platform::PtInRegion(GetHandle(), x, y);
}

bool TCustomRegion::Equal(const TBaseRegion& other) const {
  const wRGN* operand = OperandOf(other);
  // Here 0 means equal, unlike TestEmpty, which answers 1 for yes.
  return operand != nullptr && mRgn->TestContentEquivalence(*operand) == 0;
}

bool TCustomRegion::Offset(int32_t dx, int32_t dy) {
  return IsUsable() && Changed(mRgn->Offset(ToPoint(dx, dy)));
}

bool TCustomRegion::Inset(int32_t width, int32_t height) {
  return IsUsable() && Changed(mRgn->Inset(Low16(width), Low16(height)));
}

bool TCustomRegion::MapRect(const TRect& rect) {
  return IsUsable() && Changed(mRgn->MapRect(TopLeft(rect), BottomRight(rect)));
}

bool TCustomRegion::Clear() { return IsUsable() && Changed(mRgn->Clear()); }

bool TCustomRegion::CreateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return !mImOpen &&
         Replace(wRGN::InitRect(GetRegionPackage(), ToPoint(left, top), ToPoint(right, bottom)));
}

bool TCustomRegion::CreateRect(const TRect& rect) {
  const tagwpoint end = BottomRight(rect);
  return CreateRect(rect.left, rect.top, end.x, end.y);
}

bool TCustomRegion::Copy(const TBaseRegion& other) {
  const auto* source = dynamic_cast<const TCustomRegion*>(&other);
  // This region's own mRgn may be null, which is how a region whose construction failed can be
  // given contents.
  if (mImOpen || source == nullptr || source == this || source->mRgn == nullptr) return false;
  wRGN::Ptr copy = wRGN::Init(GetRegionPackage());
  return copy != nullptr && copy->DeepCopy(*source->mRgn) == kRgnDone && Replace(std::move(copy));
}

bool TCustomRegion::Open() {
  // The engine refuses to open while any region records, this one included, so a recording of our
  // own has to end first.
  Close();
  wRGN::Ptr fresh = wRGN::Init(GetRegionPackage());
  // If another region is recording, the fresh one is thrown away and this region keeps its
  // contents, closed.
  mImOpen = fresh != nullptr && fresh->Open() == kRgnDone && Replace(std::move(fresh));
  return mImOpen;
}

void TCustomRegion::AddPoint(int32_t x, int32_t y) {
  // The engine's answer is dropped: once the scratch is full, further points are ignored without a
  // sign.
  if (mImOpen) mRgn->AddPoint(ToPoint(x, y));
}

bool TCustomRegion::Close() {
  // The flag is cleared before the engine is asked, so the region is usable again whether or not
  // the outline could be built.
  if (!std::exchange(mImOpen, false)) return false;
  if (Changed(mRgn->Close())) return true;
  // The engine keeps recording after a failed build. Zero ends that, which lets other regions
  // open, and leaves this one empty.
  mRgn->Zero();
  return false;
}

bool TCustomRegion::Diff(const TBaseRegion& other) {
  const wRGN* operand = OperandOf(other);
  // A region cannot be subtracted from itself; Clear does that.
  if (operand == nullptr || operand == mRgn.get()) return false;
  // The merge uses up what it is given.
  const wRGN::Ptr copy = wRGN::Init(GetRegionPackage());
  // The shallow copy shares the elements, so it is cheap, and it is the copy that the merge
  // consumes while `other` keeps its contents.
  return copy != nullptr && copy->ShallowCopy(*operand) == kRgnDone &&
         Changed(mRgn->Difference(*copy));
}

bool TCustomRegion::Read(TFile& file) {
  if (mImOpen) return false;
  const uint32_t start = file.GetFilePosition();
  wRGN::Ptr loaded =
      wRGN::Load(GetRegionPackage(), std::bind_front(CustomRegionRead, std::ref(file)));
  TError::OutputWindow("Region read: %u", file.GetFilePosition() - start);
  // A failed load gives null, which Replace turns into false without touching the region.
  return Replace(std::move(loaded));
}

bool TCustomRegion::Write(TFile& file) {
  if (!IsUsable()) return false;
  // Must come before Save, because CustomRegionWrite is meant for the binary form.
  mRgn->SetIOMode(kIOBinary);
  const uint32_t start = file.GetFilePosition();
  const wResult result = mRgn->Save(std::bind_front(CustomRegionWrite, std::ref(file)));
  TError::OutputWindow("Region wrote: %u", file.GetFilePosition() - start);
  return result == kRgnDone;
}

platform::RegionHandle TCustomRegion::ValidateHandle() const {
  // A failed attempt leaves the handle null, so the next call tries again.
  if (!osRgn && mRgn != nullptr) {
    mRgn->GetHandle(osRgn);
    TError::OutputWindow("%s(%d) GetHandle( %u )", __FILE__, __LINE__, osRgn.id);
  }
  return osRgn;
}

void TCustomRegion::InvalidateHandle() {
  if (!osRgn) return;
  TError::OutputWindow("%s(%d) FreeHandle( %u )", __FILE__, __LINE__, osRgn.id);
  // Handles given out earlier die here too, as they are the same platform object. Clearing the
  // member first keeps it from naming a freed region.
  wRGN::FreeHandle(std::exchange(osRgn, {}));
}

const wRGN* TCustomRegion::OperandOf(const TBaseRegion& other) const {
  const auto* custom = dynamic_cast<const TCustomRegion*>(&other);
  // Checks both sides at once, so callers that get a pointer may use mRgn without a test of their
  // own.
  return IsUsable() && custom != nullptr && custom->IsUsable() ? custom->mRgn.get() : nullptr;
}

bool TCustomRegion::Combine(const TBaseRegion& other, wResult (wRGN::*operation)(const wRGN&)) {
  const wRGN* operand = OperandOf(other);
  return operand != nullptr && Changed(std::invoke(operation, mRgn, *operand));
}

bool TCustomRegion::Changed(wResult result) {
  // A refused operation changed nothing, so the handle still fits and is kept.
  if (result == kRgnDone) InvalidateHandle();
  return result == kRgnDone;
}

bool TCustomRegion::Replace(wRGN::Ptr region) {
  if (region == nullptr) return false;
  mRgn = std::move(region);
  InvalidateHandle();
  return true;
}
