#include "platform/memory/huge_pages.h"

#include <cstdint>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessaline {

namespace {
// The size of a huge page on x86-64 and most other platforms that have them.
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

std::size_t wholeHugePages(std::size_t bytes) {
    return (bytes + kHugePageSize - 1) & ~(kHugePageSize - 1);
}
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

#if defined(__linux__) && defined(MADV_HUGEPAGE)

namespace {

// Freed blocks wait here, up to kKeptBytes in all, for the next request of the same size: a
// second load or search of the same file then finds its memory faulted in and cleared already,
// as it would in the C library's heap. Blocks that do not fit go back to the system.
constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

class KeptBlocks {
  public:
    // The block of this size freed last, whose pages are the likeliest to be in the caches.
    void* take(std::size_t size) {
        const std::lock_guard<std::mutex> hold(lock_);
        for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
            if (block->size != size) continue;
            void* const found = block->start;
            blocks_.erase(std::next(block).base());
            bytes_ -= size;
            return found;
        }
        return nullptr;
    }
    bool keep(void* start, std::size_t size) {
        const std::lock_guard<std::mutex> hold(lock_);
        if (bytes_ + size > kKeptBytes) return false;
        blocks_.push_back({start, size});
        bytes_ += size;
        return true;
    }

  private:
    struct Block {
        void* start;
        std::size_t size;
    };
    std::mutex lock_;
    std::vector<Block> blocks_;
    std::size_t bytes_ = 0;
};

// Never destroyed: a block may be freed while the program exits.
KeptBlocks& keptBlocks() {
    static KeptBlocks* const kept = new KeptBlocks;
    return *kept;
}

}  // namespace

// Maps one huge page more than needed and unmaps the unaligned head and tail.
void* allocateLarge(std::size_t bytes) {
    if (bytes < kWholeHugePagesFrom) return ::operator new(bytes);
    const std::size_t size = wholeHugePages(bytes);
    if (size < bytes) throw std::bad_alloc();
    if (void* const kept = keptBlocks().take(size)) return kept;
    const std::size_t mapped = size + kHugePageSize;
    void* const region =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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
    const std::size_t size = wholeHugePages(bytes);
    if (!keptBlocks().keep(block, size)) munmap(block, size);
}

#else

void* allocateLarge(std::size_t bytes) { return ::operator new(bytes); }
void freeLarge(void* block, std::size_t) noexcept { ::operator delete(block); }

#endif

}  // namespace tessaline
