#include "core/memory/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessaline {

namespace {
// Smaller buffers would not hold a whole aligned huge page often enough to be worth a call.
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
}  // namespace

void preferHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t alignedBegin = (begin + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const std::uintptr_t alignedEnd = (begin + bytes) & ~(kHugePageSize - 1);
    if (alignedEnd <= alignedBegin) return;
    // Failure only means ordinary pages.
    madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
#endif
}

}  // namespace tessaline
