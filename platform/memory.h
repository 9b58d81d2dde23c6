// Lets an allocator that keeps freed blocks for a while have them watched all the same.
// Both calls matter under AddressSanitizer only.
#pragma once

#include <cstddef>

namespace platform {

/// From now on, touching these bytes is reported as a fault.
void PoisonMemory(const void* address, size_t size);
void UnpoisonMemory(const void* address, size_t size);

}  // namespace platform
