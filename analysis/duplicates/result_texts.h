// The patterns of the result texts that both modes of the search show, which the interface
// translates: a finding's title and the details of the standard rules, the empty summary, and
// the notices of a list cut short.
#pragma once

#include <string_view>

namespace tessaline {

inline constexpr std::string_view kTitlePattern = "{vendor}: possible duplicate";
inline constexpr std::string_view kSameInvoicePattern =
    "Same vendor, amount and invoice number (rows {a} and {b}).";
inline constexpr std::string_view kNearInvoicePattern =
    "Same vendor and amount, invoice numbers nearly identical (rows {a} and {b}).";
inline constexpr std::string_view kWithinDaysPattern =
    "Same vendor and amount within {days} days (rows {a} and {b}).";
inline constexpr std::string_view kNothingFoundPattern =
    "No duplicate payments found among {payments} payments.";
inline constexpr std::string_view kKeptPairsPattern =
    "The search kept the {limit} most likely pairs; {left} more, of {amount} or less, were left "
    "out.";
inline constexpr std::string_view kSearchCutShortPattern =
    "The search stopped early: this file has too many payments of equal amount and similar vendor "
    "to compare them all, so this list is incomplete.";

}  // namespace tessaline
