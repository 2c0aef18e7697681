// Why a row of the payments file was left out of the search: the reasons the run details name,
// each with an English text that the exports show (and the interface will translate) and a
// stable code for machines.
#pragma once

#include <cstdint>
#include <string_view>

namespace tessaline {

enum class DropReason : std::uint8_t {
    noAmount,
    amountUnreadable,
    amountZero,
    amountRoundsToZero,
    belowMinimum,
};

inline constexpr std::string_view kNoAmountText = "No amount";
inline constexpr std::string_view kAmountUnreadableText = "Amount unreadable";
inline constexpr std::string_view kAmountZeroText = "Amount is zero";
inline constexpr std::string_view kAmountRoundsToZeroText = "Amount rounds to 0.00";
inline constexpr std::string_view kBelowMinimumText = "Below the minimum amount";

constexpr std::string_view dropReasonText(DropReason reason) {
    switch (reason) {
        case DropReason::noAmount:
            return kNoAmountText;
        case DropReason::amountUnreadable:
            return kAmountUnreadableText;
        case DropReason::amountZero:
            return kAmountZeroText;
        case DropReason::amountRoundsToZero:
            return kAmountRoundsToZeroText;
        case DropReason::belowMinimum:
            return kBelowMinimumText;
    }
    return {};
}

// "no-amount", "amount-unreadable", "amount-zero", "amount-rounds-to-zero", "below-minimum":
// the same in every language and every version.
constexpr std::string_view dropReasonCode(DropReason reason) {
    switch (reason) {
        case DropReason::noAmount:
            return "no-amount";
        case DropReason::amountUnreadable:
            return "amount-unreadable";
        case DropReason::amountZero:
            return "amount-zero";
        case DropReason::amountRoundsToZero:
            return "amount-rounds-to-zero";
        case DropReason::belowMinimum:
            return "below-minimum";
    }
    return {};
}

}  // namespace tessaline
