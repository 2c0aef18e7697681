/*
 * Lower-cases UTF-8 text so that a query and the text it is sought in can be compared byte by
 * byte. ASCII bytes are converted directly; longer sequences are decoded, looked up in a table of
 * code point runs and encoded again.
 */
#include "session/lower_case.h"

#include <algorithm>

#include "core/text/utf8.h"
#include "session/lower_case_table.h"

namespace tessaline {
namespace {

constexpr char32_t kCapitalIWithDotAbove = 0x0130;
constexpr char32_t kCombiningDotAbove = 0x0307;
constexpr char32_t kFinalSigma = 0x03C2;
constexpr char32_t kSigma = 0x03C3;

char32_t lowerCodePoint(char32_t codePoint) {
    using lower_case_table::kRuns;
    const auto after =
        std::upper_bound(kRuns.begin(), kRuns.end(), codePoint,
                         [](char32_t value, const auto& run) { return value < run.first; });
    // The last run starting at or before the code point is the only one that could hold it, which
    // needs kRuns sorted by first.
    if (after == kRuns.begin()) return codePoint;
    const auto& run = *(after - 1);
    // With stride 2 from 0x0100, 0x0102 is mapped but 0x0101 is returned unchanged.
    if (codePoint > run.last || (codePoint - run.first) % run.stride != 0) return codePoint;
    return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + run.delta);
}

}  // namespace

std::string lowerCaseForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            out.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                                     : static_cast<char>(byte));
            ++pos;
            continue;
        }
        // This call moves pos past the sequence, so the loop header has no increment.
        const char32_t codePoint = utf8::decodeForward(text, pos);
        if (codePoint == kCapitalIWithDotAbove) {
            out.push_back('i');
            utf8::append(out, kCombiningDotAbove);
        } else {
            const char32_t lower = lowerCodePoint(codePoint);
            utf8::append(out, lower == kFinalSigma ? kSigma : lower);
        }
    }
    return out;
}

}  // namespace tessaline
