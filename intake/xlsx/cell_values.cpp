#include "intake/xlsx/cell_values.h"

#include <charconv>
#include <cmath>

#include "core/text/decimal_text.h"
#include "core/text/unicode_text.h"

namespace tessaline {
namespace {

// Serials beyond this many days from the base lie past the year 9999.
constexpr double kMaxDateSerial = 2958466;
constexpr double kMillisecondsPerDay = 86400000;
// Day numbers (days since 1970-01-01) of the two bases.
constexpr std::int64_t kBase1900 = -25569;  // 1899-12-30
constexpr std::int64_t kBase1904 = -24107;  // 1904-01-01
// A column reference this large is far past XFD; counting further could overflow.
constexpr std::int64_t kColumnCountCap = 1048576;

// Civil date of a day number, after H. Hinnant's algorithm.
std::string dayNumberText(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // One buffer, not a string a part: a sheet may hold a date a row.
    char text[32];
    char* end = text;
    if (year >= 1000 && year <= 9999) {  // nearly every date, written without a library call
        for (const std::int64_t digit : {year / 1000, year / 100 % 10, year / 10 % 10, year % 10})
            *end++ = static_cast<char>('0' + digit);
    } else {
        end = std::to_chars(text, text + 20, year).ptr;
    }
    for (const std::int64_t part : {month, day}) {
        *end++ = '-';
        *end++ = static_cast<char>('0' + part / 10);
        *end++ = static_cast<char>('0' + part % 10);
    }
    return std::string(text, end);
}

}  // namespace

std::int64_t columnIndexFromRef(std::string_view reference) {
    std::int64_t value = 0;
    std::size_t letters = 0;
    for (const char c : reference) {
        const bool upper = c >= 'A' && c <= 'Z';
        if (!upper && !(c >= 'a' && c <= 'z')) break;
        ++letters;
        value = value * 26 + ((upper ? c : c - 'a' + 'A') - 64);
        if (value > kColumnCountCap) return kColumnCountCap;
    }
    return letters == 0 ? -1 : value - 1;
}

std::string serialToDateText(std::string_view text, bool use1904) {
    const std::int64_t base = use1904 ? kBase1904 : kBase1900;
    // Most date cells hold a whole day number, which needs no floating point.
    constexpr std::size_t kDayNumberDigits = 7;  // every serial within kMaxDateSerial
    if (!text.empty() && text.size() <= kDayNumberDigits) {
        std::int64_t days = 0;
        bool digits = true;
        for (const char c : text) {
            const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
            digits = digits && digit <= 9;
            days = days * 10 + digit;
        }
        if (digits && static_cast<double>(days) <= kMaxDateSerial)
            return dayNumberText(base + days);
    }
    const auto serial = parseDecimalText(trimText(text));
    if (!serial || !std::isfinite(*serial) || std::fabs(*serial) > kMaxDateSerial)
        return std::string(text);
    // Rounded to the millisecond, halves away from zero, then the day it falls on.
    const auto milliseconds =
        static_cast<std::int64_t>(std::llround(*serial * kMillisecondsPerDay));
    const auto msPerDay = static_cast<std::int64_t>(kMillisecondsPerDay);
    const std::int64_t days =
        milliseconds >= 0 ? milliseconds / msPerDay : -((-milliseconds + msPerDay - 1) / msPerDay);
    return dayNumberText(base + days);
}

}  // namespace tessaline
