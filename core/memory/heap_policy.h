// How much of the heap memory a scan frees the C library keeps for the next allocations.
#pragma once

namespace tessaline {

// Lets the C library keep up to 64 MiB free at the top of its heap, where by default it hands
// the free top back to the system once some 128 KiB lie there. A scan frees megabytes of
// working memory when it ends, and reading a file frees its buffers before the search; handed
// back, that memory comes again as fresh pages, one fault each: some 200 faults in every search
// of a 200,000-row file, at 5 to 12 microseconds each on virtual machines, a tenth of the
// search. The huge-page blocks (huge_pages.h) are kept up to the same amount. Call once, at the
// start of a program that reads and searches. Elsewhere than with the GNU C library it does
// nothing.
void keepFreedHeapMemory();

}  // namespace tessaline
