// How much free memory the C library keeps at the top of its heaps.
#pragma once

namespace tessaline {

// Lets the C library keep 8 MiB free at the top of each of its heaps, where by default it hands
// the free top back to the system once it passes a limit that starts at 128 KiB. A search
// allocates its small working arrays from the heaps of the threads that run it and frees them
// when it ends; kept, they serve the next search without a page fault each. It also fixes at
// 128 KiB the size from which the C library maps a block of its own, which it would otherwise
// raise as such blocks are freed; the large arrays come through allocateLarge, which keeps
// them (huge_pages.h). Call once, at the start of a program that reads and searches, before it
// starts threads. Elsewhere than with the GNU C library it does nothing.
void keepHeapTop();

}  // namespace tessaline
