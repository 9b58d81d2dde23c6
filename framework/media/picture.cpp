/*
 * Keeps a picture's pixels in a reference-counted buffer that loading fills and unloading lets go.
 * Load first asks the dependency group for a buffer that is already there and reads the file only
 * when there is none; both ways end in FinishLoad, which takes over the size, sets the state and
 * runs the script. Mirroring is held as flags and the stored pixels stay as they were read, so
 * drawing, hit tests and collision tests first translate their areas with ToOwnCoordinates and
 * Mirrored. Scripts may do away with the picture, which is why a TWatch is asked before members
 * are touched again.
 */
#include "framework/media/picture.h"

#include <utility>

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"
#include "framework/display/dib.h"
#include "framework/media/described_picture.h"
#include "framework/media/load_and_dispose.h"
#include "framework/runtime/scene.h"
#include "framework/runtime/stage.h"

ZRPicture::ZRPicture(std::string_view file, int32_t x, int32_t y, int32_t flags, TScene* owner,
                     int32_t tag)
    : ZRGraphic(file, flags, owner, tag) {
  ZRGraphic::Move(x, y);
}

ZRPicture::ZRPicture(ZRPicture& model, int32_t x, int32_t y, int32_t flags, TScene* owner,
                     int32_t tag)
    // A button's own GetFilename would answer by the picture it happens to show.
    : ZRPicture(model.TMedium::GetFilename(), x, y, flags, owner, tag) {
  // Joining the model's dependency group is what lets Load share the model's buffer through
  // LoadFromGroup.
  model.RegisterDependent(this);
}

ZRPicture::~ZRPicture() {
  Retire();
  KeepFailure([this] { ZRPicture::Kill(); });
}

void ZRPicture::Load() {
  if (GetState(kLoaded) || LoadFromGroup()) return;
  const TScene::Pin pin(GetOwner());
  const TWatch self(this);
  // A copy, because the name is still needed for the message after the read, when the picture
  // itself may be gone.
  const std::string file = GetFilename();
  const TFileMode mode = GetFileMode();

  // The pixels are read into a local buffer, so a failed read leaves mBuffer and the bounds
  // untouched.
  std::shared_ptr<TBuffer> buffer = TryMake<TBuffer>();
  if (buffer == nullptr) return;
  if (ReadPicture(*buffer, file, mode)) {
    if (self) FinishLoad(std::move(buffer));
  } else if (file.empty()) {
    TError::OutputWindow("ZRPicture: could not load picture");
  } else {
    TError::OutputWindow("'%s' ZRPicture: could not load picture", file.c_str());
  }
}

void ZRPicture::Unload() {
  if (!StartUnload(*this)) return;
  TError::OutputWindow("Unloading picture %s", GetFilename().empty() ? "?" : GetFilename().c_str());
  // Gives up this picture's share only; the pixels live on while another member of the group holds
  // them.
  mBuffer.reset();
  DoScript(kNameUnload);
}

void ZRPicture::Show() {
  if (!PrepareToShow(*this)) return;
  InvalidateBounds();
  ZRGraphic::Show();
}

void ZRPicture::Hide() {
  if (!GetState(kVisible)) return;
  InvalidateBounds();
  HideAndDispose(*this);
}

void ZRPicture::Kill() {
  if (!GetState(kVisible)) return;
  const TWatch self(this);
  InvalidateBounds();
  ClearState(kVisible);
  // The cursor is given in stage coordinates and mBounds is in scene coordinates, hence the
  // conversion before the test.
  if (self && GetOwner() != nullptr && gStage != nullptr &&
      mBounds.Encloses(GetOwner()->StagePointToScenePoint(gStage->GetCursorPos()))) {
    SetMediumUnderCursor();
  }
  if (self) DoScript(kNameKill);
}

bool ZRPicture::CheckHit(TPoint point, TColor transparent) {
  // The loaded test must come first, since the last step reads a pixel through mBuffer.
  if (!GetState(kLoaded) || !mBounds.Encloses(point)) return false;
  const TRect pixel = ToOwnCoordinates({point.x, point.y, 1, 1});
  // The clip rectangle is in the picture's own coordinates as shown, so it is compared before
  // mirroring.
  if (mClipping && !mClipRect.Encloses(pixel.GetLocation())) return false;
  if (GetFlag(k_OpaqueHit | k_Opaque)) return true;
  const TRect stored = Mirrored(pixel);
  return mBuffer->GetPixel(stored.left, stored.top) != transparent;
}

void ZRPicture::Render(TBuffer& target, TPoint at, const TRect& source, TColor transparent) {
  if (!EnsureLoaded(*this)) return;
  // What clipping cuts off the left or top must also shift the target. With source.left 0 and a
  // clip that starts at 20, part.left is 20 and drawing begins at at.x + 20.
  const TRect part = mClipping ? source.Intersection(mClipRect) : source;
  if (part.IsEmpty()) return;
  // Drawing allocates, and the memory relief of an allocation may unload this picture.
  const std::shared_ptr<TBuffer> buffer = mBuffer;
  target.DrawFrom(*buffer, {at.x + part.left - source.left, at.y + part.top - source.top},
                  Mirrored(part),
                  {.transparent = !GetFlag(k_Opaque),
                   .key = transparent,
                   .flipX = GetFlag(k_FlipX),
                   .flipY = GetFlag(k_FlipY)});
}

bool ZRPicture::CheckCollision(ZRPicture* other, TColor transparent) {
  if (other == nullptr || mBuffer == nullptr || other->mBuffer == nullptr) return false;
  const TRect overlap = mBounds.Intersection(other->mBounds);
  if (overlap.IsEmpty()) return false;
  // The overlap is translated for each picture on its own. Two pictures flipped alike run through
  // their buffers in the same direction, so an axis counts as flipped only when their flags
  // differ.
  return mBuffer->CheckCollision(Mirrored(ToOwnCoordinates(overlap)), *other->mBuffer,
                                 other->Mirrored(other->ToOwnCoordinates(overlap)), transparent,
                                 {.x = GetFlag(k_FlipX) != other->GetFlag(k_FlipX),
                                  .y = GetFlag(k_FlipY) != other->GetFlag(k_FlipY)});
}

void ZRPicture::Clear() {
  if (!EnsureLoaded(*this)) return;
  TError::OutputWindow("ZRPicture::Clear");
  // The buffer may be shared, and then the other pictures that hold it turn black as well.
  mBuffer->Clear(TColor(0, 0, 0));
  InvalidateBounds();
}

ZRExemplar* ZRPicture::CreateCopy(const TObjectDesc& desc, TScene* owner) {
  return MakesType(desc) ? CreateDescribed<ZRPicture>("ZRPicture", desc, owner) : nullptr;
}

bool ZRPicture::MakesType(const TObjectDesc& desc) const {
  return desc.GetRuntimeId() == kDescType;
}

void ZRPicture::FinishLoad(std::shared_ptr<TBuffer> buffer) {
  // Pixels and size come before the state, and the script comes last, so a "load" script finds a
  // complete picture.
  SetBuffer(std::move(buffer));
  SetState(kLoaded);
  DoScript(kNameLoad);
}

bool ZRPicture::LoadFromGroup() {
  // The cast gives null both for no member and for a member that is not a picture, and Load then
  // goes on to the file.
  const auto* member = dynamic_cast<const ZRPicture*>(DependentLoaded());
  if (member == nullptr) return false;
  FinishLoad(member->mBuffer);
  return true;
}

void ZRPicture::SetBuffer(std::shared_ptr<TBuffer> buffer) {
  mBuffer = std::move(buffer);
  mBounds.width = mBuffer->GetWidth();
  mBounds.height = mBuffer->GetHeight();
}

bool ZRPicture::ReadPicture(TBuffer& buffer, std::string_view file, TFileMode mode) {
  bool ok = false;
  TDib dib(file, mode, ok);
  return ok && buffer.LoadImage(dib);
}

void ZRPicture::SetFlip(int32_t flag, bool on) {
  if (GetFlag(flag) == on) return;
  if (on) {
    SetFlag(flag);
  } else {
    ClearFlag(flag);
  }
  if (GetState(kVisible)) InvalidateBounds();
}

TRect ZRPicture::Mirrored(TRect part) const {
  // Uses the far edge of the part: in a picture 100 wide, a part at 10 with width 30 lies at 100 -
  // 10 - 30 = 60 in the buffer. Applied twice, it gives the part back.
  if (GetFlag(k_FlipX)) part.left = mBounds.width - part.left - part.width;
  if (GetFlag(k_FlipY)) part.top = mBounds.height - part.top - part.height;
  return part;
}

TRect ZRPicture::ToOwnCoordinates(TRect area) const {
  area.left -= mBounds.left;
  area.top -= mBounds.top;
  return area;
}
