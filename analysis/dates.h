// Calendar dates from payment exports: numeric dates in either day/month order, ISO dates,
// and dates written with English month names.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tessaline {

// A calendar date without time of day or time zone.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Date&) const = default;
};

// Days since 1970-01-01 in the proleptic Gregorian calendar; exact, so differences are whole
// days whatever the time zone or daylight saving.
std::int64_t dayNumber(const Date& date);

// The day/month order of numeric dates such as 05/03/2024 in one column.
enum class DateOrder {
    automatic,  // undecided ("auto")
    dmy,        // day first
    mdy,        // month first
};

// Gathers the evidence of a column's numeric dates one cell at a time. A date whose first
// number exceeds 12 (and the second does not) shows day first; the reverse shows month first.
class DateOrderDetector {
  public:
    void add(std::string_view text);
    // Adds the evidence another gathered.
    void add(const DateOrderDetector& other);
    // dmy or mdy when only that order has evidence; automatic with none or with both.
    DateOrder order() const;

  private:
    std::int64_t dayFirst_ = 0;
    std::int64_t monthFirst_ = 0;
};

DateOrder detectDateOrder(std::span<const std::string_view> texts);

// A valid date for years 1000 to 9999, or none; never moves an overflowing day onward.
std::optional<Date> makeDate(std::int64_t year, std::int64_t month, std::int64_t day);

// Reads a date or gives none; never fails. In order of trial:
//  - year first: 2024-12-25, 2024/12/25, 2024.1.5, with anything after (a time);
//  - day and month as numbers: 25/12/2024, 5.3.24, with a time after white space; a first
//    number of 13 or more means day first, a second one above 12 month first, otherwise the
//    column's order decides (day first when undecided); two-digit years 70-99 are 19xx;
//  - texts with three letters in a row: "5 March 2024", "05-Mar-24", "5 Sept. 2024" (two-digit
//    years 50-99 are 19xx; an unknown month word gives none), else readDateLoose.
std::optional<Date> parseDate(std::string_view text, DateOrder order);

// The last resort for texts with words: a numeric date followed by words, then a scan of the
// words for a month name, a four-digit year and a day ("March 5, 2024", "5th of March 2024",
// "Tuesday, 5 March 2024").
std::optional<Date> readDateLoose(std::string_view text);

}  // namespace tessaline
