// The languages the interface can be shown in, in menu order. Qt-free.
#pragma once

#include <span>
#include <string_view>

namespace tessaline {

// How the language writes a number in the interface (UTF-8 separators). Digits stay Latin in
// every language: the file, the exports and the report show them so, and a figure on screen
// must read as the same figure there.
struct NumberStyle {
    std::string_view decimal = ".";
    std::string_view group = ",";
    // Groups of two above the first three digits (12,34,567), as in Hindi and Bengali.
    bool indianGrouping = false;
};

struct Language {
    std::string_view code;        // ISO 639-1
    std::string_view nativeName;  // shown in the language menu, untranslated (UTF-8)
    bool rightToLeft;
    NumberStyle numbers{};
};

// The 17 supported languages; English first.
std::span<const Language> supportedLanguages();

// The language with this code, or English: English is the fallback wherever a code is unknown.
const Language& findLanguage(std::string_view code);

bool isSupportedLanguage(std::string_view code);

// The supported language of the first locale in the list (such as "fr-CA" or "zh_Hant_TW")
// whose language part, with deprecated codes replaced by their current ones ("in" is "id"),
// is supported; "en" when none is.
std::string_view chooseSystemLanguage(std::span<const std::string_view> preferredLocales);

}  // namespace tessaline
