// Character classes of ASCII text. Unlike <cctype>, they take a char as it is (no cast to
// unsigned char needed) and do not depend on the locale.
#pragma once

namespace tessaline {

// '0' to '9' only: no other script's digits, no byte of a UTF-8 sequence.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tessaline
