#include "platform/memory/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where the GNU C library is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessaline {

void keepHeapTop() {
#if defined(__GLIBC__)
    // Some ten times what a search of a 20 MB file takes from the heaps at once.
    constexpr int kKeptTopBytes = 8 << 20;
    mallopt(M_TOP_PAD, kKeptTopBytes);
#endif
}

}  // namespace tessaline
