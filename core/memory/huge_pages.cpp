/*
 * Puts large buffers on 2 MiB pages: preferHugePages advises the kernel about an existing buffer,
 * while allocateLarge maps an aligned block of its own. allocateLarge and freeLarge each choose
 * between the ordinary heap and a mapping by the byte count alone, so a block must be freed with
 * the count it was allocated with.
 */
#include "core/memory/huge_pages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessaline {

namespace {
// Smaller buffers would not hold a whole aligned huge page often enough to be worth a call.
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

std::size_t wholeHugePages(std::size_t bytes) { return (bytes + kHugePageSize - 1) & ~(kHugePageSize - 1); }
}  // namespace

void preferHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounds the begin up and the end down, so the advice stays inside the buffer: 3 MiB starting
    // at address 1 MiB leave 2 to 4 MiB.
    const std::uintptr_t alignedBegin = (begin + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const std::uintptr_t alignedEnd = (begin + bytes) & ~(kHugePageSize - 1);
    if (alignedEnd <= alignedBegin) return;
    // Failure only means ordinary pages.
    madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
#endif
}

#if defined(__linux__) && defined(MADV_HUGEPAGE)

// Maps one huge page more than needed and unmaps the unaligned head and tail.
void* allocateLarge(std::size_t bytes) {
    if (bytes < kWholeHugePagesFrom) return ::operator new(bytes);
    const std::size_t size = wholeHugePages(bytes);
    // Rounding up wraps to a small number for counts near the top of the range.
    if (size < bytes) throw std::bad_alloc();
    // The spare page leaves room to align: for 4 MiB mapped at 5 MiB, the block is 6 to 10 MiB,
    // and 5 to 6 and 10 to 11 are unmapped.
    const std::size_t mapped = size + kHugePageSize;
    void* const region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t aligned = (begin + kHugePageSize - 1) & ~(kHugePageSize - 1);
    if (aligned > begin) munmap(region, aligned - begin);
    const std::uintptr_t tail = aligned + size;
    if (tail < begin + mapped) munmap(reinterpret_cast<void*>(tail), begin + mapped - tail);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void freeLarge(void* block, std::size_t bytes) noexcept {
    if (bytes < kWholeHugePagesFrom) return ::operator delete(block);
    munmap(block, wholeHugePages(bytes));
}

#else

void* allocateLarge(std::size_t bytes) { return ::operator new(bytes); }
void freeLarge(void* block, std::size_t) noexcept { ::operator delete(block); }

#endif

}  // namespace tessaline
