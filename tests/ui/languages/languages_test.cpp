/*
 * Checks the list of supported languages and the choice of one from the system's locales; an
 * unknown code or an unusable locale list ends in English, not in an error.
 */
#include "ui/languages/languages.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tessaline {
namespace {

TEST(Languages, SeventeenInMenuOrderWithArabicAndUrduRightToLeft) {
    std::string codes;
    std::vector<std::string_view> rightToLeft;
    for (const Language& language : supportedLanguages()) {
        codes += std::string(language.code) + " ";
        if (language.rightToLeft) rightToLeft.push_back(language.code);
    }
    // One string pins the codes, their number and their order, so a language added or moved must
    // be changed here too.
    EXPECT_EQ(codes, "en ar bn de es fr hi id ja ko pt ru sw tr ur vi zh ");
    EXPECT_EQ(rightToLeft, (std::vector<std::string_view>{"ar", "ur"}));
    EXPECT_EQ(findLanguage("id").nativeName, "Bahasa Indonesia");
    EXPECT_EQ(findLanguage("vi").nativeName, "Tiếng Việt");
    EXPECT_EQ(findLanguage("xx").code, "en");
}

// Locales are tried in turn by their language part: "nl-NL" and "iw-IL" lead to nothing supported,
// so "de-AT" gives "de". A deprecated code is mapped first, which is why "in-ID" wins over "en".
TEST(Languages, SystemChoiceTakesTheFirstSupportedLanguagePart) {
    struct Case {
        const char* name;
        std::vector<std::string_view> locales;
        std::string_view expected;
    };
    const Case cases[] = {
        {"region dropped, first wins", {"fr-CA", "en-US"}, "fr"},
        {"script and region dropped", {"zh-Hant-TW"}, "zh"},
        {"underscore form", {"pt_BR"}, "pt"},
        {"deprecated in is Indonesian", {"in-ID", "en"}, "id"},
        {"deprecated code in any case", {"IN"}, "id"},
        {"unsupported ones are skipped", {"nl-NL", "iw-IL", "de-AT"}, "de"},
        {"none supported", {"nl", "he"}, "en"},
        {"POSIX locale", {"C"}, "en"},
        {"empty list", {}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseSystemLanguage(c.locales), c.expected);
    }
}

}  // namespace
}  // namespace tessaline
