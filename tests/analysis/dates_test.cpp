/*
 * Checks how texts become calendar dates, how the day/month order of a column is found, and how
 * dates become day counts. The order that detectDateOrder finds in a column's texts is of the type
 * parseDate takes to settle a date such as "03/04/2024", and dayNumber turns dates into numbers
 * that can be subtracted. A text or a set of numbers that names no real day gives no value, not a
 * neighbouring date.
 */
#include "analysis/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace tessaline {
namespace {

// Builds the date without makeDate, so an expectation does not depend on the checks under test.
std::optional<Date> ymd(int year, int month, int day) { return Date{year, month, day}; }

struct DateCase {
    const char* text;
    DateOrder order;
    std::optional<Date> expected;
};

constexpr auto kAuto = DateOrder::automatic;
constexpr auto kDmy = DateOrder::dmy;
constexpr auto kMdy = DateOrder::mdy;

// The column's order counts only when both numbers could be months: "13/04/2024" is 13 April even
// under mdy. Two-digit years turn at different points: 69 is 2069 and 70 is 1970 in numeric dates,
// but 49 is 2049 and 50 is 1950 after a month name. Text may directly follow a year-first date, as
// in "2024-12-255", whereas "25/12/2024x" is refused. The word scan accepts longer words that
// begin with a month's name or short form, so "marketing" reads as March.
TEST(ParseDate, ReadsEveryForm) {
    const DateCase cases[] = {
        // Year first, with anything after.
        {"2024-12-25", kAuto, ymd(2024, 12, 25)},
        {"2024/12/25", kMdy, ymd(2024, 12, 25)},
        {"2024-12-25T10:30:00Z", kAuto, ymd(2024, 12, 25)},
        {"2024.1-5 10:30", kAuto, ymd(2024, 1, 5)},
        {"2024-13-01", kAuto, std::nullopt},
        {"2024-12-255", kAuto, ymd(2024, 12, 25)},
        {"2023-02-29", kAuto, std::nullopt},
        {"2024-00-10", kAuto, std::nullopt},
        {"0999-01-01", kAuto, std::nullopt},
        // Numeric day and month: the numbers decide, then the column, then day first.
        {"03/04/2024", kAuto, ymd(2024, 4, 3)},
        {"03/04/2024", kDmy, ymd(2024, 4, 3)},
        {"03/04/2024", kMdy, ymd(2024, 3, 4)},
        {"13/04/2024", kMdy, ymd(2024, 4, 13)},
        {"04/13/2024", kDmy, ymd(2024, 4, 13)},
        {"5.3.24", kAuto, ymd(2024, 3, 5)},
        {"31/02/2024", kAuto, std::nullopt},
        {"29/02/2023", kAuto, std::nullopt},
        {"29/02/2024", kAuto, ymd(2024, 2, 29)},
        {"12.25-2024", kAuto, ymd(2024, 12, 25)},
        {"00/01/2024", kAuto, std::nullopt},
        {"1/02/2024", kMdy, ymd(2024, 1, 2)},
        {"01/02/0070", kAuto, ymd(1970, 2, 1)},
        {"05/03/99", kAuto, ymd(1999, 3, 5)},
        {"05/03/69", kAuto, ymd(2069, 3, 5)},
        {"05/03/70", kAuto, ymd(1970, 3, 5)},
        {"05/03/124", kAuto, std::nullopt},
        {"05/03/20245", kAuto, std::nullopt},
        // A time (or anything) after white space no longer hides the date.
        {"25/12/2024 10:30", kAuto, ymd(2024, 12, 25)},
        {"03/04/2024 10:30", kMdy, ymd(2024, 3, 4)},
        {"25/12/2024 10:30 hrs", kAuto, ymd(2024, 12, 25)},
        {"25/12/2024x", kAuto, std::nullopt},
        // Month names.
        {"5 March 2024", kAuto, ymd(2024, 3, 5)},
        {"05-Mar-24", kMdy, ymd(2024, 3, 5)},
        {"5 Sept. 2024", kAuto, ymd(2024, 9, 5)},
        {"5 Mar 49", kAuto, ymd(2049, 3, 5)},
        {"5 Mar 50", kAuto, ymd(1950, 3, 5)},
        {"5 Mar 024", kAuto, std::nullopt},
        {"5 Mrz 2024", kAuto, std::nullopt},
        {"Mrz 5 2024", kAuto, std::nullopt},
        {"31 Apr 2024", kAuto, std::nullopt},
        // Through the word scan.
        {"March 5, 2024", kAuto, ymd(2024, 3, 5)},
        {"5th of March 2024", kAuto, ymd(2024, 3, 5)},
        {"Tuesday, 5 March 2024", kAuto, ymd(2024, 3, 5)},
        {"2024 March 5th", kAuto, ymd(2024, 3, 5)},
        {"5 Septembers 2024", kAuto, ymd(2024, 9, 5)},
        {"marketing 12 2024", kAuto, ymd(2024, 3, 12)},
        {"March 2024", kAuto, std::nullopt},
        // Nothing to read.
        {"45321", kAuto, std::nullopt},
        {"", kAuto, std::nullopt},
        {"   ", kAuto, std::nullopt},
        {"n/a", kAuto, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(c.text, c.order), c.expected);
    }
}

// Two-digit years land in the 2000s here, so 99 is 2099, where parseDate reads "05/03/99" as 1999.
// Day comes first unless the second number cannot be a month: "03/14/2024" is 14 March.
TEST(ReadDateLoose, ReadsANumericDateBeforeWordsWithoutTheColumnOrder) {
    EXPECT_EQ(readDateLoose("03/04/24 paid"), ymd(2024, 4, 3));
    EXPECT_EQ(readDateLoose("03/14/2024 paid"), ymd(2024, 3, 14));
    EXPECT_EQ(readDateLoose("03/04/99 paid"), ymd(2099, 4, 3));
    // "." stops at a line end, so the numeric form fails and the word scan finds no month.
    EXPECT_EQ(readDateLoose("03/04/2024 paid\nlate"), std::nullopt);
}

struct OrderCase {
    std::vector<std::string_view> texts;
    DateOrder expected;
};

// A date votes when exactly one of its first two numbers can be a month. "03/04/2024" fits both
// ways and "31/32/2024" neither, so they have no say. One vote each way leaves the order
// automatic, and a year of one digit or none disqualifies the text.
TEST(DetectDateOrder, CountsOnlyUnambiguousNumericDates) {
    const OrderCase cases[] = {
        {{"25/12/2024", "03/04/2024"}, kDmy},
        {{"12/25/2024", "03/04/2024"}, kMdy},
        {{"25/12/2024", "12/25/2024"}, kAuto},
        {{"2024-12-25"}, kAuto},
        {{"25/12/2024 10:30"}, kDmy},
        {{" 25.12.24"}, kDmy},
        {{"31/32/2024"}, kAuto},
        {{"12/25/24"}, kMdy},
        {{"12/25"}, kAuto},
        {{"12/25/2"}, kAuto},
        {{}, kAuto},
    };
    for (const auto& c : cases) {
        // One case has no texts, and front() on an empty vector is undefined.
        SCOPED_TRACE(c.texts.empty() ? "none" : c.texts.front());
        EXPECT_EQ(detectDateOrder(c.texts), c.expected);
    }
}

// Years run from 1000 to 9999, both included. 1900 has no 29 February because a century year is a
// leap year only when 400 divides it, as it does 2000.
TEST(MakeDate, RefusesImpossibleDates) {
    EXPECT_EQ(makeDate(1000, 1, 1), ymd(1000, 1, 1));
    EXPECT_EQ(makeDate(9999, 12, 31), ymd(9999, 12, 31));
    EXPECT_EQ(makeDate(999, 1, 1), std::nullopt);
    EXPECT_EQ(makeDate(10000, 1, 1), std::nullopt);
    EXPECT_EQ(makeDate(2024, 0, 1), std::nullopt);
    EXPECT_EQ(makeDate(2024, 4, 31), std::nullopt);
    EXPECT_EQ(makeDate(1900, 2, 29), std::nullopt);
    EXPECT_EQ(makeDate(2000, 2, 29), ymd(2000, 2, 29));
}

// Day 0 is 1 January 1970 and earlier days are negative. From 28 February to 1 March 2024 is 2
// because of the leap day. The Gregorian rule also holds for early years: 970 years of 365 days
// plus 235 leap days make 354285.
TEST(DayNumber, CountsWholeDays) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2026, 9, 19}) - dayNumber({2026, 9, 2}), 17);
    EXPECT_EQ(dayNumber({2024, 3, 1}) - dayNumber({2024, 2, 28}), 2);
    EXPECT_EQ(dayNumber({1000, 1, 1}), -354285);
}

}  // namespace
}  // namespace tessaline
