#include "tests/intake/deflate/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tessaline::deflate::testing {
namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

// Each block starts with its size, padded to keep the caller's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

std::size_t liveHeapBytes() { return gLive.load(); }
std::size_t heapPeakBytes() { return gPeak.load(); }
void resetHeapPeak() { gPeak.store(gLive.load()); }

}  // namespace tessaline::deflate::testing

using tessaline::deflate::testing::gLive;
using tessaline::deflate::testing::gPeak;
using tessaline::deflate::testing::kHeader;

void* operator new(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t live = gLive.fetch_add(size) + size;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return block + kHeader;
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    gLive.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
