#include "analysis/amount.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/text/ascii.h"
#include "core/text/decimal_text.h"
#include "core/text/unicode_text.h"

namespace tessaline {
namespace {

bool containsLineTerminator(std::string_view text) {
    constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
    constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";
    return text.find_first_of("\r\n") != std::string_view::npos ||
           text.find(kLineSeparator) != std::string_view::npos ||
           text.find(kParagraphSeparator) != std::string_view::npos;
}

// "(...)" around the whole text, as the pattern ^\(.*\)$ reads it: "." stops at line ends.
bool isInParentheses(std::string_view text) {
    return text.size() >= 2 && text.front() == '(' && text.back() == ')' &&
           !containsLineTerminator(text.substr(1, text.size() - 2));
}

// An "e" or "E" at i that directly follows a digit (or a point that follows a digit) and is
// followed by an optional sign and at least one digit.
bool isExponentMark(std::string_view text, std::size_t i) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    const bool afterDigit = i >= 1 && isDigit(text[i - 1]);
    const bool afterDigitPoint = i >= 2 && text[i - 1] == '.' && isDigit(text[i - 2]);
    if (!afterDigit && !afterDigitPoint) return false;
    std::size_t next = i + 1;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) ++next;
    return next < text.size() && isDigit(text[next]);
}

// Keeps digits, ".", ",", "+", "-" and exponent marks (as "e"); drops everything else,
// the parentheses and every byte of a non-ASCII character included.
std::string keepNumberCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c) || c == '.' || c == ',' || c == '+' || c == '-') {
            kept.push_back(c);
        } else if (isExponentMark(text, i)) {
            kept.push_back('e');
        }
    }
    return kept;
}

void eraseAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

// Turns the separators into the form a plain decimal number has: no grouping, "." as the
// decimal mark.
void normalizeSeparators(std::string& text) {
    const std::size_t lastComma = text.rfind(',');
    const std::size_t lastPoint = text.rfind('.');
    if (lastComma == std::string::npos) return;
    if (lastPoint != std::string::npos) {
        if (lastComma > lastPoint) {
            eraseAll(text, '.');
            std::replace(text.begin(), text.end(), ',', '.');
        } else {
            eraseAll(text, ',');
        }
        return;
    }
    if (text.find(',') != lastComma) {
        eraseAll(text, ',');
        return;
    }
    std::size_t digitsAfter = 0;
    while (lastComma + 1 + digitsAfter < text.size() && isDigit(text[lastComma + 1 + digitsAfter]))
        ++digitsAfter;
    if (digitsAfter == 3) {
        text.erase(lastComma, 1);
    } else {
        text[lastComma] = '.';
    }
}

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

struct NumberMatch {
    bool negative = false;
    std::string_view mantissa;  // digits with an optional point, without the sign
    std::string_view exponent;  // optional sign and digits after the "e"; may be empty
};

// Matches [+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)? at the start of the text.
std::optional<NumberMatch> matchNumber(std::string_view text) {
    NumberMatch match;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        match.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    const std::size_t integerEnd = skipDigits(text, pos);
    if (integerEnd > pos) {
        pos = integerEnd;
        if (pos < text.size() && text[pos] == '.') pos = skipDigits(text, pos + 1);
    } else {
        if (pos >= text.size() || text[pos] != '.') return std::nullopt;
        const std::size_t fractionEnd = skipDigits(text, pos + 1);
        if (fractionEnd == pos + 1) return std::nullopt;
        pos = fractionEnd;
    }
    match.mantissa = text.substr(mantissaStart, pos - mantissaStart);
    if (pos < text.size() && text[pos] == 'e') {
        std::size_t digitsStart = pos + 1;
        if (digitsStart < text.size() && (text[digitsStart] == '+' || text[digitsStart] == '-'))
            ++digitsStart;
        const std::size_t end = skipDigits(text, digitsStart);
        if (end > digitsStart) match.exponent = text.substr(pos + 1, end - pos - 1);
    }
    return match;
}

std::optional<double> toDouble(const NumberMatch& match) {
    const double value = decimalToDouble(match.mantissa, match.exponent);
    if (!std::isfinite(value)) return std::nullopt;
    return match.negative ? -value : value;
}

// Powers of ten that a double holds exactly.
constexpr std::array<double, 16> kExactPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// What most exports write: -?digits(.digits)?, with "," allowed among the integer digits when a
// point follows. The rules of parseAmount leave such a text as it is but for dropping the
// commas, so it converts directly.
struct CommonDecimal {
    std::uint64_t digits = 0;  // all of them, the point and commas left out: below 10^15
    int fractionDigits = 0;
    bool negative = false;
    bool read = false;  // false for any other text

    // Both the digits and the power of ten are exact, so the one rounding of the division gives
    // the correctly rounded value, as reading the decimal text does.
    double value() const {
        const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
        return negative ? -magnitude : magnitude;
    }
};

CommonDecimal readCommonDecimal(std::string_view text) {
    constexpr int kExactDigits = 15;  // every integer below 10^15 is a double
    CommonDecimal number;
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    number.negative = pos == 1;
    std::uint64_t digits = 0;
    int significantDigits = 0;
    int integerDigits = 0;
    bool comma = false;
    for (; pos < text.size() && text[pos] != '.'; ++pos) {
        const char c = text[pos];
        if (c == ',') {
            comma = true;
            continue;
        }
        if (!isDigit(c)) return {};
        ++integerDigits;
        if (digits != 0 || c != '0') ++significantDigits;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (significantDigits > kExactDigits) return {};
    }
    if (integerDigits == 0) return {};
    int fractionDigits = 0;
    if (pos < text.size()) {  // at the point
        for (++pos; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (!isDigit(c)) return {};
            ++fractionDigits;
            if (digits != 0 || c != '0') ++significantDigits;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (significantDigits > kExactDigits || fractionDigits > kExactDigits) return {};
        }
        if (fractionDigits == 0) return {};
    } else if (comma) {
        return {};  // without a point, a comma may be the decimal mark
    }
    number.digits = digits;
    number.fractionDigits = fractionDigits;
    number.read = true;
    return number;
}

// The general rules of parseAmount, for texts that are not common decimals.
std::optional<double> parseAmountByRules(std::string_view trimmed) {
    const bool negativeByParentheses = isInParentheses(trimmed);
    std::string kept = keepNumberCharacters(trimmed);
    normalizeSeparators(kept);
    const auto match = matchNumber(kept);
    if (!match) return std::nullopt;
    const auto value = toDouble(*match);
    if (!value) return std::nullopt;
    return negativeByParentheses ? -std::fabs(*value) : *value;
}

}  // namespace

std::optional<double> parseAmount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string_view trimmed = trimText(text);
    if (const CommonDecimal number = readCommonDecimal(trimmed); number.read) return number.value();
    return parseAmountByRules(trimmed);
}

std::optional<AmountWithCents> parseAmountWithCents(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string_view trimmed = trimText(text);
    const CommonDecimal number = readCommonDecimal(trimmed);
    // With at most two decimals and digits below 10^13 the cents are the digits scaled: the
    // value lies within half an ulp of the decimal, which there is far less than half a cent.
    // Larger values may lie a cent's half away ("99999999999999.9" is stored as ...9.90625).
    constexpr std::uint64_t kDigitsScaledExactlyBelow = 10'000'000'000'000;
    constexpr std::array<std::int64_t, 3> kCentsPerUnitOfLastDigit{100, 10, 1};
    if (number.read && number.fractionDigits <= 2 && number.digits < kDigitsScaledExactlyBelow) {
        const auto cents = static_cast<std::int64_t>(number.digits) *
                           kCentsPerUnitOfLastDigit[number.fractionDigits];
        return AmountWithCents{number.value(), number.negative ? -cents : cents};
    }
    const auto value =
        number.read ? std::optional<double>(number.value()) : parseAmountByRules(trimmed);
    if (!value) return std::nullopt;
    return AmountWithCents{*value, roundedCents(*value).value_or(kNoCents)};
}

namespace {

// True when |x| lies exactly halfway between two multiples of 0.01: x * 200 is an odd integer.
// With x = m * 2^e (m an odd integer), x * 200 = m * 25 * 2^(e + 3) is an odd integer
// exactly when e = -3.
bool isHalfwayBetweenCents(double x) {
    if (x == 0 || !std::isfinite(x)) return false;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);  // x = fraction * 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    return exponent == -3;
}

// Adds one to the last digit of a decimal text such as "0.12", carrying to the left.
void incrementLastDigit(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

constexpr double kExponentFormThreshold = 1e21;

std::string toChars(double x, std::chars_format format, int precision = -1) {
    char buffer[64];
    const auto result = precision < 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, x, format)
                            : std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
    return std::string(buffer, result.ptr);
}

// Whole cents as "[-]units.cc", with "," between groups of three integer digits when asked.
std::string centsText(std::int64_t cents, bool negative, bool grouped) {
    // 15 integer digits (cents below 1e17), 4 commas, the point, two decimals and the sign.
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    std::uint64_t rest =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    *--p = static_cast<char>('0' + rest % 10);
    *--p = static_cast<char>('0' + rest / 10 % 10);
    *--p = '.';
    rest /= 100;
    for (int digits = 0; digits == 0 || rest != 0; ++digits, rest /= 10) {
        if (grouped && digits > 0 && digits % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + rest % 10);
    }
    if (negative) *--p = '-';
    return std::string(p, end);
}

// |x| with two decimals, ties up; x finite and below 1e21.
std::string absoluteTwoDecimals(double x) {
    // Below 1e15 the exact whole cents are at hand, and writing them is far cheaper.
    if (const auto cents = roundedCents(x)) return centsText(*cents, false, false);
    const double magnitude = std::fabs(x);
    if (!isHalfwayBetweenCents(magnitude)) return toChars(magnitude, std::chars_format::fixed, 2);
    // A tie has exactly three decimals, the last a 5: print them exactly and round up.
    std::string digits = toChars(magnitude, std::chars_format::fixed, 3);
    digits.pop_back();
    incrementLastDigit(digits);
    return digits;
}

std::string nonFiniteText(double x) {
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Infinity" : "Infinity";
}

std::string groupThousands(std::string_view integerDigits) {
    std::string grouped;
    grouped.reserve(integerDigits.size() + integerDigits.size() / 3);
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(integerDigits[i]);
    }
    return grouped;
}

}  // namespace

std::string fixedTwoDecimals(double x) {
    if (!std::isfinite(x)) return nonFiniteText(x);
    const std::string sign = x < 0 ? "-" : "";
    if (std::fabs(x) >= kExponentFormThreshold)
        return sign + toChars(std::fabs(x), std::chars_format::scientific);
    return sign + absoluteTwoDecimals(x);
}

std::optional<std::int64_t> roundedCents(double x) {
    // Below 1e15 (< 2^50) a double is m * 2^-s with m < 2^53 and s >= 3, so m * 100 fits
    // 64 bits and the cents are that shifted right by s, rounded half up.
    constexpr double kExactCentsLimit = 1e15;
    const double magnitude = std::fabs(x);
    if (!(magnitude < kExactCentsLimit)) return std::nullopt;
    // magnitude = mantissa * 2^-shift, read from the bits; subnormal numbers (and zero) are far
    // below half a cent.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biasedExponent = static_cast<int>(bits >> 52);
    if (biasedExponent == 0) return 0;
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biasedExponent;
    if (shift >= 64) return 0;  // below half a cent
    const std::uint64_t scaled = mantissa * 100;
    std::uint64_t cents = scaled >> shift;
    if ((scaled & ((std::uint64_t{1} << shift) - 1)) >= (std::uint64_t{1} << (shift - 1))) ++cents;
    const auto signedCents = static_cast<std::int64_t>(cents);
    return x < 0 ? -signedCents : signedCents;
}

std::string formatAmount(double x) {
    if (const auto cents = roundedCents(x)) return centsText(*cents, x < 0, true);
    std::string text = fixedTwoDecimals(x);
    if (!std::isfinite(x) || std::fabs(x) >= kExponentFormThreshold) return text;
    const std::size_t digitsStart = x < 0 ? 1 : 0;
    const std::size_t point = text.find('.');
    return text.substr(0, digitsStart) +
           groupThousands(std::string_view(text).substr(digitsStart, point - digitsStart)) +
           text.substr(point);
}

}  // namespace tessaline
