#include "platform/host/host.h"

#include "platform/debug.h"
#include "platform/host/process_host.h"
#include "platform/windowing/window_system.h"

namespace platform {
namespace {

Host* sInstalled = nullptr;

}  // namespace

Host& CurrentHost() {
  // Never destroyed: static objects may still write a debug line as they go.
  static Host* const bare = new ProcessHost;
  return sInstalled != nullptr ? *sInstalled : *bare;
}

HostScope::HostScope(Host& host) : mPrevious(sInstalled) {
  ResetWindowSystem();
  sInstalled = &host;
}

HostScope::~HostScope() {
  ResetWindowSystem();
  sInstalled = mPrevious;
}

void OutputDebugString(std::string_view line) { CurrentHost().WriteDebugLine(line); }

}  // namespace platform
