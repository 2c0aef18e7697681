// Fuzz target: any bytes as one cell text for the value parsers. Beside memory safety it
// checks their contracts: an amount is finite, and its whole cents (read alone or with the
// amount) are exactly what its two-decimal text shows; a date is a valid calendar date of the
// years 1000 to 9999, in every day/month order. Parsers never fail, so any exception is a
// finding too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/amount.h"
#include "analysis/dates.h"

namespace {

// The two-decimal text of a number of cents.
std::string centsText(std::int64_t cents) {
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string fraction = std::to_string(magnitude % 100);
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
           (fraction.size() == 1 ? "0" : "") + fraction;
}

// An "x" in front changes nothing by the rules (unless it breaks a pair of parentheses around
// the whole text) but takes the text off the direct path for common decimals, so the two
// paths must agree to the bit.
void checkDirectPath(std::string_view text, const std::optional<double>& amount) {
    if (text.find(')') != std::string_view::npos) return;
    const auto byRules = tessaline::parseAmount("x" + std::string(text));
    if (amount.has_value() != byRules.has_value()) std::abort();
    if (amount && std::memcmp(&*amount, &*byRules, sizeof(double)) != 0) std::abort();
}

// The combined reader of amount and cents must give what the two apart give.
void checkWithCents(std::string_view text, const std::optional<double>& amount) {
    const auto combined = tessaline::parseAmountWithCents(text);
    if (combined.has_value() != amount.has_value()) std::abort();
    if (!amount) return;
    if (std::memcmp(&combined->value, &*amount, sizeof(double)) != 0) std::abort();
    if (combined->cents != tessaline::roundedCents(*amount).value_or(tessaline::kNoCents))
        std::abort();
}

void checkAmount(std::string_view text) {
    const auto amount = tessaline::parseAmount(text);
    checkDirectPath(text, amount);
    checkWithCents(text, amount);
    if (!amount) return;
    if (!std::isfinite(*amount)) std::abort();
    const std::string fixed = tessaline::fixedTwoDecimals(*amount);
    tessaline::formatAmount(*amount);
    const auto cents = tessaline::roundedCents(*amount);
    if (!cents) return;
    if (fixed != centsText(*cents) && !(*cents == 0 && fixed == "-0.00")) std::abort();
}

void checkDate(const std::optional<tessaline::Date>& date) {
    if (date && tessaline::makeDate(date->year, date->month, date->day) != date) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkAmount(text);
    for (const auto order :
         {tessaline::DateOrder::automatic, tessaline::DateOrder::dmy, tessaline::DateOrder::mdy})
        checkDate(tessaline::parseDate(text, order));
    checkDate(tessaline::readDateLoose(text));
    tessaline::DateOrderDetector detector;
    detector.add(text);
    detector.order();
    return 0;
}
