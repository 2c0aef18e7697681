#include "analysis/amount.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tests/test_random.h"

namespace tessaline {
namespace {

struct AmountCase {
    const char* text;
    std::optional<double> expected;
};

TEST(ParseAmount, ReadsTheStylesOfPaymentExports) {
    const AmountCase cases[] = {
        // Grouping and decimal marks.
        {"1,234.56", 1234.56},
        {"1.234", 1.234},
        {"1,234", 1234},
        {"1,23", 1.23},
        {"1 234,56", 1234.56},
        {"1,234,567.89", 1234567.89},
        {"1,234,567", 1234567},
        {"12,345", 12345},
        {"12,34", 12.34},
        {"1.2.3", 1.2},
        // A comma is the decimal mark unless exactly three digits follow it, and the separator
        // that comes last is the decimal mark when both occur.
        {"1.234,56", 1234.56},
        {"1.234.567,89", 1234567.89},
        {"12,5", 12.5},
        {"0,5", 0.5},
        {"12,50 EUR", 12.5},
        {"1,234-", 1234},
        // Signs and accounting parentheses.
        {"(1,200.00)", -1200},
        {"(-5)", -5},
        {"-(5)", -5},
        {"(12.50)", -12.5},
        {"( 12.50 )", -12.5},
        {"$(12.50)", 12.5},
        {"$ -42", -42},
        {"42-", 42},
        {"+.5", 0.5},
        {"5.", 5},
        // Exponents belong to the number only right after a digit or "digit.".
        {"1.5E3", 1500},
        {"1E-05", 0.00001},
        {"5.e2", 500},
        {"EUR 12.50", 12.5},
        {"12.5e", 12.5},
        {"Net 30 due 125.00", 30125.00},
        {"1e-400", 0},
        // Trimming uses the full white-space set (U+00A0, U+3000).
        {"\xC2\xA0(7.00)\xE3\x80\x80", -7},
        // Unreadable.
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"1e400", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto actual = parseAmount(c.text);
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*actual, *c.expected);
        }
    }
}

TEST(ParseAmount, ParenthesesAcrossALineBreakDoNotMakeANegative) {
    // "^\(.*\)$" cannot match over a line feed, so the amount stays positive.
    EXPECT_EQ(parseAmount("(12.50\n)"), 12.5);
}

TEST(ParseAmount, ConvertsDecimalTextExactlyRounded) {
    EXPECT_EQ(parseAmount("0.1"), 0.1);
    EXPECT_EQ(parseAmount("9007199254740993"), 9007199254740992.0);
    EXPECT_EQ(parseAmount("2.675"), 2.675);
}

TEST(ParseAmount, TooManyDigitsGiveNone) {
    EXPECT_EQ(parseAmount(std::string(400, '9')), std::nullopt);
    EXPECT_EQ(parseAmount("0." + std::string(400, '0') + "1"), 0.0);
}

// Up to 20 digits, commas and points, a quarter of them after a minus: common decimals and near
// misses of them, zeros often.
std::string randomDecimalText(testing_support::TestRandom& random) {
    constexpr std::string_view kAlphabet = "0123456789000,.";
    std::string text = random.below(4) == 0 ? "-" : "";
    const std::uint64_t length = 1 + random.below(20);
    for (std::uint64_t j = 0; j < length; ++j) text += kAlphabet[random.below(kAlphabet.size())];
    return text;
}

// Plain and comma-grouped decimals take a direct path; an "x" in front sends the same text
// through the general rules, which ignore it. Both must give the same double, bit for bit.
TEST(ParseAmount, CommonDecimalsReadExactlyAsTheGeneralRulesReadThem) {
    const auto sameBits = [](std::string_view text) {
        SCOPED_TRACE(std::string(text));
        const auto direct = parseAmount(text);
        const auto byRules = parseAmount("x" + std::string(text));
        ASSERT_EQ(direct.has_value(), byRules.has_value());
        if (direct) {
            EXPECT_EQ(*direct, *byRules);
            EXPECT_EQ(std::signbit(*direct), std::signbit(*byRules)) << *direct;
        }
    };
    for (const char* text :
         {"-0.00", "0", "007.50", "999999999999999", "9999999999999999", "99999999999999.99",
          "0.000000000000001", "0.0000000000000001", "1,234", "1,234.5", ",5.25", "1,,2.5", "-,5.5",
          "1.", "-", ".5", "1,.5", "123456789012.345"})
        sameBits(text);
    testing_support::TestRandom random(20261215);
    for (int i = 0; i < 20000; ++i) sameBits(randomDecimalText(random));
}

// The combined reader takes its cents from the digits where it can; it must give what
// parseAmount and roundedCents give, above all where a large value is stored a cent's half away
// from its decimal ("99999999999999.9" is ...9.90625, so 9999999999999991 cents).
TEST(ParseAmountWithCents, GivesWhatParseAmountAndRoundedCentsGive) {
    const auto same = [](std::string_view text) {
        SCOPED_TRACE(std::string(text));
        const auto combined = parseAmountWithCents(text);
        const auto amount = parseAmount(text);
        ASSERT_EQ(combined.has_value(), amount.has_value());
        if (!amount) return;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(combined->value),
                  std::bit_cast<std::uint64_t>(*amount));
        EXPECT_EQ(combined->cents, roundedCents(*amount).value_or(kNoCents));
    };
    for (const char* text :
         {"99999999999999.9", "9999999999999.99", "999999999999.99", "99999999999999",
          "999999999999999", "-0.00", "-0.004", "0.005", "2.675", "1,234.5", "(12.50)", "1e3",
          "12,5", "1.234,56", "USD 99.00", " 7.10 ", "", "abc", "1e400"})
        same(text);
    testing_support::TestRandom random(20261216);
    for (int i = 0; i < 20000; ++i) same(randomDecimalText(random));
}

struct FormatCase {
    double value;
    const char* expected;
};

TEST(FormatAmount, WritesTwoDecimalsWithGroupsOfThousands) {
    const FormatCase cases[] = {
        {1234.5, "1,234.50"},
        {-4820, "-4,820.00"},
        {0, "0.00"},
        {-0.0, "0.00"},
        {999999.999, "1,000,000.00"},
        {212.1, "212.10"},
        {-0.001, "-0.00"},
        {0.004, "0.00"},
        {100, "100.00"},
        {123456789.5, "123,456,789.50"},
        // Ties in the exact binary value round up; values just below a tie round down.
        {0.125, "0.13"},
        {2.675, "2.67"},
        {1.005, "1.00"},
        {-0.375, "-0.38"},
        {9.995, "9.99"},
        {999.995, "1,000.00"},
        // The widest text written from whole cents, and the first past them.
        {-999999999999999.875, "-999,999,999,999,999.88"},
        {1e15, "1,000,000,000,000,000.00"},
        {1e21, "1e+21"},
        {-1.5e21, "-1.5e+21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatAmount(c.value), c.expected);
    }
}

TEST(FixedTwoDecimals, KeepsTheSignAndNoGrouping) {
    EXPECT_EQ(fixedTwoDecimals(4820), "4820.00");
    EXPECT_EQ(fixedTwoDecimals(-12.5), "-12.50");
    EXPECT_EQ(fixedTwoDecimals(0.3), "0.30");
    EXPECT_EQ(fixedTwoDecimals(100.004), "100.00");
    EXPECT_EQ(fixedTwoDecimals(-0.001), "-0.00");
    EXPECT_EQ(fixedTwoDecimals(-0.0), "0.00");
    EXPECT_EQ(fixedTwoDecimals(1234567.125), "1234567.13");
}

// A slow, obviously right oracle for the tie rule: exact decimal expansion, then round the
// third decimal half up.
std::string slowTwoDecimals(double x) {
    char exact[1200];
    std::snprintf(exact, sizeof exact, "%.1100f", x);
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    const bool roundUp = digits[point + 3] >= '5';
    std::string kept = digits.substr(0, point + 3);
    if (roundUp) {
        for (std::size_t i = kept.size(); i-- > 0;) {
            if (kept[i] == '.') continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
            if (i == 0) kept.insert(kept.begin(), '1');
        }
    }
    return kept;
}

TEST(FixedTwoDecimals, AgreesWithTheExactExpansionOracle) {
    for (int cents = 0; cents < 200000; cents += 7) {
        for (const double x : {cents / 1000.0, cents / 1000.0 + 0.0005, cents * 0.125 / 100.0}) {
            SCOPED_TRACE(x);
            ASSERT_EQ(fixedTwoDecimals(x), slowTwoDecimals(x));
        }
    }
    // From 1e15 on the text comes from the general path, not from whole cents.
    for (double x = 1e15 - 0.125; x < 1e21; x = x * 1.37 + 0.125) {
        SCOPED_TRACE(x);
        ASSERT_EQ(fixedTwoDecimals(x), slowTwoDecimals(x));
    }
}

// The oracle's text of a magnitude with "," between groups of three integer digits.
std::string withGroups(const std::string& twoDecimals) {
    const std::size_t integerDigits = twoDecimals.find('.');
    std::string grouped;
    for (std::size_t i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) grouped += ',';
        grouped += twoDecimals[i];
    }
    return grouped + twoDecimals.substr(integerDigits);
}

TEST(FormatAmount, AgreesWithTheGroupedOracleOnBothSides) {
    for (double x = 0.0005; x < 1e20; x = x * 1.71 + 0.0125) {
        const std::string magnitude = withGroups(slowTwoDecimals(x));
        ASSERT_EQ(formatAmount(x), magnitude) << x;
        ASSERT_EQ(formatAmount(-x), "-" + magnitude) << -x;
    }
}

TEST(RoundedCents, GroupsExactlyLikeTheTwoDecimalText) {
    // Equal cents must mean equal fixedTwoDecimals text, over ties, near-ties and large values.
    testing_support::TestRandom random(88172645463325252ULL);
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::ldexp(1.0, static_cast<int>(random.below(60)) - 10);
        double x = static_cast<double>(random.below(1000000)) / 1000.0 * scale;
        if (i % 3 == 0) x = static_cast<double>(random.below(100000)) / 8.0;  // exact ties
        if (i % 2 == 0) x = -x;
        SCOPED_TRACE(x);
        const auto cents = roundedCents(x);
        if (std::fabs(x) >= 1e15) {
            EXPECT_EQ(cents, std::nullopt);
            continue;
        }
        ASSERT_TRUE(cents);
        std::string expected = slowTwoDecimals(std::fabs(x));
        expected.erase(expected.find('.'), 1);
        EXPECT_EQ(std::llabs(*cents), std::stoll(expected));
        EXPECT_EQ(*cents < 0, x < 0 && *cents != 0);
    }
}

}  // namespace
}  // namespace tessaline
