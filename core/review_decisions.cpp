/*
 * Converts pair ids and review statuses to their written forms and back, giving none for text that
 * does not parse.
 */
#include "core/review_decisions.h"

#include <array>
#include <charconv>

namespace tessaline {
namespace {

// Must keep the order of ReviewStatus, whose values index it in both directions.
constexpr std::array<std::string_view, 4> kStatusNames{"open", "confirmed", "dismissed",
                                                       "recovered"};

}  // namespace

std::string pairIdText(PairId id) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit, four bits at a time, so leading zeros remain: 0x2f ends in "2f"
    // after fourteen zeros.
    for (int i = 15; i >= 0; --i, id >>= 4) text[static_cast<std::size_t>(i)] = kDigits[id & 0xF];
    return text;
}

std::optional<PairId> parsePairId(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    PairId id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
    // Parsing stops without an error at a character that is no digit, so fifteen digits and a "g"
    // fail only by the end check.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

std::string_view reviewStatusName(ReviewStatus status) {
    return kStatusNames[static_cast<std::size_t>(status)];
}

std::optional<ReviewStatus> parseReviewStatus(std::string_view name) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) return static_cast<ReviewStatus>(i);
    return std::nullopt;
}

}  // namespace tessaline
