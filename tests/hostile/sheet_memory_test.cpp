// Rows that each hold one cell far right (at XFD) once had every column before it padded with an
// empty cell, so a 50 KB workbook of 5,000 such rows took 765 MB and a 1 MB one exhausted the
// memory. The cells past the header's width never reach the table; reading them must cost memory
// by the part's size, not by rows times 16,384 columns.
#include <gtest/gtest.h>

#include <string>

#include "intake/read_table.h"
#include "tests/hostile/workbook_builder.h"
#include "tests/intake/deflate/heap_counter.h"

namespace tessaline::hostile {
namespace {

constexpr std::size_t kRows = 1000;
constexpr std::size_t kMiB = 1048576;
// The sheet part is about 50 KB and the table two columns wide; padded to XFD, the grid alone
// would take 1,000 rows x 16,384 cells x 8 bytes = 131 MB, while the table needs well under 1 MB.
constexpr std::size_t kHeapBound = 64 * kMiB;

TEST(HostileMemory, RowsWithACellAtXfdCostMemoryByTheirSizeNotTheirWidth) {
    const std::string bytes = workbookOf(with(kSheetPart, rowsReachingXfd(kRows)));

    deflate::testing::resetHeapPeak();
    const std::size_t before = deflate::testing::liveHeapBytes();
    const LoadedTable table = readTable(bytes, "wide.xlsx", kUserFileMaxBytes);
    EXPECT_EQ(table.rowCount(), kRows);
    EXPECT_EQ(table.headers().size(), 2u);
    EXPECT_LE(deflate::testing::heapPeakBytes() - before, kHeapBound);
}

}  // namespace
}  // namespace tessaline::hostile
