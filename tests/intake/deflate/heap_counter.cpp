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

// The standard library frees memory from the nothrow form (temporary buffers of stable_sort) with
// the plain delete above, which expects the header. A sanitizer runtime serves every form it is
// not given, so this one is replaced too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept { operator delete(pointer); }
