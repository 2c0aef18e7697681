#include "intake/xlsx/plain_xml_scanner.h"

#include <array>

#include "core/text/utf8.h"

namespace tessaline::plain_xml {
namespace {

// The code point of a character reference body ("#65" or "#x41", without '&' and ';'), or 0
// when it is not a plain one.
char32_t characterReference(std::string_view body) {
    constexpr char32_t kLast = 0x10FFFF;
    const bool hex = body.starts_with("#x");
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char32_t value = 0;
    for (const char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hex && (c | ' ') >= 'a' && (c | ' ') <= 'f') {
            digit = static_cast<unsigned>((c | ' ') - 'a' + 10);
        } else {
            return 0;
        }
        value = value * (hex ? 16 : 10) + digit;
        if (value > kLast) return 0;
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return surrogate ? 0 : value;
}

// Decodes the reference at the start of text (which starts with '&') into out; the length of
// the reference, or 0 when it is not a plain one.
std::size_t decodeReference(std::string_view text, std::string& out) {
    // Longer references (only leading zeros make a plain one so long) are left to the tree
    // parser; the bound also keeps a run of '&' from being searched again and again.
    constexpr std::size_t kLongestReference = 16;
    const std::size_t semicolon = text.substr(0, kLongestReference).find(';');
    if (semicolon == std::string_view::npos) return 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{
        {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
    for (const auto& [name, character] : kEntities) {
        if (body == name) {
            out += character;
            return semicolon + 1;
        }
    }
    if (!body.starts_with('#')) return 0;
    const char32_t codePoint = characterReference(body);
    if (codePoint == 0) return 0;
    utf8::append(out, codePoint);
    return semicolon + 1;
}

}  // namespace

bool isAllXmlSpace(std::string_view text) {
    for (const char c : text)
        if (!isXmlSpace(c)) return false;
    return true;
}

bool isWellFormedUtf8(std::string_view text) { return utf8::isWellFormed(text); }

bool decodeText(std::string_view text, bool attributeValue, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '&') {
            const std::size_t length = decodeReference(text.substr(i), out);
            if (length == 0) return false;
            i += length;
        } else if (c == '\r') {
            out += attributeValue ? ' ' : '\n';
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        } else if (c == '\0' || (attributeValue && c == '<')) {
            return false;
        } else {
            out += attributeValue && (c == '\t' || c == '\n') ? ' ' : c;
            ++i;
        }
    }
    return true;
}

}  // namespace tessaline::plain_xml
