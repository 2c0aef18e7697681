// The languages the interface can be shown in, in menu order. Qt-free.
#pragma once

#include <span>
#include <string_view>

namespace tessaline {

struct Language {
    std::string_view code;        // ISO 639-1
    std::string_view nativeName;  // shown in the language menu, untranslated (UTF-8)
    bool rightToLeft;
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
