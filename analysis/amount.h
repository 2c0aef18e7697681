// Money amounts: reading them from cell texts in the many styles of payment exports, and
// writing them the one way users see them.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

// Reads a money amount, or none when the text holds no number. Never fails.
//  - "(...)" around the whole trimmed text marks a negative amount;
//  - currency signs, letters and spaces are ignored, except an exponent: an "e" or "E" right
//    after a digit (or after a digit and a point) and followed by an optional sign and digits;
//  - with both "," and ".", whichever comes last is the decimal mark and the other groups
//    thousands: "1,234.56" and "1.234,56" are both 1234.56;
//  - a single "," (and no ".") groups thousands when exactly three digits follow it, else it
//    is the decimal mark: "1,234" is 1234, "12,5" is 12.5; several commas all group thousands;
//  - the number is the longest "[+-]?(digits[.digits] | .digits)[exponent]" at the start of
//    what is left; anything after it is ignored; an infinite value is none.
std::optional<double> parseAmount(std::string_view text);

// The amount with exactly two decimals, rounded from its exact binary value with ties away
// from zero ("0.125" gives "0.13", 2.675, stored just below, gives "2.67"), "-" for negative
// values (not for negative zero), no grouping. Magnitudes of 1e21 and more come out in
// exponent form ("1e+21"), as shortest round-trip digits.
std::string fixedTwoDecimals(double x);

// The amount in whole cents, rounded exactly as fixedTwoDecimals rounds it, so two amounts
// have equal cents exactly when their fixedTwoDecimals texts are equal (zero cents standing for
// both "0.00" and "-0.00"). None for magnitudes of 1e15 and more, and for non-numbers.
std::optional<std::int64_t> roundedCents(double x);

// Whole cents that no amount has: the mark of one too large for whole cents.
inline constexpr std::int64_t kNoCents = std::numeric_limits<std::int64_t>::min();

struct AmountWithCents {
    double value = 0;
    std::int64_t cents = kNoCents;  // roundedCents(value), or kNoCents where that is none
};

// parseAmount and roundedCents at once, for a pass over every payment: the plain decimals most
// exports write give their cents straight from their digits.
std::optional<AmountWithCents> parseAmountWithCents(std::string_view text);

// The money text users see: the absolute value with two decimals, "," between groups of three
// integer digits, and "-" in front of negative values (not of negative zero):
// -4820 gives "-4,820.00", 999999.999 gives "1,000,000.00". No currency, no locale.
std::string formatAmount(double x);

}  // namespace tessaline
