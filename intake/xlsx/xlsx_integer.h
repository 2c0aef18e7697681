// Integers as workbook parts write them: style indices, shared-string indices, format ids.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaline {

// Integers are read up to this value; anything larger is out of every range the reader checks.
inline constexpr std::int64_t kXlsxIntegerCap = 1'000'000'000'000;

// [+-]?digits filling the text, saturated at kXlsxIntegerCap; none for any other text.
inline std::optional<std::int64_t> readXlsxInteger(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::size_t pos = negative || text.starts_with('+') ? 1 : 0;
    if (pos == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (text[pos] - '0'), kXlsxIntegerCap);
    }
    return negative ? -value : value;
}

}  // namespace tessaline
