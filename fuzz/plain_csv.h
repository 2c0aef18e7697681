// Delimiter detection and CSV splitting written as plainly as their rules, one character at a
// time: the oracle that the fast reader is compared with. The rules only look at ASCII
// characters (quote, delimiters, line feed, carriage return), which never occur inside a
// multi-byte UTF-8 sequence, so walking bytes is walking characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/unicode_text.h"
#include "intake/intake_limits.h"

namespace tessaline::fuzzing {

using PlainRow = std::vector<std::string>;
using PlainRows = std::vector<PlainRow>;

inline char plainDelimiter(std::string_view text) {
    std::string sample;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (lines < 8 && start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (end < text.size() && line.ends_with('\r')) line.remove_suffix(1);
        if (lines > 0) sample += '\n';
        sample += line;
        ++lines;
        start = end + 1;
    }
    constexpr std::array<char, 3> kCandidates{',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if (sample[i] == '"') {
            if (i + 1 < sample.size() && sample[i + 1] == '"') {
                ++i;  // a doubled quote leaves the state alone
            } else {
                quoted = !quoted;
            }
        } else if (!quoted) {
            for (std::size_t k = 0; k < kCandidates.size(); ++k)
                if (sample[i] == kCandidates[k]) ++counts[k];
        }
    }
    return kCandidates[std::max_element(counts.begin(), counts.end()) - counts.begin()];
}

// The rows, or none when there are more than the header and kMaxDataRows data rows.
inline std::optional<PlainRows> plainCsvRows(std::string_view text) {
    const char delimiter = plainDelimiter(text);
    PlainRows rows;
    PlainRow row;
    std::string field;
    bool quoted = false;
    bool tooMany = false;
    const auto endRow = [&] {
        if (field.ends_with('\r')) field.pop_back();
        row.push_back(field);
        field.clear();
        const bool blank = std::all_of(row.begin(), row.end(),
                                       [](const std::string& c) { return isBlankText(c); });
        if (!blank) {
            if (rows.size() > kMaxDataRows) tooMany = true;
            rows.push_back(row);
        }
        row.clear();
    };
    for (std::size_t i = 0; i < text.size() && !tooMany; ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += text[i++];  // a doubled quote
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == delimiter) {
            row.push_back(field);
            field.clear();
        } else if (c == '\n') {
            endRow();
        } else {
            field += c;
        }
    }
    if (!tooMany) endRow();
    if (tooMany) return std::nullopt;
    return rows;
}

}  // namespace tessaline::fuzzing
