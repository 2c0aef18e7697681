#include "core/memory/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where the GNU C library is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessaline {

void keepFreedHeapMemory() {
#if defined(__GLIBC__)
    constexpr int kKeptHeapBytes = 64 << 20;
    // The most the C library's own rule would raise the limit to, as blocks of that size are freed.
    constexpr int kLargestHeapBlock = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
#endif
}

}  // namespace tessaline
