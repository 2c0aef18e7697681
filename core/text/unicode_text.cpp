#include "core/text/unicode_text.h"

#include "core/text/utf8.h"

namespace tessaline {

bool isPatternSpace(char32_t cp) {
    if (cp < 0x80) return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20;
    switch (cp) {
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

bool isTrimSpace(char32_t cp) { return cp == 0x0085 || isPatternSpace(cp); }

bool isLineTerminator(char32_t cp) {
    return cp == 0x0A || cp == 0x0D || cp == 0x2028 || cp == 0x2029;
}

namespace {

// Every character of the trimming set outside ASCII starts with one of these UTF-8 bytes.
bool mayStartWideSpace(unsigned char byte) {
    return byte == 0xC2 || byte == 0xE1 || byte == 0xE2 || byte == 0xE3 || byte == 0xEF;
}

bool isAsciiTrimSpace(unsigned char byte) { return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20; }

}  // namespace

std::string_view trimText(std::string_view text) {
    // Fast path: most cells start and end with a visible ASCII character.
    if (!text.empty()) {
        const auto first = static_cast<unsigned char>(text.front());
        const auto last = static_cast<unsigned char>(text.back());
        if (first < 0x80 && last < 0x80 && !isAsciiTrimSpace(first) && !isAsciiTrimSpace(last))
            return text;
    }
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto byte = static_cast<unsigned char>(text[begin]);
        if (isAsciiTrimSpace(byte)) {
            ++begin;
            continue;
        }
        if (!mayStartWideSpace(byte)) break;
        std::size_t next = begin;
        if (!isTrimSpace(utf8::decodeForward(text, next))) break;
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const auto byte = static_cast<unsigned char>(text[end - 1]);
        if (isAsciiTrimSpace(byte)) {
            --end;
            continue;
        }
        if (byte < 0x80) break;
        std::size_t previous = end;
        if (!isTrimSpace(utf8::decodeBackward(text, previous)) || previous < begin) break;
        end = previous;
    }
    return text.substr(begin, end - begin);
}

bool isBlankText(std::string_view text) {
    // Fast path: most cells start with a visible ASCII character.
    if (!text.empty()) {
        const auto first = static_cast<unsigned char>(text.front());
        if (first < 0x80 && !isAsciiTrimSpace(first)) return false;
    }
    return trimText(text).empty();
}

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

namespace {

template <typename Emit>
void foldCodePoints(std::string_view text, Emit emit) {
    constexpr char32_t kCapitalIWithDotAbove = 0x0130;
    constexpr char32_t kKelvinSign = 0x212A;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            if (byte >= 'A' && byte <= 'Z') {
                emit(static_cast<char>(byte - 'A' + 'a'));
            } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
                emit(static_cast<char>(byte));
            } else {
                emit(' ');
            }
            continue;
        }
        const char32_t cp = utf8::decodeForward(text, pos);
        if (cp == kCapitalIWithDotAbove) {
            emit('i');
            emit(' ');  // U+0307 COMBINING DOT ABOVE, which is not kept
        } else if (cp == kKelvinSign) {
            emit('k');
        } else {
            emit(' ');
        }
    }
}

}  // namespace

std::string foldToAsciiWords(std::string_view text) {
    std::string out;
    appendFoldedWords(text, out);
    return out;
}

void appendFoldedWords(std::string_view text, std::string& out) {
    // A code point gives at most as many characters as it has bytes: one for ASCII, at most
    // two for the others.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* put = out.data() + start;
    foldCodePoints(text, [&](char c) { *put++ = c; });
    out.resize(static_cast<std::size_t>(put - out.data()));
}

std::string foldToAsciiKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendFoldedKey(text, out);
    return out;
}

void appendFoldedKey(std::string_view text, std::string& out) {
    // Most keys are ASCII: their letters and digits are written in place, a byte each, rather
    // than appended one by one; from the first other byte on (which starts a code point), the
    // rest goes code point by code point.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* put = out.data() + start;
    std::size_t pos = 0;
    for (; pos < text.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte >= 0x80) break;
        if (byte >= 'A' && byte <= 'Z') {
            *put++ = static_cast<char>(byte - 'A' + 'a');
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            *put++ = static_cast<char>(byte);
        }
    }
    out.resize(static_cast<std::size_t>(put - out.data()));
    foldCodePoints(text.substr(pos), [&](char c) {
        if (c != ' ') out.push_back(c);
    });
}

}  // namespace tessaline
