#include "core/memory/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where the GNU C library is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessaline {

void keepFreedHeapMemory() {
#if defined(__GLIBC__)
    constexpr int kKeptHeapBytes = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
#endif
}

}  // namespace tessaline
