// Asking for memory ahead of reading it.
#pragma once

namespace tessaline {

// Asks the memory system to bring the cache line holding address into the caches for a read
// soon, and returns at once: for loops whose next reads lie anywhere in memory, so that many
// fetches are in flight where each read would otherwise wait for its own. Only a hint: any
// address may be given, valid or not, and nothing else changes. Always inlined, as a call to a
// function that does nothing visible may be dropped.
#if defined(__GNUC__)
[[gnu::always_inline]] inline void prefetchForRead(const void* address) {
    __builtin_prefetch(address);
}
#else
inline void prefetchForRead(const void*) {}
#endif

}  // namespace tessaline
