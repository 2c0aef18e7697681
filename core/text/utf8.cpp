/*
 * Decodes, encodes, checks and repairs UTF-8. decodeForward, decodeBackward and isWellFormed all
 * rest on sequenceLength, so they agree on what is well-formed. toWellFormed copies text that
 * passes isWellFormed and otherwise rebuilds it with leadRule, which states the same ranges in a
 * form that can also measure a sequence broken off midway.
 */
#include "core/text/utf8.h"

#include <cstdint>
#include <cstring>

namespace tessaline::utf8 {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of a well-formed sequence starting at text[pos], or 0 when it is not well-formed.
// Follows the table of well-formed byte sequences in RFC 3629, section 4.
std::size_t sequenceLength(std::string_view text, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    // pos must lie before the end of the text: the lead byte is read without a check, and left
    // would wrap around if pos were past the end.
    const std::size_t left = text.size() - pos;
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;  // continuation byte or overlong two-byte form
    if (lead < 0xE0) return left >= 2 && isContinuation(at(1)) ? 2 : 0;
    if (lead < 0xF0) {
        if (left < 3 || !isContinuation(at(1)) || !isContinuation(at(2))) return 0;
        if (lead == 0xE0 && at(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && at(1) >= 0xA0) return 0;  // UTF-16 surrogate
        return 3;
    }
    if (lead < 0xF5) {
        if (left < 4 || !isContinuation(at(1)) || !isContinuation(at(2)) || !isContinuation(at(3)))
            return 0;
        if (lead == 0xF0 && at(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && at(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

// Trusts length to be what sequenceLength gave, and not 0, which would fall into the four-byte
// case. The masks strip the marker bits: E2 82 AC gives 0x2000 | 0x80 | 0x2C, which is U+20AC.
char32_t decodeSequence(std::string_view text, std::size_t pos, std::size_t length) {
    const auto at = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i]));
    };
    switch (length) {
        case 1:
            return at(0);
        case 2:
            return ((at(0) & 0x1F) << 6) | (at(1) & 0x3F);
        case 3:
            return ((at(0) & 0x0F) << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F);
        default:
            return ((at(0) & 0x07) << 18) | ((at(1) & 0x3F) << 12) | ((at(2) & 0x3F) << 6) |
                   (at(3) & 0x3F);
    }
}

}  // namespace

char32_t decodeForward(std::string_view text, std::size_t& pos) {
    const std::size_t length = sequenceLength(text, pos);
    if (length == 0) {
        // One byte is passed over even when more of them belong to the broken sequence, so a
        // caller's loop moves on and the next byte gets its own chance to be a lead.
        ++pos;
        return kReplacementCharacter;
    }
    const char32_t codePoint = decodeSequence(text, pos, length);
    pos += length;
    return codePoint;
}

char32_t decodeBackward(std::string_view text, std::size_t& end) {
    // end must be above 0. For 61 E2 82 AC with end 4, start walks back from AC over 82 to E2, the
    // length 3 matches, and end becomes 1.
    std::size_t start = end - 1;
    // A sequence has at most three continuation bytes after its lead.
    while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start])))
        --start;
    const std::size_t length = sequenceLength(text, start);
    // The sequence found must reach exactly to end. In 61 82 the walk stops at 61, whose length is
    // 1 and not 2, so only the stray 82 is given up and 61 is left for the next call.
    if (length != end - start) {
        --end;
        return kReplacementCharacter;
    }
    end = start;
    return decodeSequence(text, start, length);
}

void append(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them first keeps what is
    // appended well-formed.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isWellFormed(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Payment exports are mostly ASCII: skip eight ASCII bytes at a time.
        if (bytes.size() - pos >= 8) {
            std::uint64_t word;
            // memcpy because the position need not be aligned for a 64-bit read. Byte order does
            // not matter, as the mask tests the same bit in all eight bytes.
            std::memcpy(&word, bytes.data() + pos, 8);
            if ((word & kHighBits) == 0) {
                pos += 8;
                continue;
            }
        }
        // pos is at the start of a character here, since both ways forward pass over whole ones. A
        // word with any other byte in it is taken one character at a time until eight ASCII bytes
        // follow again.
        const std::size_t length = sequenceLength(bytes, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

namespace {

// The bytes a lead byte announces (0 for a byte that cannot lead), and the range its first
// continuation byte must lie in (RFC 3629, section 4).
struct LeadRule {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// The narrower second-byte ranges after E0, ED, F0 and F4 shut out overlong forms, surrogates and
// values past U+10FFFF; later bytes need only be continuations.
LeadRule leadRule(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string toWellFormed(std::string_view bytes) {
    if (isWellFormed(bytes)) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + 16);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++pos;
            continue;
        }
        const LeadRule rule = leadRule(lead);
        // Counts the bytes that still fit the sequence the lead announced, the lead included. At
        // least one is always taken, so the outer loop ends even on bytes that cannot lead.
        std::size_t taken = 1;
        while (rule.length != 0 && taken < rule.length && pos + taken < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[pos + taken]);
            const bool fits = taken == 1 ? next >= rule.secondLow && next <= rule.secondHigh
                                         : isContinuation(next);
            if (!fits) break;
            ++taken;
        }
        if (rule.length != 0 && taken == rule.length) {
            text.append(bytes.substr(pos, taken));
        } else {
            // The whole fitting beginning becomes one replacement: E2 82 41 gives one for E2 82
            // and then "A", where decodeForward would give two. In E0 80 the second byte does not
            // fit, so each byte gets its own.
            append(text, kReplacementCharacter);
        }
        pos += taken;
    }
    return text;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();)
        units += decodeForward(text, pos) > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace tessaline::utf8
