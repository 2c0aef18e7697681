#include "intake/column_keys.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "core/text/unicode_text.h"

namespace tessaline {

std::string headerKey(std::string_view text) { return foldToAsciiKey(text); }

namespace {

bool isReservedWord(std::string_view key) { return key == "prototype" || key == "constructor"; }

// The key before repeats are counted.
std::string baseKey(std::string_view header, std::size_t position) {
    std::string key = headerKey(header);
    if (key.empty()) return "column" + std::to_string(position);
    if (isReservedWord(key)) return "column_" + std::to_string(position);
    return key;
}

// A suffixed key can only meet a reserved-word key: other keys hold no "_". The earlier column
// keeps the key; the later one counts its suffix on until no column has the key. The count
// resumes where the last search for the same base stopped, so the work stays linear.
void resolveClashes(const std::vector<std::string>& headers, std::vector<std::string>& keys,
                    std::unordered_map<std::string, std::size_t>& lastSuffix) {
    std::unordered_set<std::string> taken(keys.begin(), keys.end());
    if (taken.size() == keys.size()) return;
    std::unordered_set<std::string> assigned;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (assigned.insert(keys[i]).second) continue;
        const std::string base = baseKey(headers[i], i + 1);
        std::size_t& suffix = lastSuffix[base];
        while (true) {
            std::string candidate = base + "_" + std::to_string(++suffix);
            if (taken.insert(candidate).second) {
                keys[i] = candidate;
                assigned.insert(std::move(candidate));
                break;
            }
        }
    }
}

}  // namespace

std::vector<std::string> makeColumnKeys(const std::vector<std::string>& headers) {
    std::vector<std::string> keys;
    keys.reserve(headers.size());
    std::unordered_map<std::string, std::size_t> occurrences;
    bool anyReservedWord = false;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::string base = baseKey(headers[i], i + 1);
        anyReservedWord = anyReservedWord || base.starts_with("column_");
        const std::size_t seen = ++occurrences[base];
        keys.push_back(seen == 1 ? std::move(base) : base + "_" + std::to_string(seen));
    }
    if (anyReservedWord) resolveClashes(headers, keys, occurrences);
    return keys;
}

}  // namespace tessaline
