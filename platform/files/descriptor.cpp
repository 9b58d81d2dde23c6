/*
 * Closes a host descriptor at most once and names it through /proc.
 */
#include "platform/files/descriptor.h"

#include <unistd.h>

namespace platform {

// The number is cleared before the result is known, so even a failed close isn't repeated.
bool Descriptor::Close() { return mNumber >= 0 && close(std::exchange(mNumber, -1)) == 0; }

std::string Descriptor::HostLink() const { return "/proc/self/fd/" + std::to_string(mNumber); }

}  // namespace platform
