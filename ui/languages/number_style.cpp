/*
 * Converts figures between the analysis's form and a language's number style. inNumberStyle splits
 * a money text into sign, integer and decimals, strips the integer's commas and groups its digits
 * anew from the right; a text that does not fit comes back as it was. inAnalysisNumbers goes the
 * other way through a query, separator by separator, without checking where the groups fall.
 */
#include "ui/languages/number_style.h"

#include <cstddef>
#include <vector>

namespace tessaline {
namespace {

constexpr std::size_t kThousands = 3;
constexpr std::size_t kIndianGroup = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// The integer digits of "1,234,567" (groups of three after the first), or "" when the text is
// not grouped so.
std::string groupedDigits(std::string_view text) {
    std::string digits;
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos || first == 0 || first > kThousands) return {};
    for (std::size_t at = 0; at < text.size();) {
        // The end may lie past the text, where substr cuts the group short: in "1,23" the second
        // group is "23", and the length check returns before at could pass the end.
        const std::size_t end = at == 0 ? first : at + kThousands;
        const std::string_view group = text.substr(at, end - at);
        if (!allDigits(group) || (at > 0 && group.size() != kThousands)) return {};
        digits += group;
        at = end;
        if (at == text.size()) break;
        if (text[at] != ',') return {};
        ++at;
    }
    return digits;
}

// Group sizes counted from the right: three, then threes, or twos in the Indian style.
std::string grouped(std::string_view digits, const NumberStyle& style) {
    std::vector<std::string_view> groups;
    std::size_t end = digits.size();
    std::size_t size = kThousands;
    // Stops while a leading group is left, so that no separator comes first: 1234567 in the Indian
    // style gives 567, then 34, and leaves 12.
    while (end > size) {
        groups.push_back(digits.substr(end - size, size));
        end -= size;
        size = style.indianGrouping ? kIndianGroup : kThousands;
    }
    groups.push_back(digits.substr(0, end));
    std::string out;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!out.empty()) out += style.group;
        out += *group;
    }
    return out;
}

}  // namespace

std::string inNumberStyle(std::string_view figure, const NumberStyle& style) {
    const bool negative = figure.starts_with('-');
    std::string_view rest = negative ? figure.substr(1) : figure;
    const std::size_t point = rest.find('.');
    const std::string_view integer = rest.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    // A point needs digits after it: "12." is returned unchanged.
    if (point != std::string_view::npos && !allDigits(decimals)) return std::string(figure);
    // Ungrouped digits are accepted too: with "," and "." as separators, "1234.50" becomes
    // "1,234.50".
    std::string digits = allDigits(integer) ? std::string(integer) : groupedDigits(integer);
    // Plain digits are counts, which the analysis never groups: they stay as they are.
    if (digits.empty() || (point == std::string_view::npos && digits.size() == integer.size()))
        return std::string(figure);
    std::string out = negative ? "-" : "";
    out += grouped(digits, style);
    if (point != std::string_view::npos) out.append(style.decimal).append(decimals);
    return out;
}

std::string inAnalysisNumbers(std::string_view query, const NumberStyle& style) {
    if (style.decimal == "." && style.group == ",") return {};
    std::string out;
    bool anyDigit = false;
    // Neither separator may be empty, or at would stand still and the loop would not end. In the
    // German style "1.234,50" comes out as "1,234.50".
    for (std::size_t at = 0; at < query.size();) {
        const std::string_view rest = query.substr(at);
        if (isDigit(query[at]) || query[at] == '-') {
            anyDigit = anyDigit || isDigit(query[at]);
            out += query[at++];
        } else if (rest.starts_with(style.decimal)) {
            out += '.';
            at += style.decimal.size();
        } else if (rest.starts_with(style.group)) {
            out += ',';
            at += style.group.size();
        } else {
            return {};
        }
    }
    // Separators or a minus sign alone make no figure to search for.
    return anyDigit ? out : std::string();
}

}  // namespace tessaline
