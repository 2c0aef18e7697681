/*
 * Checks how table cells are stored and read back. CellGrid collects cells row by row, either as
 * spans of a shared source text or as text of its own, and LoadedTable reads such spans by
 * position or by column key.
 */
#include "core/loaded_table.h"

#include <gtest/gtest.h>

#include "core/cell_grid.h"

namespace tessaline {
namespace {

TEST(CellGrid, MixesSourceSpansAndOwnCopiesAndDiscardsWholeRows) {
    CellGrid grid(SharedText::fromString("ab,cd"));
    grid.appendSourceCell(0, 2);
    grid.appendCell("own");
    grid.endRow();
    grid.appendCell(" \t");
    // An empty span of the source; with the white space before it, the open row still counts as
    // blank.
    grid.appendSourceCell(2, 2);
    EXPECT_TRUE(grid.openRowIsBlank());
    grid.discardRow();
    grid.appendSourceCell(3, 5);
    grid.appendCell("x");
    EXPECT_FALSE(grid.openRowIsBlank());
    grid.endRow();

    ASSERT_EQ(grid.rowCount(), 2u);
    EXPECT_EQ(grid.cellCount(0), 2u);
    EXPECT_EQ(grid.cell(0, 0), "ab");
    EXPECT_EQ(grid.cell(0, 1), "own");
    EXPECT_EQ(grid.cellCount(1), 2u);
    EXPECT_EQ(grid.cell(1, 0), "cd");
    EXPECT_EQ(grid.cell(1, 1), "x");  // the discarded row's own text is gone
    // Own text is "own" and "x", 3 + 1 bytes; source cells add nothing.
    EXPECT_EQ(grid.release().store.ownSize(), 4u);
}

TEST(LoadedTable, ReadsCellsByPositionAndByKey) {
    LoadedTable::Rows rows;
    rows.store = CellStore(SharedText::fromString("x1y1x2"));
    rows.cellSpans = {{0, 2}, {2, 4}, {4, 6}};
    // One entry more than there are rows: row 0 has cells 0 and 1, row 1 only cell 2, so its "y"
    // reads as empty.
    rows.rowStarts = {0, 2, 3};  // the second row is short
    const LoadedTable table("t.csv", std::nullopt, {"X", "Y"}, {"x", "y"}, std::move(rows));

    ASSERT_EQ(table.rowCount(), 2u);
    EXPECT_EQ(table.row(0).rowNumber(), 2u);
    EXPECT_EQ(table.row(1).rowNumber(), 3u);
    EXPECT_EQ(table.row(0).value("y"), "y1");
    EXPECT_EQ(table.row(1).value("x"), "x2");
    EXPECT_EQ(table.row(1).value("y"), "");
    EXPECT_EQ(table.row(1).cell(5), "");
    EXPECT_EQ(table.row(0).value("missing"), "");
    EXPECT_EQ(table.columnIndex("y"), 1u);
    EXPECT_EQ(table.columnIndex("z"), std::nullopt);
}

}  // namespace
}  // namespace tessaline
