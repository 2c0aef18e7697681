// How the amounts of one bill paid twice may differ: tax added on the second payment, or a
// cent lost or gained in rounding.
#pragma once

#include <cstdint>
#include <optional>

namespace tessaline {

// The sales-tax or VAT rate, in percent, that added to the smaller amount gives the larger to
// within a cent; none when no common rate does. Amounts in cents, both positive.
std::optional<int> addedTaxRate(std::int64_t centsA, std::int64_t centsB);

// Whole-percent rates of sales taxes and VAT in use: 5 to 25 % cover almost every country's
// standard and reduced rates; 27 % is the highest standard rate.
inline constexpr int kTaxRates[] = {5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};

// True when the amounts differ by exactly one cent.
inline bool oneCentApart(std::int64_t centsA, std::int64_t centsB) {
    return centsA - centsB == 1 || centsB - centsA == 1;
}

}  // namespace tessaline
