// The pieces of JSON text the exports write: strings escaped as JSON requires, and arrays.
#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// The text between double quotes, with quotes, backslashes and control characters escaped;
// other bytes (UTF-8 included) as they are.
void appendJsonString(std::string& out, std::string_view text);

// "[" then write(item) for each item, separated by ",", then "]".
template <typename Items, typename Write>
void appendJsonArray(std::string& out, const Items& items, Write write) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write(item);
    }
    out += ']';
}

}  // namespace tessaline
