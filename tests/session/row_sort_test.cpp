/*
 * Checks how table cells become sort keys and how those keys order the rows of a ResultTable. The
 * path runs from small to large: a column's name gives its kind, kind and cell give a key, and
 * RowOrder returns row indices sorted by such keys, leaving the table itself untouched. inOrder
 * then narrows a finished order to the rows that match. A cell that holds no value of its column's
 * kind compares greater than one that does, yet RowOrder keeps it last in descending order too.
 */
#include "session/row_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {
namespace {

// Gives the ordering a word, since std::weak_ordering has no stream output and a failed check
// would otherwise print nothing readable.
const char* orderName(std::weak_ordering order) {
    if (order < 0) return "less";
    if (order > 0) return "greater";
    return "equivalent";
}

// The pairs are chosen so that plain text comparison would often give the wrong answer: "9 & 12"
// is above "10 & 11" as text, because '9' follows '1', but below it by first number, 9 against 10.
TEST(SortKey, ComparesCellsAsTheValuesOfTheirColumnsKind) {
    struct Case {
        const char* name;
        ColumnKind kind;
        std::string left;
        std::string right;
        std::weak_ordering expected;
    };
    const auto less = std::weak_ordering::less;
    const auto greater = std::weak_ordering::greater;
    const auto same = std::weak_ordering::equivalent;
    const Case cases[] = {
        // Amounts as numbers, not as texts.
        {"more digits is more", ColumnKind::amount, "999.99", "1,234.50", less},
        {"negative before positive", ColumnKind::amount, "-4,820.00", "10.00", less},
        {"exponent form of a huge amount", ColumnKind::amount, "1e+21", "999,999,999.00", greater},
        {"cents decide", ColumnKind::amount, "1,000.01", "1,000.00", greater},
        {"an amount that is not one has no value", ColumnKind::amount, "n/a", "-1.00", greater},
        {"a blank amount has no value", ColumnKind::amount, "", "0.00", greater},
        {"two cells without value tie", ColumnKind::amount, "", "n/a", same},
        // Rows by their first number, then their second.
        {"first number decides, not the text", ColumnKind::rowPair, "9 & 12", "10 & 11", less},
        {"second number breaks a tie", ColumnKind::rowPair, "10 & 12", "10 & 11", greater},
        {"not a pair has no value", ColumnKind::rowPair, "10", "99 & 100", greater},
        // Dates as dates, whatever their writing.
        {"year first", ColumnKind::date, "2024-03-01 / 2024-03-09", "2024-12-01 / 2024-01-01",
         less},
        {"first date decides across years", ColumnKind::date, "2023-12-31 / 2025-01-01",
         "2024-01-01 / 2024-01-02", less},
        {"second date breaks a tie", ColumnKind::date, "2024-03-01 / 2024-03-09",
         "2024-03-01 / 2024-03-02", greater},
        {"month names against digits", ColumnKind::date, "5 March 2024 / 6 March 2024",
         "2024-03-06 / 2024-03-07", less},
        {"a lone second date stands for the pair", ColumnKind::date, " / 2024-03-05",
         "2024-03-05 / 2024-03-05", same},
        {"blank dates have no value", ColumnKind::date, " / ", "1999-01-01 / 1999-01-01", greater},
        // Other texts without case.
        {"case ignored", ColumnKind::text, "apple", "Banana", less},
        {"same letters, other case", ColumnKind::text, "ACME Ltd", "acme ltd", same},
        {"beyond ASCII", ColumnKind::text, "ÉCLAIR", "éclair", same},
        {"surrounding blanks ignored", ColumnKind::text, "  beta", "alpha  ", greater},
        {"a blank text has no value", ColumnKind::text, "", "zzz", greater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No date order is passed here, so the date cells are written year first or with a month
        // name, where day and month cannot be confused.
        const std::weak_ordering order = sortKey(c.kind, c.left) <=> sortKey(c.kind, c.right);
        EXPECT_STREQ(orderName(order), orderName(c.expected));
    }
}

// Both keys of a comparison need the same DateOrder: 05/03 is 5 March under dmy but 3 May under
// mdy, so keys built with different orders would not rank by one calendar reading.
TEST(SortKey, NumericDatesFollowTheColumnsDayMonthOrder) {
    // 05/03 before 04/04 when day first (5 March, 4 April), after it when month first.
    EXPECT_LT(sortKey(ColumnKind::date, "05/03/2024", DateOrder::dmy),
              sortKey(ColumnKind::date, "04/04/2024", DateOrder::dmy));
    EXPECT_GT(sortKey(ColumnKind::date, "05/03/2024", DateOrder::mdy),
              sortKey(ColumnKind::date, "04/04/2024", DateOrder::mdy));
}

TEST(ColumnKind, FollowsTheNamesTheDuplicateSearchGivesItsColumns) {
    EXPECT_EQ(columnKind("Rows"), ColumnKind::rowPair);
    EXPECT_EQ(columnKind("Amount"), ColumnKind::amount);
    EXPECT_EQ(columnKind("Dates"), ColumnKind::date);
    // The match is exact and case-sensitive: "amount" is text although "Amount" is not. A column
    // renamed without changing columnKind would therefore sort as text, with no error.
    for (const char* name : {"Vendor", "Invoices", "Why", "amount", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(columnKind(name), ColumnKind::text);
    }
}

// The form is strict: digits, one space, an ampersand, one space, digits. A missing or trailing
// blank, a sign or a missing number gives nullopt, not a partial result.
TEST(ReadRowNumberPair, ReadsTwoWholeNumbersAroundTheAmpersand) {
    struct Case {
        const char* cell;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> expected;
    };
    const Case cases[] = {
        {"2 & 4", std::pair{2u, 4u}}, {"32202 & 199999", std::pair{32202u, 199999u}},
        {"2&4", std::nullopt},        {"2 & ", std::nullopt},
        {"x & 4", std::nullopt},      {"2 & 4 ", std::nullopt},
        {"-2 & 4", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto read = readRowNumberPair(c.cell);
        // ASSERT stops the test on a mismatch, because the lines below dereference both optionals.
        // Once they agree, checking `read` alone is enough to skip the cases where both are empty.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (!read) continue;
        EXPECT_EQ(read->first, c.expected->first);
        EXPECT_EQ(read->second, c.expected->second);
    }
}

// Amounts with a tie and two cells without value, around rows of other columns.
ResultTable amountTable() {
    // The last member has six empty severities to match the six rows, so a row added here needs
    // one more.
    return {"Pairs",
            {"Rows", "Vendor", "Amount"},
            {{"2 & 3", "b", "10.00"},
             {"4 & 5", "A", ""},
             {"6 & 7", "c", "1,000.00"},
             {"8 & 9", "a", "10.00"},
             {"10 & 11", "B", "-5.00"},
             {"12 & 13", "", "n/a"}},
            std::vector<std::optional<Severity>>(6)};
}

// Descending is not ascending reversed. By amount, rows 0 and 3 tie at 10.00 and stay 0, 3 both
// ways, while rows 1 (blank) and 5 ("n/a") stay at the end. Reversing {4, 0, 3, 2, 1, 5} would put
// 5 and 1 first and swap the tie.
TEST(RowOrder, SortsEveryRowEachWayWithTiesInTableOrderAndNoValueLast) {
    struct Case {
        const char* name;
        // Column index, then whether to sort descending: {2, true} is Amount from the largest
        // down.
        RowSort sort;
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {"amount ascending", {2, false}, {4, 0, 3, 2, 1, 5}},
        {"amount descending", {2, true}, {2, 0, 3, 4, 1, 5}},
        {"text ascending, case ignored", {1, false}, {1, 3, 0, 4, 2, 5}},
        {"text descending", {1, true}, {2, 0, 4, 1, 3, 5}},
        {"rows by number, not as text", {0, false}, {0, 1, 2, 3, 4, 5}},
        {"rows descending", {0, true}, {5, 4, 3, 2, 1, 0}},
    };
    const ResultTable table = amountTable();
    // One RowOrder answers all the cases, so an order kept from an earlier column or direction
    // would show up as a wrong result.
    RowOrder order;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(order.sorted(table, c.sort), c.expected);
    }
}

// The clue sits in the second date of the second row, while the first dates decide the comparison.
// The column's date order therefore has to be settled from its cells before their keys are
// compared.
TEST(RowOrder, ReadsTheDatesOfAColumnInTheOrderItsCellsShow) {
    // 03/13 shows month first, so 05/03 is 3 May, after 04/04 (4 April); read day first, as
    // an undecided column is, it would be 5 March, before it.
    const ResultTable table{
        "Pairs", {"Dates"}, {{"04/04/2024 / 04/04/2024"}, {"05/03/2024 / 03/13/2024"}}, {{}, {}}};
    RowOrder order;
    EXPECT_EQ(order.sorted(table, {0, false}), (std::vector<std::size_t>{0, 1}));
}

// The order decides the sequence and `matching` only which rows survive: from 3, 0, 4, 1, 2 with
// 1, 3 and 4 matching, 0 and 2 drop out and 3, 4, 1 remains.
TEST(InOrder, KeepsTheMatchingRowsInTheGivenOrder) {
    const std::vector<std::size_t> order{3, 0, 4, 1, 2};
    struct Case {
        const char* name;
        std::vector<std::size_t> matching;
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {"all rows", {0, 1, 2, 3, 4}, {3, 0, 4, 1, 2}},
        {"some rows", {1, 3, 4}, {3, 4, 1}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inOrder(c.matching, order, order.size()), c.expected);
    }
}

}  // namespace
}  // namespace tessaline
