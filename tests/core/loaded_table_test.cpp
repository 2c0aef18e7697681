#include "core/loaded_table.h"

#include <gtest/gtest.h>

#include "core/cell_grid.h"

namespace tessaline {
namespace {

TEST(CellGrid, DiscardsTheOpenRowWithItsText) {
    CellGrid grid;
    grid.appendCell("a");
    grid.appendCell("bc");
    grid.endRow();
    grid.appendCell(" \t");
    grid.appendCell("");
    EXPECT_TRUE(grid.openRowIsBlank());
    grid.discardRow();
    grid.appendCell("d");
    EXPECT_FALSE(grid.openRowIsBlank());
    grid.endRow();

    ASSERT_EQ(grid.rowCount(), 2u);
    EXPECT_EQ(grid.cellCount(0), 2u);
    EXPECT_EQ(grid.cell(0, 1), "bc");
    EXPECT_EQ(grid.cellCount(1), 1u);
    EXPECT_EQ(grid.cell(1, 0), "d");
    EXPECT_EQ(grid.text(), "abcd");
}

TEST(LoadedTable, ReadsCellsByPositionAndByKey) {
    LoadedTable::Rows rows;
    rows.cellText = "x1y1x2";
    rows.cellSpans = {{0, 2}, {2, 4}, {4, 6}};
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
