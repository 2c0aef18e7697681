#include "intake/column_keys.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "core/text/unicode_text.h"

namespace tessaline {

std::string headerKey(std::string_view text) { return foldToAsciiKey(text); }

namespace {

std::string baseKey(std::string_view header, std::size_t position) {
    std::string key = headerKey(header);
    if (key.empty()) return "column" + std::to_string(position);
    if (key == "prototype" || key == "constructor") return "column_" + std::to_string(position);
    return key;
}

}  // namespace

std::vector<std::string> makeColumnKeys(const std::vector<std::string>& headers) {
    std::vector<std::string> bases;
    bases.reserve(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) bases.push_back(baseKey(headers[i], i + 1));

    std::vector<std::string> keys;
    keys.reserve(headers.size());
    std::unordered_map<std::string, std::size_t> occurrences;
    for (const std::string& base : bases) {
        const std::size_t seen = ++occurrences[base];
        keys.push_back(seen == 1 ? base : base + "_" + std::to_string(seen));
    }

    // Resolve the rare clash of a suffixed key with a reserved-word key: the earlier column
    // keeps the key, the later one counts its suffix on until no column has the key.
    std::unordered_set<std::string> taken(keys.begin(), keys.end());
    if (taken.size() == keys.size()) return keys;
    std::unordered_set<std::string> assigned;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (assigned.insert(keys[i]).second) continue;
        for (std::size_t suffix = occurrences[bases[i]] + 1;; ++suffix) {
            std::string candidate = bases[i] + "_" + std::to_string(suffix);
            if (taken.insert(candidate).second) {
                keys[i] = candidate;
                assigned.insert(std::move(candidate));
                break;
            }
        }
    }
    return keys;
}

}  // namespace tessaline
