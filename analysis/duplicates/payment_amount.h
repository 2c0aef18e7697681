// What makes a row of the payments table a payment, in both modes of the search and in the
// record of a run: a readable amount that is not zero to the cent and whose absolute value is
// not below the minimum. Every row that is not a payment has one verdict that says why.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "analysis/amount.h"

namespace tessaline {

enum class AmountVerdict : std::uint8_t {
    payment,
    noAmount,      // the amount cell is empty, or the table has no amount column
    unreadable,    // the text holds no number, or one too large for a double
    zero,          // exactly zero
    roundsToZero,  // not zero, but "0.00" in two decimals (0.004)
    belowMinimum,  // an absolute amount below the minimum
};

struct PaymentAmount {
    AmountVerdict verdict = AmountVerdict::noAmount;
    AmountWithCents amount;  // read for every verdict but noAmount and unreadable
};

// The verdict on a row's trimmed amount cell; a minimum of 0 leaves every amount in. Inline:
// the search takes it for every row.
inline PaymentAmount paymentAmountOf(std::string_view amountCell, double minimum) {
    if (amountCell.empty()) return {AmountVerdict::noAmount, {}};
    const auto amount = parseAmountWithCents(amountCell);
    if (!amount) return {AmountVerdict::unreadable, {}};
    if (amount->cents == 0)
        return {amount->value == 0 ? AmountVerdict::zero : AmountVerdict::roundsToZero, *amount};
    if (std::fabs(amount->value) < minimum) return {AmountVerdict::belowMinimum, *amount};
    return {AmountVerdict::payment, *amount};
}

}  // namespace tessaline
