// Every hostile file ends with its expected message or table, read as the application reads
// the user's files; one table of cases per kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failures.h"
#include "intake/deflate/inflate.h"
#include "intake/read_table.h"
#include "tests/hostile/deflate_streams.h"
#include "tests/hostile/hostile_cases.h"

namespace tessaline::hostile {
namespace {

// A cell short enough to show in a failure message.
std::string shown(std::string_view cell) {
    constexpr std::size_t kShownBytes = 60;
    // The length is added only to a cut cell, so two long cells that agree in their first 60 bytes
    // can still be told apart by size.
    return cell.size() <= kShownBytes ? std::string(cell)
                                      : std::string(cell.substr(0, kShownBytes)) + "... (" +
                                            std::to_string(cell.size()) + " bytes)";
}

// The first difference between the table and the expected one, or "" when there is none.
std::string difference(const LoadedTable& table, const ExpectedTable& expected) {
    // The order matters: the cell loop below indexes both tables by the expected header width and
    // the row count, so both must already agree.
    if (table.sheetName() != expected.sheetName)
        return "sheet name " + table.sheetName().value_or("(none)");
    if (table.headers() != expected.headers)
        return "headers differ; " + std::to_string(table.headers().size()) + " of them";
    if (table.rowCount() != expected.rows.size()) return std::to_string(table.rowCount()) + " rows";
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        for (std::size_t c = 0; c < expected.headers.size(); ++c) {
            const std::string_view cell = table.row(r).cell(c);
            // at() throws when an expected row is shorter than the header, so each expected row
            // needs a cell for every column, "" where it is empty.
            if (cell != expected.rows[r].at(c))
                return "row " + std::to_string(r) + " column " + std::to_string(c) + ": " +
                       shown(cell) + " instead of " + shown(expected.rows[r].at(c));
        }
    }
    return "";
}

// Runs each case to one of two ends: a table, compared cell by cell, or an InputError, compared by
// its exact text. Any other exception leaves this function and fails the test.
void expectOutcomes(const std::vector<HostileCase>& cases) {
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so the bytes of one case are freed before the next file is made;
        // some are 20 MB.
        const HostileFile file = c.file();
        try {
            const LoadedTable table = readTable(file.bytes, file.name, kUserFileMaxBytes);
            // Reading succeeded although the case expects a message, so this is a failure whatever
            // the table holds.
            if (const auto* message = std::get_if<std::string>(&c.expected)) {
                ADD_FAILURE() << "read a table of " << table.rowCount()
                              << " rows instead of: " << *message;
            } else {
                EXPECT_EQ(difference(table, std::get<ExpectedTable>(c.expected)), "");
            }
        } catch (const InputError& error) {
            // When a table was expected, the text "a table" stands in for the message, so the
            // failure prints the error that came instead.
            EXPECT_EQ(error.what(), std::holds_alternative<std::string>(c.expected)
                                        ? std::get<std::string>(c.expected)
                                        : std::string("a table"));
        }
    }
}

// The tests name their groups one by one and do not walk kAllGroups, so a new group needs a test
// here as well as its place in that list.
TEST(HostileWorkbooks, ZipBombs) { expectOutcomes(zipBombs()); }
TEST(HostileWorkbooks, LyingDirectories) { expectOutcomes(lyingDirectories()); }
TEST(HostileWorkbooks, DeflateStreams) { expectOutcomes(deflateStreams()); }
TEST(HostileWorkbooks, XmlDeclarations) { expectOutcomes(xmlDeclarations()); }
TEST(HostileWorkbooks, DeepNesting) { expectOutcomes(deepNesting()); }
TEST(HostileWorkbooks, WideRows) { expectOutcomes(wideSheetRows()); }
TEST(HostileWorkbooks, MemoryFloods) { expectOutcomes(memoryFloods()); }
TEST(HostileWorkbooks, CellValues) { expectOutcomes(sheetCellValues()); }
TEST(HostileWorkbooks, RowLimit) { expectOutcomes(sheetRowLimit()); }

TEST(HostileTextFiles, UnclosedQuotesAndRowLimits) { expectOutcomes(unclosedQuotesAndRowLimits()); }
TEST(HostileTextFiles, BytesAndEncodings) { expectOutcomes(bytesAndEncodings()); }
TEST(HostileTextFiles, WideRows) { expectOutcomes(wideTextRows()); }

struct ReachCase {
    const char* name;
    unsigned reachBefore;
    std::string output;
};

// The stream goes straight to inflate, without a workbook around it. After the 5 bytes of "<row>",
// reachBefore 1 gives distance 6 and 32768 - 5 gives 32768, the longest distance DEFLATE has; both
// keep just the literals. With 0 the distance is 5, which is valid and copies "<ro".
TEST(HostileStreams, ADistanceBeforeTheOutputEndsTheStreamQuietlyWithWhatCameBefore) {
    const std::vector<ReachCase> cases = {
        {"one byte before the start", 1, "<row>"},
        {"a window's length before the start", 32768 - 5, "<row>"},
        {"exactly at the start", 0, "<row><ro"},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        LimitedByteSink sink;
        inflate(reachingBeforeStart("<row>", c.reachBefore), sink);
        EXPECT_EQ(sink.takeBytes(), c.output);
    }
}

}  // namespace
}  // namespace tessaline::hostile
