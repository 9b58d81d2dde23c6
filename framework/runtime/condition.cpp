/*
 * Conditions join their owner's list when built and leave it when destroyed; a compound one asks
 * its watched parts until one settles the answer.
 */
#include "framework/runtime/condition.h"

#include "framework/runtime/scene.h"

TIf::TIf(TScene* owner) : mOwner(owner) {
  if (mOwner != nullptr) mOwner->AddIf(this);
}

TIf::~TIf() {
  if (mOwner != nullptr) mOwner->RemoveIf(this);
}

TCompoundIf::TCompoundIf(TScene* owner, std::initializer_list<TIf*> parts) : TIf(owner) {
  // Adding parts allocates, and memory relief may uninitialise an unpinned scene, which would
  // delete this condition half built.
  const TScene::Pin pin(owner);
  for (TIf* part : parts) mParts.AddHead(part);
}

bool TCompoundIf::AnyPartAnswers(bool answer) const {
  for (const TWatch<TIf>& part : mParts) {
    // A deleted part counts as false, so it ends the search when `answer` is false.
    if ((part && part->Compare()) == answer) return true;
  }
  return false;
}
