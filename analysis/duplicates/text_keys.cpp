/*
 * Builds the comparison keys of vendor names and invoice numbers and measures how alike two texts
 * are. Both keys start from the shared folding functions; the vendor key then loses its noise
 * words in place, inside the caller's string. textSimilarity folds both texts to invoice keys and
 * scales their editDistance by the longer key. The functions keep no state between calls.
 */
#include "analysis/duplicates/text_keys.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

#include "core/text/unicode_text.h"
#include "core/text/utf8.h"

namespace tessaline {
namespace {

constexpr std::array<std::string_view, 16> kVendorNoiseWords{
    "inc", "llc",     "ltd", "limited", "co", "corp", "corporation", "company",
    "pvt", "private", "plc", "gmbh",    "sa", "the",  "and",         "smc"};

// Matches whole lower-case words only, so "co" is dropped but "cohen" stays.
bool isNoiseWord(std::string_view word) {
    return std::find(kVendorNoiseWords.begin(), kVendorNoiseWords.end(), word) !=
           kVendorNoiseWords.end();
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // decodeForward moves pos, the loop's only advance.
        const char32_t cp = utf8::decodeForward(text, pos);
        if (cp > 0xFFFF) {
            // Beyond 16 bits a code point takes two units: U+1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The usual two-row dynamic programme.
template <typename Units>
std::size_t levenshtein(const Units& x, const Units& y) {
    std::vector<std::size_t> previous(y.size() + 1);
    std::vector<std::size_t> current(y.size() + 1);
    // Turning an empty prefix of x into j units of y takes j insertions.
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    for (std::size_t i = 1; i <= x.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The swap leaves the finished row in previous; with x empty it is still the initial row,
    // giving y's length.
    return previous[y.size()];
}

}  // namespace

std::string vendorKey(std::string_view text) {
    std::string key;
    appendVendorKey(text, key);
    return key;
}

void appendVendorKey(std::string_view text, std::string& out) {
    // The folded words are written after out's text and then moved down over the spaces and
    // the noise words: the key is never longer than its words.
    const std::size_t start = out.size();
    appendFoldedWords(text, out);
    std::size_t put = start;
    std::size_t pos = start;
    while (pos < out.size()) {
        const std::size_t wordStart = out.find_first_not_of(' ', pos);
        if (wordStart == std::string::npos) break;
        // The last word has no space after it, so npos is cut to the end of the text.
        const std::size_t end = std::min(out.find(' ', wordStart), out.size());
        if (!isNoiseWord(std::string_view(out).substr(wordStart, end - wordStart))) {
            // Testing against start, not 0, keeps a space from being put between out's earlier
            // text and the key.
            if (put != start) out[put++] = ' ';
            // Source and target can overlap. In "the acme inc" with start 0, "acme" moves from 4
            // to 0, and put ends at 4.
            std::memmove(out.data() + put, out.data() + wordStart, end - wordStart);
            put += end - wordStart;
        }
        pos = end;
    }
    out.resize(put);
}

std::string invoiceKey(std::string_view text) { return foldToAsciiKey(text); }

void appendInvoiceKey(std::string_view text, std::string& out) { appendFoldedKey(text, out); }

std::size_t editDistance(std::string_view x, std::string_view y) {
    if (x == y) return 0;
    // ASCII bytes equal their UTF-16 units, so the distance is the same without converting.
    if (isAscii(x) && isAscii(y)) return levenshtein(x, y);
    return levenshtein(toUtf16(x), toUtf16(y));
}

double textSimilarity(std::string_view x, std::string_view y) {
    const std::string a = invoiceKey(x);
    const std::string b = invoiceKey(y);
    // Also keeps two empty keys from dividing by zero below.
    if (a.empty() || b.empty()) return 0;
    const double longer = static_cast<double>(std::max(a.size(), b.size()));
    // "inv2041" and "inv2014" are 2 edits apart over 7 characters: 1 - 2/7, about 0.71.
    return 1.0 - static_cast<double>(editDistance(a, b)) / longer;
}

}  // namespace tessaline
