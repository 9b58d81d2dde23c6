#include "framework/runtime/medium.h"

#include <utility>

#include "framework/runtime/description/object_desc.h"
#include "framework/runtime/scene.h"

TMedium::TMedium(int32_t flags, TScene* owner, int32_t tag) : TMedium({}, flags, owner, tag) {}

// Delegating has the destructor run, and take the medium out of the scene again, if joining throws.
TMedium::TMedium(std::string_view file, int32_t flags, TScene* owner, int32_t tag) : TMedium() {
  TBase::SetFlags(flags);
  SetTag(tag);
  mFilename = file;
  mOwner = owner;
  if (mOwner != nullptr) mOwner->AddMedium(this);
}

TMedium::~TMedium() {
  LeaveOwner();
  RemoveDependent(this);
}

void TMedium::LeaveOwner() {
  if (mOwner != nullptr) std::exchange(mOwner, nullptr)->RemoveMedium(this);
}

void TMedium::SetFlag(int32_t bits) {
  FileWithOwner(bits, true);
  TBase::SetFlag(bits);
}

void TMedium::SetFlags(int32_t value) {
  FileWithOwner(value, true);
  TBase::SetFlags(value);
}

void TMedium::ClearFlag(int32_t bits) {
  FileWithOwner(bits, false);
  TBase::ClearFlag(bits);
}

void TMedium::FileWithOwner(int32_t bits, bool on) {
  if (mOwner == nullptr) return;
  if ((bits & k_WantsIdle) != 0) mOwner->SetMediumIdle(this, on);
  if ((bits & k_WantsNotify) != 0) mOwner->SetMediumNotify(this, on);
}

void TMedium::Notify(const TEvent& event, TMedium* hit) {
  if (mNotifyHandler != nullptr && hit == this && GetFlag(k_WantsNotify)) {
    mNotifyHandler->Notify(event, hit);
  }
}

TNotifyHandler* TMedium::SetNotifyHandler(TNotifyHandler* handler) {
  return std::exchange(mNotifyHandler, handler);
}

bool TMedium::DoAction(const TSharedName& action, const TActionParam* param) {
  if (action.Is(kNameLoad)) {
    Load();
  } else if (action.Is(kNameUnload)) {
    Unload();
  } else if (action.Is(kNameKill)) {
    Kill();
  } else {
    return ZRExemplar::DoAction(action, param);
  }
  return true;
}

void TMedium::RegisterDependent(TMedium* other) {
  if (other == nullptr) return;
  const TScene::Pin pin(mOwner);
  const TScene::Pin otherPin(other->mOwner);
  if (mDependents == nullptr) AddDependent(this);
  if (other->mDependents == mDependents) return;
  AddDependent(other);
  other->RemoveDependent(other);
  other->SetDependencyList(mDependents);
}

void TMedium::UnregisterDependent(TMedium* other) {
  if (other == nullptr || other->mDependents != mDependents) return;
  RemoveDependent(other);
  other->SetDependencyList(nullptr);
}

void TMedium::AddDependent(TMedium* other) {
  if (mDependents == nullptr) mDependents = std::make_unique<Group>();
  mDependents->AddTail(other);
}

void TMedium::RemoveDependent(TMedium* other) {
  if (mDependents != nullptr) mDependents->Remove(other);
}

TMedium* TMedium::DependentLoaded() const {
  if (mDependents == nullptr) return nullptr;
  for (TMedium* member : *mDependents) {
    if (member != this && member->GetState(kLoaded)) return member;
  }
  return nullptr;
}

ZRExemplar* TMedium::CreateCopy(const TObjectDesc& desc, TScene* owner) {
  if (!MakesType(desc)) return nullptr;
  if (desc.HasParams({Param::kParam_long})) return new TMedium(desc.GetLong(0), owner);
  if (desc.HasParams({Param::kParam_string, Param::kParam_long})) {
    return new TMedium(desc.GetString(0), desc.GetLong(1), owner);
  }
  return new TMedium;
}

bool TMedium::MakesType(const TObjectDesc& desc) const { return desc.GetRuntimeId() == kDescType; }
