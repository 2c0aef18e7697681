/*
 * Checks number rewriting in both directions. inNumberStyle takes a figure in the analysis's form,
 * with commas between groups and a point before the decimals, and writes it in a language's form;
 * inAnalysisNumbers turns a typed query back. Text that is not a well-formed figure must come back
 * unchanged from the first and as an empty string from the second.
 */
#include "ui/languages/number_style.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

const NumberStyle kEnglish = findLanguage("en").numbers;
const NumberStyle kGerman = findLanguage("de").numbers;
const NumberStyle kHindi = findLanguage("hi").numbers;
const NumberStyle kFrench = findLanguage("fr").numbers;

TEST(NumberStyle, WritesMoneyWithTheLanguagesSeparatorsAndLeavesEverythingElse) {
    struct Case {
        const char* figure;
        NumberStyle style;
        const char* shown;
    };
    const Case cases[] = {
        {"9,622.60", kGerman, "9.622,60"},
        {"-1,234,567.50", kGerman, "-1.234.567,50"},
        {"1,234,567.50", kHindi, "12,34,567.50"},
        {"123,456,789.00", kHindi, "12,34,56,789.00"},
        {"212.10", kHindi, "212.10"},
        {"9,622.60", kFrench, "9\u202F622,60"},
        {"0.50", kGerman, "0,50"},
        {"9,622.60", kEnglish, "9,622.60"},
        // Counts are plain digits: never grouped, in any language.
        {"32202", kGerman, "32202"},
        // Not money as the analysis writes it.
        {"1,23.00", kGerman, "1,23.00"},
        {"12,3456.00", kGerman, "12,3456.00"},
        {"INV-1,000.00", kGerman, "INV-1,000.00"},
        {"2024-03-01", kGerman, "2024-03-01"},
        {"2 & 4", kGerman, "2 & 4"},
        {"1.5.", kGerman, "1.5."},
        {"", kGerman, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(inNumberStyle(c.figure, c.style), c.shown);
    }
}

TEST(NumberStyle, ReadsANumericQueryTypedInTheLanguageInTheAnalysisForm) {
    // The point becomes a comma and the comma a point, so 9.622,6 gives 9,622.6. The single
    // decimal is not padded to two.
    EXPECT_EQ(inAnalysisNumbers("9.622,6", kGerman), "9,622.6");
    EXPECT_EQ(inAnalysisNumbers("-1.234", kGerman), "-1,234");
    EXPECT_EQ(inAnalysisNumbers("9\u202F622,60", kFrench), "9,622.60");
    // An empty result means the query has no numeric reading in German; a plain space does not
    // group digits there.
    for (const char* query : {"Northwind", "INV-1.000", "", "-", "9 622"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(inAnalysisNumbers(query, kGerman), "");
    }
    EXPECT_EQ(inAnalysisNumbers("9,622.60", kEnglish), "");  // already the analysis's form
}

}  // namespace
}  // namespace tessaline
