/*
 * Marks byte ranges through AddressSanitizer's macros, which do nothing in a build without it.
 */
#include "platform/memory.h"

#include <sanitizer/asan_interface.h>

namespace platform {

void PoisonMemory(const void* address, size_t size) { ASAN_POISON_MEMORY_REGION(address, size); }

void UnpoisonMemory(const void* address, size_t size) {
  ASAN_UNPOISON_MEMORY_REGION(address, size);
}

}  // namespace platform
