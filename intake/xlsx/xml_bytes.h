// Byte classes of the plain XML subset, and the search that finds where a run of text or an
// attribute value ends while noting what it holds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaline::plain_xml {

// What a run of text or an attribute value holds besides plain characters.
enum TextFlags : std::uint8_t {
    kReference = 1,  // &
    kReturn = 2,     // \r
    kNul = 4,        // a NUL byte
    kNonAscii = 8,   // a byte of a multi-byte sequence
    kLessThan = 16,  // <
    kTabOrNewline = 32,
};

enum CharClass : std::uint8_t { kNameStart = 1, kNameChar = 2, kSpace = 4 };

constexpr std::array<std::uint8_t, 256> makeCharClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        classes[c] = static_cast<std::uint8_t>((letter ? kNameStart | kNameChar : 0) |
                                               (other ? kNameChar : 0) | (space ? kSpace : 0));
    }
    return classes;
}
inline constexpr std::array<std::uint8_t, 256> kCharClasses = makeCharClasses();

inline bool isNameStart(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kNameStart; }
inline bool isNameChar(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kNameChar; }
inline bool isXmlSpace(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kSpace; }

// Past the name characters that start [p, end).
inline const char* nameEnd(const char* p, const char* end) {
    while (p < end && isNameChar(*p)) ++p;
    return p;
}

constexpr std::array<std::uint8_t, 256> makeFlagTable() {
    std::array<std::uint8_t, 256> table{};
    table['&'] = kReference;
    table['\r'] = kReturn;
    table['\0'] = kNul;
    table['<'] = kLessThan;
    table['\t'] = kTabOrNewline;
    table['\n'] = kTabOrNewline;
    for (int byte = 0x80; byte < 0x100; ++byte) table[byte] = kNonAscii;
    return table;
}
inline constexpr std::array<std::uint8_t, 256> kFlagTable = makeFlagTable();

inline std::uint8_t flagsOf(char c) { return kFlagTable[static_cast<unsigned char>(c)]; }

inline std::uint8_t textFlags(std::string_view text) {
    std::uint8_t flags = 0;
    for (const char c : text) flags |= flagsOf(c);
    return flags;
}

// Whether [p, end) opens with this literal; its length known when compiling, so the test needs
// no loop and no library call.
template <std::size_t N>
bool opensWith(const char* p, const char* end, const char (&literal)[N]) {
    constexpr std::size_t kSize = N - 1;  // without the terminating NUL
    if (static_cast<std::size_t>(end - p) < kSize) return false;
    for (std::size_t i = 0; i < kSize; ++i)
        if (p[i] != literal[i]) return false;
    return true;
}

// The first stop byte in [p, end), or end; adds the flags of the bytes before it to flags.
// Most runs are plain, so whole blocks are tested at once for any byte with a flag, and only a
// block that has one is looked at byte by byte.
inline const char* findRunEnd(const char* p, const char* const end, char stop,
                              std::uint8_t& flags) {
#if defined(__SSE2__)
    constexpr long kBlock = 16;
    const __m128i stops = _mm_set1_epi8(stop);
    for (; end - p >= kBlock; p += kBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i flagged =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                      _mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
        // movemask takes each byte's top bit, which is also what marks a non-ASCII byte.
        const unsigned flaggedBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(flagged, bytes)));
        const unsigned stopBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, stops)));
        if (stopBits != 0) {
            const int at = __builtin_ctz(stopBits);
            if (flaggedBits & ((1u << at) - 1)) flags |= textFlags(std::string_view(p, at));
            return p + at;
        }
        if (flaggedBits != 0) flags |= textFlags(std::string_view(p, kBlock));
    }
#endif
    for (; p < end && *p != stop; ++p) flags |= flagsOf(*p);
    return p;
}

}  // namespace tessaline::plain_xml
