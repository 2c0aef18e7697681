// Large buffers backed by huge pages where the system offers them.
//
// A page fault costs several microseconds on virtual machines, and loading and searching a
// 20 MB file touches some 60 MB of fresh memory: 15,000 faults of 4 KiB pages. The large
// buffers (cell spans, payment records, result rows, export text) ask for 2 MiB pages instead,
// one fault each. Only a hint: where the kernel or the platform has no huge pages, nothing changes.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace tessaline {

// Asks for huge pages for the 2 MiB-aligned stretches of [data, data + bytes) that nothing has
// touched yet; pages already touched stay as they are.
void preferHugePages(void* data, std::size_t bytes);

// Reserves room for count elements in a buffer whose storage is not yet touched, and asks for
// huge pages for it: for buffers whose type others fix, where a LargeVector cannot stand.
template <typename T>
void reserveLarge(std::vector<T>& buffer, std::size_t count) {
    if (count <= buffer.capacity()) return;
    buffer.reserve(count);
    preferHugePages(buffer.data(), buffer.capacity() * sizeof(T));
}

inline void reserveLarge(std::string& text, std::size_t size) {
    if (size <= text.capacity()) return;
    text.reserve(size);
    preferHugePages(text.data(), text.capacity());
}

// Blocks of at least kWholeHugePagesFrom bytes come as whole, aligned 2 MiB pages, so that no
// part of them faults in 4 KiB pages; smaller ones come from the ordinary heap. Freed blocks
// are kept, up to 64 MiB in all, for the next request of the same size; the rest go back to
// the system. From 128 KiB on, the C library too maps blocks afresh (always, once keepHeapTop
// has fixed its limit there), and clearing one huge page costs less than the 32 faults of
// 128 KiB in small pages.
inline constexpr std::size_t kWholeHugePagesFrom = std::size_t{128} << 10;
void* allocateLarge(std::size_t bytes);
void freeLarge(void* block, std::size_t bytes) noexcept;

// An allocator for the arrays of a search that hold an entry per payment: a 200,000-row file
// makes a dozen of them, each faulted in afresh by every search.
template <typename T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocateLarge(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { freeLarge(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, HugePageAllocator<T>>;
using LargeString = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

}  // namespace tessaline
