/*
 * Checks how a table's headers are matched to column options, in which order the checks before a
 * run report their problems, and how the days text becomes a number. Header lines go through the
 * CSV reader, so the expected columns are keys in lower case without spaces: "Supplier Name" gives
 * "suppliername". The mapping runs change one set of option values in place, starting from the
 * tool's defaults, and are judged by single options read back from it.
 */
#include "analysis/column_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/failures.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"

namespace tessaline {
namespace {

// The "x" line gives the table one data row. It is needed because guessColumn finds no column in a
// table without rows, even when a header equals an alias.
std::shared_ptr<const LoadedTable> tableWithHeaders(const std::string& headerLine) {
    return std::make_shared<const LoadedTable>(readTable(headerLine + "\nx\n", "t.csv"));
}

// The vendor and amount defaults are empty, which RunChecks relies on to see both "Choose"
// messages.
OptionValues defaults() {
    OptionValues values;
    for (const OptionSpec& option : toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    return values;
}

OptionValues mapped(const std::string& headerLine) {
    OptionValues values = defaults();
    autoMapColumns(values, {{"pay", tableWithHeaders(headerLine)}});
    return values;
}

// The expected text is a column key, empty where no column may be guessed.
struct MappingCase {
    const char* headers;
    const char* option;
    const char* expected;
};

TEST(AutoMapColumns, FindsColumnsByTheirAliases) {
    // The position of a header does not decide: "Total,Amount" gives amount although Total comes
    // first. One column may serve two options, as "Invoice date" does for invoice and date. Very
    // short headers such as "ID" and "A" can still be taken for the amount.
    const MappingCase cases[] = {
        {"Supplier Name,Amount Paid,Ref,Paid On", "vendor", "suppliername"},
        {"Supplier Name,Amount Paid,Ref,Paid On", "amount", "amountpaid"},
        {"Supplier Name,Amount Paid,Ref,Paid On", "invoice", "ref"},
        {"Supplier Name,Amount Paid,Ref,Paid On", "date", "paidon"},
        {"Date,Payment Date", "date", "date"},
        {"Total,Amount", "amount", "amount"},
        {"Name,Vendor", "vendor", "vendor"},
        {"Name,Payee", "vendor", "payee"},
        {"ID,Vendor", "amount", "id"},
        {"A,Vendor", "amount", "a"},
        {"Invoice date,Vendor", "invoice", "invoicedate"},
        {"Invoice date,Vendor", "date", "invoicedate"},
        {"Vendor,Memo", "amount", ""},
        // An alias equal to a column wins over a column that only contains it.
        {"Date Paid,Paid", "amount", "paid"},
        {"Vendor,Amount Paid,Paid", "amount", "amountpaid"},
        {"Vendor Name,Name", "vendor", "vendorname"},
        {"Amount,amount", "amount", "amount"},
        // A wrong currency column would keep pairs apart: no guess from a fragment.
        {"Vendor,Amount,Currency Code", "currency", "currencycode"},
        {"Vendor,Amount,CCY", "currency", "ccy"},
        {"Vendor,Amount,Security,Procurement Card,Code", "currency", ""},
    };
    for (const auto& c : cases) {
        // The same header line recurs with different options, so the trace needs both to name the
        // failing case.
        SCOPED_TRACE(std::string(c.headers) + " / " + c.option);
        EXPECT_EQ(mapped(c.headers).at(c.option), c.expected);
    }
}

// The two calls share one set of values. In the first, "payee" exists in the table and stays,
// although a Vendor column is there to be guessed. The second table has no Payee, so the stale
// choice gives way to "vendor".
TEST(AutoMapColumns, KeepsAChoiceTheNewTableStillHas) {
    OptionValues values = defaults();
    values["vendor"] = "payee";
    values["days"] = "12";
    autoMapColumns(values, {{"pay", tableWithHeaders("Vendor,Payee,Amount")}});
    EXPECT_EQ(values["vendor"], "payee");
    EXPECT_EQ(values["amount"], "amount");
    EXPECT_EQ(values["days"], "12");

    autoMapColumns(values, {{"pay", tableWithHeaders("Vendor,Amount")}});
    EXPECT_EQ(values["vendor"], "vendor");
}

TEST(AutoMapColumns, LeavesOptionsAloneWithoutATable) {
    OptionValues values = defaults();
    values["vendor"] = "kept";
    autoMapColumns(values, {});
    EXPECT_EQ(values["vendor"], "kept");
}

// The table is built by hand with a key equal to the alias, so the lack of rows is the one reason
// left for an empty result.
TEST(GuessColumn, NeedsDataRows) {
    const LoadedTable empty("t.csv", std::nullopt, {"Vendor"}, {"vendor"}, LoadedTable::Rows{});
    const std::vector<std::string_view> aliases{"vendor"};
    EXPECT_EQ(guessColumn(empty, aliases), "");
}

// The first check that throws ends the sequence, so the message tells which one stopped it;
// "(none)" means that the three passed. Another kind of exception is not caught here and fails the
// test.
std::string validationMessage(const TableMap& tables, const OptionValues& values) {
    try {
        requirePaymentsTable(tables);
        requireColumn(values, "vendor", "vendor");
        requireColumn(values, "amount", "amount");
    } catch (const ValidationProblem& problem) {
        return problem.what();
    }
    return "(none)";
}

// Each step cures just the problem reported before it, so the next message shows which check
// follows.
TEST(RunChecks, StopAtTheFirstProblemInOrder) {
    const TableMap withTable{{"pay", tableWithHeaders("Vendor,Amount")}};
    OptionValues values = defaults();
    EXPECT_EQ(validationMessage({}, values), "Add the payments file first.");
    EXPECT_EQ(validationMessage(withTable, values), "Choose the vendor column.");
    values["vendor"] = "vendor";
    EXPECT_EQ(validationMessage(withTable, values), "Choose the amount column.");
    values["amount"] = "not-a-key";  // only emptiness is checked
    EXPECT_EQ(validationMessage(withTable, values), "(none)");
    // An option missing from the map counts as not chosen, the same as an empty one.
    EXPECT_EQ(validationMessage(withTable, {{"vendor", "v"}}), "Choose the amount column.");
}

struct DaysCase {
    const char* text;
    double expected;
};

// The whole text must be a number, or the result is 30: "7 days" does not give 7. One comma is a
// decimal mark ("2,5" is 2.5), two make the text unreadable, and a number too large becomes
// infinity instead of falling back.
TEST(DaysOption, ReadsTheFieldAsANumber) {
    const DaysCase cases[] = {
        {"30", 30},    {"7.9", 7.9},   {"-3", -3},          {"", 30},
        {"abc", 30},   {"thirty", 30}, {"2,5", 2.5},        {" 0 ", 0},
        {"1e1", 10},   {".5", 0.5},    {"5.", 5},           {"+4", 4},
        {"1,2,3", 30}, {"7 days", 30}, {"1e400", INFINITY}, {"-Infinity", -INFINITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(daysOption({{"days", c.text}}), c.expected);
    }
    // NaN differs from itself, so it cannot stand in the table above, which compares for equality.
    EXPECT_TRUE(std::isnan(daysOption({{"days", "NaN"}})));
    EXPECT_EQ(daysOption({}), 30);
}

}  // namespace
}  // namespace tessaline
