/*
 * Calls every registered function in turn from one table for the whole process. A service is in
 * the table from its construction to its destruction, and its `running` flag makes a nested
 * PollAll pass over it.
 */
#include "platform/windowing/polled_service.h"

#include <utility>

#include "platform/handle_table.h"
#include "platform/scoped_value.h"

namespace platform {
namespace {

struct Service {
  std::function<void()> poll;
  bool running = false;
};

using ServiceTable = HandleTable<Handle<PolledService>, Service>;

ServiceTable& Services() {
  // Never destroyed, so that a static object may hold a service.
  static auto* const table = new ServiceTable;
  return *table;
}

}  // namespace

PolledService::PolledService(std::function<void()> poll)
    : mHandle(Services().Add(std::make_shared<Service>(Service{std::move(poll)}))) {}

PolledService::~PolledService() { Services().Remove(mHandle); }

void PolledService::PollAll() {
  for (const auto handle : Services().Handles()) {
    // Looked up again because a function called earlier in the loop may have destroyed this
    // service.
    const auto service = Services().Find(handle);
    if (!service || service->running) continue;
    const ScopedValue running(service->running, true);
    service->poll();
  }
}

}  // namespace platform
