/*
 * Keeps each text once in a shared set, so that names compare by pointer, and counts the living
 * names so that the last one deletes the set.
 */
#include "framework/runtime/shared_name.h"

#include <utility>

#include "framework/base/exception.h"

namespace {

std::string_view CheckedText(const char* text) {
  Assert(text != nullptr);
  return text;
}

}  // namespace

TSharedName::TSharedName(int32_t number) : mNumberValue(number) { ++sNumSharedNames; }

TSharedName::TSharedName(std::string_view text) {
  if (sSharedBuffers == nullptr) sSharedBuffers = new SharedBuffers;
  auto found = sSharedBuffers->find(text);
  if (found == sSharedBuffers->end()) found = sSharedBuffers->emplace(text).first;
  // Elements of a std::set stay where they are when others are added, so the pointer remains
  // valid.
  mActualBuffer = &*found;
  ++sNumSharedNames;
}

TSharedName::TSharedName(const char* text) : TSharedName(CheckedText(text)) {}

TSharedName::TSharedName(const TSharedName& other)
    : mActualBuffer(other.mActualBuffer), mNumberValue(other.mNumberValue) {
  ++sNumSharedNames;
}

TSharedName::~TSharedName() {
  // The pointer is cleared as well, so a later text starts a new set.
  if (--sNumSharedNames == 0) delete std::exchange(sSharedBuffers, nullptr);
}
