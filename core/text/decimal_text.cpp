/*
 * Checks the shape of a decimal number by hand, splits it into sign, mantissa and exponent, and
 * leaves the correctly rounded conversion to std::from_chars. isTooLarge is asked only when that
 * conversion reports a number out of range.
 */
#include "core/text/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/ascii.h"

namespace tessaline {
namespace {

// For a number out of the double range: true when too large rather than too small. The number
// is 0.d... x 10^order, so it is too large exactly when order is positive.
bool isTooLarge(std::string_view mantissa, std::string_view exponent) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos) return false;
    // The place of the first significant digit relative to the point: "12.5" is 0.125 x 10^2, so
    // order is 2; "0.005" is 0.5 x 10^-2, so order is -2.
    std::int64_t order = firstSignificant < point
                             ? static_cast<std::int64_t>(point - firstSignificant)
                             : -static_cast<std::int64_t>(firstSignificant - point - 1);
    // The exponent's value, saturated: past a billion it decides alone.
    constexpr std::int64_t kSaturation = 1'000'000'000;
    std::int64_t value = 0;
    for (const char c : exponent)
        if (isDigit(c)) value = std::min(kSaturation, value * 10 + (c - '0'));
    order += exponent.starts_with('-') ? -value : value;
    return order > 0;
}

}  // namespace

double decimalToDouble(std::string_view mantissa, std::string_view exponent) {
    std::string number(mantissa);
    if (!exponent.empty()) {
        number.push_back('e');
        number.append(exponent);
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports too large and too small alike and leaves value unchanged, so the side has
    // to be worked out from the text.
    if (result.ec == std::errc::result_out_of_range)
        return isTooLarge(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

std::optional<double> parseDecimalText(std::string_view text) {
    std::size_t pos = 0;
    const auto skipDigits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos])) ++pos;
        return pos - start;
    };
    const bool negative = text.starts_with('-');
    // The sign is taken off here because from_chars accepts a plus only in the exponent.
    if (negative || text.starts_with('+')) ++pos;
    const std::size_t mantissaStart = pos;
    std::size_t digitCount = skipDigits();
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        digitCount += skipDigits();
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
    // not.
    if (digitCount == 0) return std::nullopt;
    const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);
    std::string_view exponent;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t exponentStart = ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        // An exponent mark needs digits after it: "1e" and "1e+" are refused, not read as 1.
        if (skipDigits() == 0) return std::nullopt;
        exponent = text.substr(exponentStart, pos - exponentStart);
    }
    if (pos != text.size()) return std::nullopt;
    const double value = decimalToDouble(mantissa, exponent);
    // Negating last keeps the sign in the extremes too: "-0" gives negative zero and "-1e999"
    // negative infinity.
    return negative ? -value : value;
}

}  // namespace tessaline
