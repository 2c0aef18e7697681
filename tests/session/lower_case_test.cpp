/*
 * Feeds lowerCaseForSearch UTF-8 text from several scripts and compares the whole returned string,
 * so a wrong mapping, a dropped byte or a changed neighbour all fail.
 */
#include "session/lower_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

TEST(LowerCaseForSearch, FollowsUnicodeLowerCase) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The length in bytes may change: the Kelvin sign takes three bytes in UTF-8 and its k one,
    // while the lone FF byte grows into the three of U+FFFD.
    const Case cases[] = {
        {"ASCII", "Northwind TRADERS 42", "northwind traders 42"},
        {"Latin-1 letters", "ÀÉÎÕÜ Ç", "àéîõü ç"},
        {"upper and lower alternate in Latin Extended-A", "ĀāĂ", "āāă"},
        {"a lone mapping between runs", "Ÿ", "ÿ"},
        {"Cyrillic", "ПРИВЕТ", "привет"},
        {"Greek, final sigma folded to sigma", "ΟΔΟΣ οδος", "οδοσ οδοσ"},
        {"capital I with dot keeps its dot", "İ", "i\u0307"},
        {"Kelvin sign", "\u212A", "k"},
        {"four-byte letters (Deseret)", "\U00010400", "\U00010428"},
        {"scripts without case stay", "日本語 العربية", "日本語 العربية"},
        {"ill-formed bytes become U+FFFD", "A\xFF", "a\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lowerCaseForSearch(c.text), c.expected);
    }
}

}  // namespace
}  // namespace tessaline
