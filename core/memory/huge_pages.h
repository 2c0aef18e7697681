// Large buffers backed by huge pages where the system offers them.
//
// A page fault costs several microseconds on virtual machines, and loading and searching a
// 20 MB file touches some 60 MB of fresh memory: 15,000 faults of 4 KiB pages, a third of the
// run. The few large buffers (cell spans, payment records, result rows, export text) ask for
// 2 MiB pages instead, one fault each. Only a hint: where the kernel or the platform has no
// huge pages, nothing changes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessaline {

// Asks for huge pages for the 2 MiB-aligned stretches of [data, data + bytes) that nothing has
// touched yet; pages already touched stay as they are.
void preferHugePages(void* data, std::size_t bytes);

// Reserves room for count elements in a buffer whose storage is not yet touched, and asks for
// huge pages for it.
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

}  // namespace tessaline
