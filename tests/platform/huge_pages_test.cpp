#include "platform/memory/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace tessaline {
namespace {

// Sizes on both sides of the threshold where blocks switch from the heap to whole huge pages,
// and one that is not a whole number of them.
TEST(LargeVector, KeepsItsContentsAcrossGrowthOnBothSidesOfTheThreshold) {
    for (const std::size_t count : {std::size_t{10}, kWholeHugePagesFrom / 8 - 1,
                                    kWholeHugePagesFrom / 8, (std::size_t{5} << 20) / 8 + 3}) {
        LargeVector<std::uint64_t> values;
        for (std::size_t i = 0; i < count; ++i) values.push_back(i * 7);
        ASSERT_EQ(values.size(), count);
        EXPECT_EQ(values.front(), 0u);
        EXPECT_EQ(values.back(), (count - 1) * 7);
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), std::uint64_t{0}),
                  7 * (count * (count - 1) / 2));
    }
}

#if defined(__linux__)
TEST(LargeVector, GivesLargeBlocksOnWholeHugePages) {
    LargeVector<char> block(kWholeHugePagesFrom);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % (std::uintptr_t{2} << 20), 0u);
}

// A second search of the same file should find its memory faulted in already: the block of a
// size freed last is given again.
TEST(AllocateLarge, GivesAFreedBlockAgainForTheSameNumberOfHugePages) {
    constexpr std::size_t kThreeMiB = std::size_t{3} << 20;
    void* const first = allocateLarge(kThreeMiB);
    static_cast<char*>(first)[kThreeMiB - 1] = 'x';
    freeLarge(first, kThreeMiB);
    void* const again = allocateLarge(kThreeMiB + 4096);  // still two huge pages
    EXPECT_EQ(again, first);
    void* const larger = allocateLarge(std::size_t{5} << 20);
    EXPECT_NE(larger, first);
    freeLarge(larger, std::size_t{5} << 20);
    freeLarge(again, kThreeMiB + 4096);
}
#endif

}  // namespace
}  // namespace tessaline
