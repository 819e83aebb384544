// How many bytes the heap holds for the program right now, so a test can show that a reader keeps no
// more than it needs (not a peak: what is still held after the call).
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PELLACORD_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLACORD_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef PELLACORD_HEAP_FROM_SANITIZER
// The address sanitizer's own count (its header does not ship with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace TestSupport {

inline size_t HeapBytesInUse() {
#ifdef PELLACORD_HEAP_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 anInfo = mallinfo2();
  return anInfo.uordblks + anInfo.hblkhd;
#endif
}

}  // namespace TestSupport
