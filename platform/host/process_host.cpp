/*
 * Takes time, sleep and debug output from the standard library.
 */
#include "platform/host/process_host.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace platform {

uint32_t ProcessHost::Now() {
  const auto uptime = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps the low 32 bits: 4294967296 ms, about 49.7 days, comes out as 0, so compare times by
  // unsigned difference.
  return static_cast<uint32_t>(std::chrono::floor<std::chrono::milliseconds>(uptime).count());
}

void ProcessHost::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void ProcessHost::WriteDebugLine(std::string_view line) {
  const std::string whole = std::string(line) + '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
}

}  // namespace platform
