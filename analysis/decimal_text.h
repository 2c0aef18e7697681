#pragma once

#include <string_view>

namespace tessaline {

// The value of an unsigned decimal number, correctly rounded: mantissa is digits with an
// optional point ("12", "1.5", ".5", "5."), exponent an optional sign and digits (may be
// empty). A value too large for a double gives +infinity, one too small gives 0, as a
// correctly rounding conversion does.
double decimalToDouble(std::string_view mantissa, std::string_view exponent);

}  // namespace tessaline
