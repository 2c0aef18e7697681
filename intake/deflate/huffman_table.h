// Canonical Huffman codes (RFC 1951 section 3.2.2): checking a set of code lengths and the lookup
// tables built from it. Internal to the DEFLATE decoder.
//
// Codes are read from the stream first bit first, and the bit buffer holds the first bit lowest,
// so every table is indexed by the code's bits reversed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessaline::deflate {

// The longest length of a code set, after checking it. Throws DeflateFormatError with
// "Invalid Huffman code length" for a length above 15, "Oversubscribed Huffman table" when the
// lengths claim more codes than exist, and "Incomplete Huffman table" when codes are left over.
// RFC 1951 is silent on incomplete sets; two pass: a set without codes, and, unless
// completeRequired, a single code of length 1 (section 3.2.7 allows one distance code of one bit).
unsigned checkCodeLengths(std::span<const std::uint8_t> lengths, bool completeRequired);

// One lookup per symbol over the next maxLength bits; bits the input lacks count as zeros.
// Used for the code length code, whose codes are at most 7 bits long.
struct HuffmanTable {
    // Throws as checkCodeLengths does.
    HuffmanTable(std::span<const std::uint8_t> lengths, bool completeRequired);

    // 2^maxLength entries, each (code length << 16) | symbol; 0 where no code ends.
    std::vector<std::uint32_t> table;
    unsigned maxLength = 0;
};

// Decode-table entry (32 bits), for the literal/length and distance alphabets:
//   bits 0-5    bits the symbol takes: its code and the extra bits after it, so that one shift
//               consumes both; in a subtable link, the primary index width
//   bits 6-7    kLiteral, kEndOfBlock
//   bits 8-11   code length; in a subtable link, the subtable index width
//   bits 12-13  kStop, kSubtableLink
//   bits 16-31  literal byte, base length, base distance, or the subtable's first index
// A length or distance symbol has no flag.
inline constexpr std::uint32_t kEntryBitCountMask = 0x3F;
inline constexpr std::uint32_t kEntryLiteral = 1u << 6;
inline constexpr std::uint32_t kEntryEndOfBlock = 1u << 7;
inline constexpr unsigned kEntryCodeLengthShift = 8;
// No usable code: none ends here, or its symbol never occurs in data (286, 287, 30, 31).
inline constexpr std::uint32_t kEntryStop = 1u << 12;
inline constexpr std::uint32_t kEntrySubtableLink = 1u << 13;
inline constexpr unsigned kEntryValueShift = 16;

constexpr unsigned entryCodeLength(std::uint32_t entry) {
    return (entry >> kEntryCodeLengthShift) & 0xF;
}
constexpr unsigned entryBitCount(std::uint32_t entry) { return entry & kEntryBitCountMask; }

// Primary index widths; longer codes go through a subtable. On the sheet and shared strings of a
// large workbook fewer than 0.6% of lookups need one, and 9, 10 or 11 literal/length bits decode
// equally fast: 10 keeps the table at 4 KiB, in the L1 cache, and 1024 stores to fill per
// dynamic block. Distance: 8 bits, likewise.
inline constexpr unsigned kLitlenPrimaryBits = 10;
inline constexpr unsigned kDistancePrimaryBits = 8;

// A primary table indexed by the next primaryBits input bits, with subtables for longer codes.
// Equivalent to a HuffmanTable of the same lengths: the same bits decode to the same symbol.
class DecodeTable {
  public:
    // symbolEntries gives each symbol's entry before its code length is added: its extra bit
    // count in bits 0-5. Throws as checkCodeLengths does.
    void build(std::span<const std::uint8_t> lengths, bool completeRequired,
               std::span<const std::uint32_t> symbolEntries, unsigned primaryBits);

    const std::uint32_t* entries() const { return entries_.data(); }
    unsigned maxLength() const { return maxLength_; }
    unsigned primaryBits() const { return primaryBits_; }

  private:
    void fillPrimary(std::uint32_t entry, std::uint32_t reversedCode, unsigned length);
    std::size_t addSubtable(std::uint32_t reversedPrefix, unsigned indexBits);

    std::vector<std::uint32_t> entries_;
    unsigned maxLength_ = 0;
    unsigned primaryBits_ = 0;
};

// The entry for the next bits of the stream (first bit lowest). Bits beyond the code are ignored.
inline std::uint32_t lookupEntry(const std::uint32_t* entries, std::uint64_t bits,
                                 unsigned primaryBits) {
    std::uint32_t entry = entries[bits & ((std::uint64_t{1} << primaryBits) - 1)];
    if (entry & kEntrySubtableLink) {
        const std::uint64_t indexMask = (std::uint64_t{1} << entryCodeLength(entry)) - 1;
        entry = entries[(entry >> kEntryValueShift) + ((bits >> entryBitCount(entry)) & indexMask)];
    }
    return entry;
}

}  // namespace tessaline::deflate
