// A clerk's decisions on reported pairs: what the review store keeps, and what the results and
// the exports show once a store is applied. Pairs are known by ids made from the content of
// their two payments, so a decision follows its pair into next month's export of the same file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

using PairId = std::uint64_t;

// Sixteen lower-case hexadecimal digits, as the exports and the command line write an id.
std::string pairIdText(PairId id);
// Exactly sixteen hexadecimal digits, of either case; none otherwise.
std::optional<PairId> parsePairId(std::string_view text);

// Open: no decision, or one taken back. Dismissed: not a duplicate.
enum class ReviewStatus : std::uint8_t { open, confirmed, dismissed, recovered };

// "open", "confirmed", "dismissed", "recovered": the words of the command line, the JSON, the
// store and the decisions' CSV.
std::string_view reviewStatusName(ReviewStatus status);
std::optional<ReviewStatus> parseReviewStatus(std::string_view name);

// One decision on one pair, as recorded: a pair's history is the list of them, oldest first,
// and its current decision the last.
struct Decision {
    PairId pair = 0;
    ReviewStatus status = ReviewStatus::open;
    std::string note;
    std::optional<std::int64_t> recoveredCents;  // the money that came back, for recovered
    std::string user;                            // the operating-system user who decided
    std::string timeUtc;                         // ISO 8601 in UTC: "2026-12-18T06:45:09Z"
    bool operator==(const Decision&) const = default;
};

// The current decision of every pair that has one, by pair id: what applying a store to a
// result reads.
using CurrentDecisions = std::map<PairId, Decision>;

}  // namespace tessaline
