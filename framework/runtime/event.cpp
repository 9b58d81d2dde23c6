/*
 * Packs an event's values into three words and unpacks a rectangle from the first two.
 */
#include "framework/runtime/event.h"

#include <bit>

namespace {

using Words = std::array<int32_t, 2>;

}  // namespace

TEventInfo::Corners TEventInfo::rect() const {
  return std::bit_cast<Corners>(Words{misc[0], misc[1]});
}

TEvent::TEvent(TEventType type, int32_t info1, int32_t info2, uint32_t time, int32_t modifiers) {
  Init(type, info1, info2, time, modifiers);
}

// The third payload word still carries the cause's modifiers, though GetState does not report them
// for the new event.
TEvent::TEvent(TEventType type, const TEvent& cause)
    : mType(type), mInfo(cause.mInfo), mTime(cause.mTime) {}

void TEvent::Init(TEventType type, int32_t info1, int32_t info2, uint32_t time, int32_t modifiers) {
  mType = type;
  mInfo.misc = {info1, info2, modifiers};
  mTime = time;
  // Modifiers are kept twice, as the third word and as states.
  SetStates(modifiers);
}

void TEvent::Init(TEventType type, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t time,
                  int32_t modifiers) {
  // Four 16-bit corners fill exactly two words, and rect() reverses this same cast, so the values
  // survive in either byte order.
  const auto words = std::bit_cast<Words>(TEventInfo::Corners{x1, y1, x2, y2});
  Init(type, words[0], words[1], time, modifiers);
}
