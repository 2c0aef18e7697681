// Decimal numbers written as text, read without any locale.
#pragma once

#include <optional>
#include <string_view>

namespace tessaline {

// The value of an unsigned decimal number, correctly rounded: mantissa is digits with an
// optional point ("12", "1.5", ".5", "5."), exponent an optional sign and digits (may be
// empty). A value too large for a double gives +infinity, one too small gives 0, as a
// correctly rounding conversion does.
double decimalToDouble(std::string_view mantissa, std::string_view exponent);

// The whole text read as [+-]?(digits[.digits]|digits.|.digits)([eE][+-]?digits)?, correctly
// rounded; none for anything else (white space included). Too large gives an infinity.
std::optional<double> parseDecimalText(std::string_view text);

}  // namespace tessaline
