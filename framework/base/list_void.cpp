/*
 * Keeps a doubly linked chain of nodes and the walks over it consistent. The public calls check
 * which list a node belongs to, then go through Link and Unlink, which change the chain and the
 * count and notify the attached iterators. Those hang in a chain of their own from mIterators. A
 * removal moves an iterator off the node back to the neighbour it has already passed, so its next
 * step continues correctly.
 */
#include "framework/base/list_void.h"

#include "framework/base/debug_output.h"
#include "framework/base/exception.h"

// Iterators may outlive the list. Clearing their mList makes IsAttached answer false and keeps
// their destructors from detaching from a dead list.
TListVoid::~TListVoid() {
  for (TListVoidIterator* it = mIterators; it != nullptr; it = it->mNextIterator) {
    it->mList = nullptr;
  }
}

void TListVoid::addHead(TListVoidNode& node) {
  if (CheckUnlisted(node, "addHead")) Link(node, nullptr);
}

void TListVoid::addTail(TListVoidNode& node) {
  if (CheckUnlisted(node, "addTail")) Link(node, mTail);
}

void TListVoid::insert(TListVoidNode& node, TListVoidNode* after) {
  if (!CheckUnlisted(node, "insert")) return;
  // Linking behind another list's node would tie the two chains together.
  Assert(after == nullptr || after->mNodeList == this);
  Link(node, after);
}

TListVoidNode* TListVoid::removeHead() { return Unlink(mHead); }

TListVoidNode* TListVoid::removeTail() { return Unlink(mTail); }

void TListVoid::remove(TListVoidNode& node) {
  if (CheckMine(node, "remove", "node")) Unlink(&node);
}

void TListVoid::moveBefore(TListVoidNode& node, TListVoidNode* before) {
  if (!CheckMine(node, "moveBefore", "node")) return;
  if (before == nullptr || before == &node) before = node.mPrevNode;
  if (before == nullptr || !CheckMine(*before, "moveBefore", "beforeNode")) return;
  Unlink(&node);
  // The predecessor is read after the unlinking because it may have been `node` itself: in A B C,
  // moving B before C must link B behind A.
  Link(node, before->mPrevNode);
}

void TListVoid::moveAfter(TListVoidNode& node, TListVoidNode* after) {
  if (!CheckMine(node, "moveAfter", "node")) return;
  if (after == nullptr || after == &node) after = node.mNextNode;
  if (after == nullptr || !CheckMine(*after, "moveAfter", "afterNode")) return;
  Unlink(&node);
  Link(node, after);
}

void TListVoid::attachIterator(TListVoidIterator& iterator) const {
  if (iterator.mNextIterator != nullptr) {
    TError::OutputWindow("TListVoid::attachIterator() - inIterator has next iterator");
    return;
  }
  iterator.mNextIterator = mIterators;
  mIterators = &iterator;
}

void TListVoid::detachIterator(TListVoidIterator& iterator) const {
  // `link` addresses the pointer that leads to each iterator, so removing the first one needs no
  // case of its own.
  for (TListVoidIterator** link = &mIterators; *link != nullptr; link = &(*link)->mNextIterator) {
    if (*link == &iterator) {
      *link = iterator.mNextIterator;
      iterator.mNextIterator = nullptr;
      return;
    }
  }
}

bool TListVoid::CheckUnlisted(const TListVoidNode& node, const char* operation) const {
  if (node.mNodeList == nullptr) return true;
  TError::OutputWindow("TListVoid::%s() - inNode has NodeList", operation);
  return false;
}

bool TListVoid::CheckMine(const TListVoidNode& node, const char* operation,
                          const char* role) const {
  if (node.mNodeList == this) return true;
  TError::OutputWindow("TListVoid::%s() - %s's NodeList is not me", operation, role);
  return false;
}

void TListVoid::Link(TListVoidNode& node, TListVoidNode* after) {
  // These are the two pointers that must lead to the new node; mHead and mTail stand in at the
  // ends, and both do in an empty list. The node copies the old forward link before it is
  // overwritten.
  TListVoidNode*& forward = after != nullptr ? after->mNextNode : mHead;
  TListVoidNode*& backward = forward != nullptr ? forward->mPrevNode : mTail;
  node.mNextNode = forward;
  node.mPrevNode = after;
  node.mNodeList = this;
  forward = backward = &node;
  ++mCount;
  for (TListVoidIterator* it = mIterators; it != nullptr; it = it->mNextIterator) {
    it->doNodeAdded(node);
  }
}

TListVoidNode* TListVoid::Unlink(TListVoidNode* node) {
  if (node == nullptr) return nullptr;
  (node->mPrevNode != nullptr ? node->mPrevNode->mNextNode : mHead) = node->mNextNode;
  (node->mNextNode != nullptr ? node->mNextNode->mPrevNode : mTail) = node->mPrevNode;
  --mCount;
  // Iterators are told before the node is cleared, since they step back through its links. The
  // clearing covers only the base part, so the element of a typed node stays.
  for (TListVoidIterator* it = mIterators; it != nullptr; it = it->mNextIterator) {
    it->doNodeRemoved(*node);
  }
  *node = {};
  return node;
}

TListVoidIterator::TListVoidIterator(const TListVoid& list) : mList(&list) {
  list.attachIterator(*this);
}

TListVoidIterator::~TListVoidIterator() {
  if (mList != nullptr) mList->detachIterator(*this);
}

TListVoidNode* TListVoidIterator::getHead() const {
  Assert(mList != nullptr);
  return mList->getHead();
}

TListVoidNode* TListVoidIterator::getTail() const {
  Assert(mList != nullptr);
  return mList->getTail();
}

TListVoidNode* TListVoidIteratorForward::getNextNode() {
  return mCurrent = mCurrent != nullptr ? mCurrent->mNextNode : getHead();
}

void TListVoidIteratorForward::doNodeRemoved(const TListVoidNode& node) {
  // In A B C, removing B puts the walk on A, and the next step gives C. Removing A leaves null,
  // from which the next step starts at the new head, B.
  if (&node == mCurrent) mCurrent = node.mPrevNode;
}

TListVoidNode* TListVoidIteratorBackward::getNextNode() {
  return mCurrent = mCurrent != nullptr ? mCurrent->mPrevNode : getTail();
}

void TListVoidIteratorBackward::doNodeRemoved(const TListVoidNode& node) {
  if (&node == mCurrent) mCurrent = node.mNextNode;
}
