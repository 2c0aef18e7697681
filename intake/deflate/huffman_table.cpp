#include "intake/deflate/huffman_table.h"

#include <algorithm>
#include <array>

#include "intake/deflate/deflate_constants.h"
#include "intake/deflate/inflate.h"

namespace tessaline::deflate {
namespace {

using LengthCounts = std::array<unsigned, kMaxCodeLength + 1>;

LengthCounts countLengths(std::span<const std::uint8_t> lengths) {
    LengthCounts counts{};
    for (const std::uint8_t length : lengths) ++counts[length];
    return counts;
}

std::uint32_t reverseBits(std::uint32_t code, unsigned length) {
    std::uint32_t reversed = 0;
    for (unsigned i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1);
        code >>= 1;
    }
    return reversed;
}

// A code of a canonical set: codes of one length are consecutive numbers in symbol order, and
// each length continues from the codes of the shorter ones (RFC 1951 section 3.2.2).
struct CanonicalCode {
    std::uint16_t symbol;
    std::uint8_t length;
    std::uint32_t code;
};

// The codes of all symbols with a length, shortest first, in symbol order within a length.
std::vector<CanonicalCode> canonicalCodes(std::span<const std::uint8_t> lengths,
                                          unsigned maxLength) {
    const LengthCounts counts = countLengths(lengths);
    std::array<std::uint32_t, kMaxCodeLength + 2> nextCode{};
    std::array<std::size_t, kMaxCodeLength + 2> nextSlot{};
    std::uint32_t code = 0;
    std::size_t slot = 0;
    for (unsigned length = 1; length <= maxLength; ++length) {
        nextCode[length] = code;
        nextSlot[length] = slot;
        code = (code + counts[length]) << 1;
        slot += counts[length];
    }
    std::vector<CanonicalCode> codes(slot);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const std::uint8_t length = lengths[symbol];
        if (length == 0) continue;
        codes[nextSlot[length]++] = {static_cast<std::uint16_t>(symbol), length,
                                     nextCode[length]++};
    }
    return codes;
}

// The code takes its bits before the extra bits the symbol entry counts already.
std::uint32_t withCodeLength(std::uint32_t symbolEntry, unsigned length) {
    return symbolEntry + length + (length << kEntryCodeLengthShift);
}

[[noreturn]] void failCodeSet(const char* message) { throw DeflateFormatError(message); }

}  // namespace

unsigned checkCodeLengths(std::span<const std::uint8_t> lengths, bool completeRequired) {
    const unsigned maxLength =
        lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    if (maxLength > kMaxCodeLength) failCodeSet("Invalid Huffman code length");
    const LengthCounts counts = countLengths(lengths);
    // Codes still free at the current length; one empty code at length 0.
    int left = 1;
    for (unsigned length = 1; length <= maxLength; ++length) {
        left = 2 * left - static_cast<int>(counts[length]);
        if (left < 0) failCodeSet("Oversubscribed Huffman table");
    }
    const unsigned longestIncompleteAllowed = completeRequired ? 0 : 1;
    if (left > 0 && maxLength > longestIncompleteAllowed) failCodeSet("Incomplete Huffman table");
    return maxLength;
}

HuffmanTable::HuffmanTable(std::span<const std::uint8_t> lengths, bool completeRequired)
    : maxLength(checkCodeLengths(lengths, completeRequired)) {
    table.assign(std::size_t{1} << maxLength, 0);
    for (const CanonicalCode& code : canonicalCodes(lengths, maxLength)) {
        const std::uint32_t entry = (std::uint32_t{code.length} << 16) | code.symbol;
        for (std::size_t index = reverseBits(code.code, code.length); index < table.size();
             index += std::size_t{1} << code.length) {
            table[index] = entry;
        }
    }
}

void DecodeTable::build(std::span<const std::uint8_t> lengths, bool completeRequired,
                        std::span<const std::uint32_t> symbolEntries, unsigned primaryBits) {
    maxLength_ = checkCodeLengths(lengths, completeRequired);
    primaryBits_ = primaryBits;
    const std::vector<CanonicalCode> codes = canonicalCodes(lengths, maxLength_);
    // A complete set writes every primary entry. The incomplete ones checkCodeLengths lets
    // through have at most one code.
    entries_.resize(std::size_t{1} << primaryBits);
    if (codes.size() < 2) std::fill(entries_.begin(), entries_.end(), kEntryStop);

    std::size_t next = 0;
    for (; next < codes.size() && codes[next].length <= primaryBits; ++next) {
        const CanonicalCode& code = codes[next];
        fillPrimary(withCodeLength(symbolEntries[code.symbol], code.length),
                    reverseBits(code.code, code.length), code.length);
    }
    // Longer codes sharing their first primaryBits bits share a subtable, wide enough for the
    // longest of them; they are consecutive because canonical codes grow with their length.
    while (next < codes.size()) {
        const auto prefixOf = [primaryBits](const CanonicalCode& code) {
            return code.code >> (code.length - primaryBits);
        };
        const std::uint32_t prefix = prefixOf(codes[next]);
        std::size_t end = next;
        while (end < codes.size() && prefixOf(codes[end]) == prefix) ++end;
        const unsigned indexBits = codes[end - 1].length - primaryBits;
        const std::size_t start = addSubtable(reverseBits(prefix, primaryBits), indexBits);
        for (; next < end; ++next) {
            const CanonicalCode& code = codes[next];
            const std::uint32_t entry = withCodeLength(symbolEntries[code.symbol], code.length);
            const unsigned ownBits = code.length - primaryBits;
            for (std::size_t index = reverseBits(code.code, code.length) >> primaryBits;
                 index < (std::size_t{1} << indexBits); index += std::size_t{1} << ownBits) {
                entries_[start + index] = entry;
            }
        }
    }
}

void DecodeTable::fillPrimary(std::uint32_t entry, std::uint32_t reversedCode, unsigned length) {
    const std::size_t size = std::size_t{1} << primaryBits_;
    for (std::size_t index = reversedCode; index < size; index += std::size_t{1} << length)
        entries_[index] = entry;
}

std::size_t DecodeTable::addSubtable(std::uint32_t reversedPrefix, unsigned indexBits) {
    const std::size_t start = entries_.size();
    entries_.resize(start + (std::size_t{1} << indexBits), kEntryStop);
    entries_[reversedPrefix] = static_cast<std::uint32_t>(start << kEntryValueShift) |
                               (indexBits << kEntryCodeLengthShift) | kEntrySubtableLink |
                               primaryBits_;
    return start;
}

}  // namespace tessaline::deflate
