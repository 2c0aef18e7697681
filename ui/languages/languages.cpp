#include "ui/languages/languages.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/text/unicode_text.h"

namespace tessaline {
namespace {

// Separators after the languages' common use in business documents (their CLDR locales);
// Arabic and Bengali, whose locales also change the digits, keep the file's separators with
// its Latin digits.
constexpr NumberStyle kCommaDecimal{",", "."};
constexpr NumberStyle kIndian{".", ",", true};
constexpr std::array<Language, 17> kLanguages{{
    {"en", "English", false},
    {"ar", "العربية", true},
    {"bn", "বাংলা", false, kIndian},
    {"de", "Deutsch", false, kCommaDecimal},
    {"es", "Español", false, kCommaDecimal},
    {"fr", "Français", false, {",", "\u202F"}},  // narrow no-break space
    {"hi", "हिन्दी", false, kIndian},
    {"id", "Bahasa Indonesia", false, kCommaDecimal},
    {"ja", "日本語", false},
    {"ko", "한국어", false},
    {"pt", "Português", false, kCommaDecimal},
    {"ru", "Русский", false, {",", "\u00A0"}},  // no-break space
    {"sw", "Kiswahili", false},
    {"tr", "Türkçe", false, kCommaDecimal},
    {"ur", "اردو", true},
    {"vi", "Tiếng Việt", false, kCommaDecimal},
    {"zh", "中文", false},
}};

struct Replacement {
    std::string_view deprecated;
    std::string_view preferred;
};

// The two-letter language subtags that the IANA language subtag registry marks deprecated,
// with their preferred values. Only "in" leads to a supported language today; the others
// keep the rule whole should Hebrew, Yiddish, Javanese or Romanian be added.
constexpr std::array<Replacement, 5> kDeprecatedLanguageCodes{{
    {"in", "id"},
    {"iw", "he"},
    {"ji", "yi"},
    {"jw", "jv"},
    {"mo", "ro"},
}};

// "pt-BR" and "pt_BR" give "pt"; the canonical form is lower case.
std::string languagePart(std::string_view locale) {
    std::string code = asciiLower(locale.substr(0, locale.find_first_of("-_")));
    for (const Replacement& replacement : kDeprecatedLanguageCodes)
        if (code == replacement.deprecated) return std::string(replacement.preferred);
    return code;
}

}  // namespace

std::span<const Language> supportedLanguages() { return kLanguages; }

const Language& findLanguage(std::string_view code) {
    const auto found =
        std::find_if(kLanguages.begin(), kLanguages.end(),
                     [code](const Language& language) { return language.code == code; });
    return found != kLanguages.end() ? *found : kLanguages.front();
}

bool isSupportedLanguage(std::string_view code) { return findLanguage(code).code == code; }

std::string_view chooseSystemLanguage(std::span<const std::string_view> preferredLocales) {
    for (const std::string_view locale : preferredLocales) {
        const std::string code = languagePart(locale);
        if (isSupportedLanguage(code)) return findLanguage(code).code;
    }
    return kLanguages.front().code;
}

}  // namespace tessaline
