#include "hosts/windows/wide_text.h"

#include <cstdint>
#include <optional>

namespace tessaline {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastLowSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;  // the first code point that needs a pair

bool isHighSurrogate(char32_t unit) {
    return unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < kFirstSupplementary) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Units are read as unsigned 16-bit values whatever the signedness of the unit type.
template <typename Unit>
char32_t unitAt(const Unit* text, std::size_t index) {
    return static_cast<std::uint16_t>(text[index]);
}

// None when the first `length` units hold an unpaired surrogate.
template <typename Unit>
std::optional<std::string> convert(const Unit* text, std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t index = 0; index < length; ++index) {
        const char32_t unit = unitAt(text, index);
        if (isLowSurrogate(unit)) return std::nullopt;
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        if (index + 1 == length || !isLowSurrogate(unitAt(text, index + 1))) return std::nullopt;
        const char32_t low = unitAt(text, ++index);
        appendUtf8(out, kFirstSupplementary + ((unit - kFirstHighSurrogate) << 10) +
                            (low - kFirstLowSurrogate));
    }
    return out;
}

template <typename Unit>
std::string utf8FromUnits(const Unit* text) {
    if (text == nullptr) return {};
    std::size_t length = 0;
    while (length < kMaxWideTextLength && text[length] != 0) ++length;
    return convert(text, length).value_or(std::string{});
}

template <typename Unit>
std::vector<std::string> argumentsAfterFirst(std::span<const Unit* const> entries) {
    std::vector<std::string> arguments;
    for (std::size_t index = 1; index < entries.size(); ++index) {
        arguments.push_back(utf8FromUnits(entries[index]));
    }
    return arguments;
}

}  // namespace

std::string utf8FromWide(const char16_t* text) { return utf8FromUnits(text); }

std::vector<std::string> argumentsAfterProgramName(std::span<const char16_t* const> entries) {
    return argumentsAfterFirst(entries);
}

#ifdef _WIN32
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide texts are UTF-16");

std::string utf8FromWide(const wchar_t* text) { return utf8FromUnits(text); }

std::vector<std::string> argumentsAfterProgramName(std::span<const wchar_t* const> entries) {
    return argumentsAfterFirst(entries);
}
#endif

}  // namespace tessaline
