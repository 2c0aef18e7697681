// UTF-16 command-line texts to UTF-8: encoding lengths, the surrogate rule and the length cap.
#include "hosts/windows/wide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {
namespace {

struct ConversionCase {
    const char* name;
    std::u16string text;
    std::string expected;
};

// The conversion is all or nothing: one surrogate without its partner empties the whole text, so
// "x" before a lone low surrogate is lost too.
TEST(Utf8FromWide, ConvertsOrGivesEmptyText) {
    const ConversionCase cases[] = {
        ConversionCase{"Empty", u"", ""},
        ConversionCase{"Ascii", u"--flag two", "--flag two"},
        ConversionCase{"LastOneByte", u"\u007F", "\x7F"},
        ConversionCase{"FirstTwoByte", u"\u0080", "\xC2\x80"},
        ConversionCase{"LastTwoByte", u"\u07FF", "\xDF\xBF"},
        ConversionCase{"FirstThreeByte", u"\u0800", "\xE0\xA0\x80"},
        ConversionCase{"BelowSurrogates", u"\uD7FF", "\xED\x9F\xBF"},
        ConversionCase{"AboveSurrogates", u"\uE000", "\xEE\x80\x80"},
        ConversionCase{"NoncharacterIsValid", u"\uFFFF", "\xEF\xBF\xBF"},
        ConversionCase{"FirstPair", u"\U00010000", "\xF0\x90\x80\x80"},
        ConversionCase{"LastPair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        ConversionCase{"MixedWidths", u"\u00E9\u4E2D\U0001F600",
                       "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        ConversionCase{"StopsAtFirstZero", std::u16string(u"ab\0cd", 5), "ab"},
        ConversionCase{"HighSurrogateAtEnd", u"a\xD800", ""},
        ConversionCase{"HighSurrogateBeforeOther", u"\xD800x", ""},
        ConversionCase{"TwoHighSurrogates", u"\xD83D\xD83D", ""},
        ConversionCase{"LoneLowSurrogate", u"x\xDC00", ""},
        ConversionCase{"PairInWrongOrder", u"\xDE00\xD83D", ""}};
    for (const ConversionCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Only a pointer is passed, so the function has to find the end of the text by its
        // terminating zero.
        EXPECT_EQ(utf8FromWide(testCase.text.c_str()), testCase.expected);
    }
}

TEST(Utf8FromWideNull, GivesEmptyText) {
    // A null pointer counts as empty text and must not be read.
    EXPECT_EQ(utf8FromWide(static_cast<const char16_t*>(nullptr)), "");
}

TEST(Utf8FromWideCap, KeepsAtMostTheCapAndDropsTheRest) {
    // The cap counts UTF-16 units. Each "a" is one unit and one byte, so the result is as long as
    // the cap and the ten extra letters are gone.
    const std::u16string longer(kMaxWideTextLength + 10, u'a');
    EXPECT_EQ(utf8FromWide(longer.c_str()), std::string(kMaxWideTextLength, 'a'));
}

TEST(Utf8FromWideCap, NeverReadsPastTheCap) {
    // No terminating zero: only the cap ends the text (a sanitizer build sees any over-read).
    const std::vector<char16_t> unterminated(kMaxWideTextLength, u'b');
    EXPECT_EQ(utf8FromWide(unterminated.data()).size(), kMaxWideTextLength);
}

TEST(Utf8FromWideCap, PairEndingAtTheCapIsKept) {
    // The pair takes the last two units the cap allows. Its four UTF-8 bytes make the result two
    // bytes longer than the cap, which therefore must not be applied to the output.
    std::u16string text(kMaxWideTextLength - 2, u'a');
    text += u"\U0001F600";
    EXPECT_EQ(utf8FromWide(text.c_str()),
              std::string(kMaxWideTextLength - 2, 'a') + "\xF0\x9F\x98\x80");
}

TEST(Utf8FromWideCap, PairCutByTheCapMakesTheTextEmpty) {
    // The text is one unit over the cap, so the low surrogate falls away and the high one is left
    // alone at the end, which empties the text as any lone surrogate does.
    std::u16string text(kMaxWideTextLength - 1, u'a');
    text += u"\U0001F600";  // the high surrogate is the last unit kept
    EXPECT_EQ(utf8FromWide(text.c_str()), "");
}

struct ArgumentsCase {
    const char* name;
    std::vector<const char16_t*> entries;
    std::vector<std::string> expected;
};

TEST(ArgumentsAfterProgramName, SkipsTheFirstEntryAndConvertsTheOthersInOrder) {
    // The first entry is dropped whatever it holds, and a list without entries is allowed. An
    // empty or unconvertible argument keeps its place as an empty text, so the arguments after it
    // do not move up.
    const ArgumentsCase cases[] = {
        ArgumentsCase{"NoEntries", {}, {}},
        ArgumentsCase{"OnlyTheProgram", {u"C:\\app\\tessaline_app.exe"}, {}},
        ArgumentsCase{"KeepsOrderAndEmptyArguments",
                      {u"tessaline_app.exe", u"b", u"", u"a b", u"\u00E9"},
                      {"b", "", "a b", "\xC3\xA9"}},
        ArgumentsCase{"UnconvertibleArgumentIsEmpty",
                      {u"tessaline_app.exe", u"ok", u"\xD800", u"next"},
                      {"ok", "", "next"}}};
    for (const ArgumentsCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(argumentsAfterProgramName(testCase.entries), testCase.expected);
    }
}

}  // namespace
}  // namespace tessaline
