/*
 * Forwards the host's clock, and rests before taking in events, so that input arriving meanwhile
 * precedes the polled services.
 */
#include "platform/windowing/clock.h"

#include "platform/host/host.h"
#include "platform/windowing/input_queue.h"
#include "platform/windowing/polled_service.h"

namespace platform {

uint32_t timeGetTime() { return CurrentHost().Now(); }

void YieldToHost() {
  CurrentHost().Sleep(1);
  TakeInHostEvents();
  PolledService::PollAll();
}

}  // namespace platform
