// Counts the bytes this test program holds through operator new, so that a test can bound the
// memory a call needs without timing anything.
#pragma once

#include <cstddef>

namespace tessaline::deflate::testing {

std::size_t liveHeapBytes();
// The highest liveHeapBytes since the last resetHeapPeak.
std::size_t heapPeakBytes();
void resetHeapPeak();

}  // namespace tessaline::deflate::testing
