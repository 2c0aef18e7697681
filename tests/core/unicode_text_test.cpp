/*
 * Checks the text helpers: trimming Unicode white space, folding text to lower-case ASCII keys and
 * words, and telling well-formed UTF-8 from malformed bytes. Inputs are UTF-8 bytes, written as
 * escapes or made from a code point by encode.
 */
#include "core/text/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/utf8.h"

namespace tessaline {
namespace {

std::string encode(char32_t codePoint) {
    std::string text;
    utf8::append(text, codePoint);
    return text;
}

TEST(TrimText, RemovesEveryCharacterOfTheTrimmingSet) {
    const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,
                               0x85,   0xA0,   0x1680, 0x2000, 0x2005, 0x200A,
                               0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};
    for (const char32_t space : spaces) {
        SCOPED_TRACE(static_cast<unsigned>(space));
        // One space in front and two behind show that trimming repeats, while the blank inside the
        // text stays.
        EXPECT_EQ(trimText(encode(space) + "a b" + encode(space) + encode(space)), "a b");
        EXPECT_TRUE(isBlankText(encode(space)));
    }
}

TEST(TrimText, KeepsCharactersOutsideTheSet) {
    // U+200B ZERO WIDTH SPACE and U+180E MONGOLIAN VOWEL SEPARATOR are not white space here;
    // U+00A9 shares its first UTF-8 byte with U+00A0.
    for (const char32_t kept : {char32_t{0x200B}, char32_t{0x180E}, char32_t{0xA9}}) {
        SCOPED_TRACE(static_cast<unsigned>(kept));
        EXPECT_EQ(trimText(" " + encode(kept) + " "), encode(kept));
        EXPECT_FALSE(isBlankText(encode(kept)));
    }
    EXPECT_EQ(trimText(""), "");
    // A no-break space after an e acute: only the whole two-byte character goes, and the letter
    // keeps both its bytes.
    EXPECT_EQ(trimText("\xC3\xA9\xC2\xA0"), "\xC3\xA9");
}

TEST(PatternSpace, IsTheTrimmingSetWithoutNextLine) {
    EXPECT_TRUE(isTrimSpace(0x85));
    EXPECT_FALSE(isPatternSpace(0x85));
    EXPECT_TRUE(isPatternSpace(0xFEFF));
}

TEST(FoldToAscii, LowerCasesFullyBeforeKeepingAsciiLettersAndDigits) {
    EXPECT_EQ(foldToAsciiKey("Invoice No."), "invoiceno");
    EXPECT_EQ(foldToAsciiKey("\xE2\x84\xAA"), "k");  // KELVIN SIGN
    // Lower-casing gives i and a combining dot, and the dot is dropped. The literal is split
    // because D is a hexadecimal digit and would join the escape before it.
    EXPECT_EQ(foldToAsciiKey("\xC4\xB0"
                             "D"),
              "id");  // I WITH DOT ABOVE
    EXPECT_EQ(foldToAsciiKey("\xEF\xBC\xA1"
                             "1"),
              "1");  // FULLWIDTH A stays non-ASCII
    EXPECT_EQ(foldToAsciiKey("Inv-7 \xE2\x84\xAA"
                             "B/2"),
              "inv7kb2");  // ASCII on both sides of the rest
    // Here dropped characters part words instead of vanishing: the hyphen gives the first space,
    // the combining dot the second.
    EXPECT_EQ(foldToAsciiWords("A-\xC4\xB0x"), "a i x");
}

struct WellFormedCase {
    const char* name;
    // A std::string rather than a pointer, so that the last case can hold a NUL between two
    // letters.
    std::string bytes;
    bool expected;
};

TEST(Utf8, AcceptsOnlyWellFormedSequences) {
    // The refused cases cover characters spelt with too many bytes, surrogates, values past the
    // Unicode range, and sequences with a lead or continuation byte missing.
    const WellFormedCase cases[] = {
        {"ascii", "plain text, long enough for the word path", true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lone continuation", "abc\x80", false},
        {"truncated at the end", "abcdefgh\xE2\x82", false},
        {"latin-1 e acute", "Caf\xE9", false},
        {"NUL is fine", std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::isWellFormed(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace tessaline
