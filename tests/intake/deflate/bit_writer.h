// Builds DEFLATE streams bit by bit for hand-made fixtures (RFC 1951 section 3.1.1 bit order).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::deflate::testing {

class BitWriter {
  public:
    // The low count bits of value, lowest first: header fields and extra bits.
    BitWriter& bits(std::uint32_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) putBit((value >> i) & 1);
        return *this;
    }

    // A Huffman code, its most significant bit first.
    BitWriter& code(std::uint32_t value, unsigned length) {
        for (unsigned i = length; i-- > 0;) putBit((value >> i) & 1);
        return *this;
    }

    // Zero bits up to the next byte boundary, as before the LEN field of a stored block.
    BitWriter& align() {
        while (bitCount_ % 8 != 0) putBit(0);
        return *this;
    }

    BitWriter& bytes(std::string_view text) {
        for (const char c : text) bits(static_cast<std::uint8_t>(c), 8);
        return *this;
    }

    // The stream, its last byte padded with zeros.
    std::string finish() const { return bytes_; }

  private:
    void putBit(unsigned bit) {
        if (bitCount_ % 8 == 0) bytes_.push_back('\0');
        bytes_.back() = static_cast<char>(bytes_.back() | (bit << (bitCount_ % 8)));
        ++bitCount_;
    }

    std::string bytes_;
    std::size_t bitCount_ = 0;
};

struct HuffmanCode {
    std::uint32_t value = 0;
    unsigned length = 0;
};

// The canonical code of each symbol (section 3.2.2); length 0 where a symbol has none.
inline std::vector<HuffmanCode> canonicalCodes(std::span<const std::uint8_t> lengths) {
    std::vector<unsigned> counts(16, 0);
    for (const std::uint8_t length : lengths) ++counts[length];
    counts[0] = 0;
    std::vector<std::uint32_t> next(16, 0);
    for (unsigned length = 1; length < 16; ++length)
        next[length] = (next[length - 1] + counts[length - 1]) << 1;
    std::vector<HuffmanCode> codes(lengths.size());
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) codes[symbol] = {next[lengths[symbol]]++, lengths[symbol]};
    }
    return codes;
}

// The fixed literal/length code of a symbol (section 3.2.6).
inline HuffmanCode fixedLitlenCode(unsigned symbol) {
    if (symbol < 144) return {0x30 + symbol, 8};
    if (symbol < 256) return {0x190 + symbol - 144, 9};
    if (symbol < 280) return {symbol - 256, 7};
    return {0xC0 + symbol - 280, 8};
}

// A code length symbol of a dynamic block header with the value of its extra bits.
struct CodeLengthSymbol {
    unsigned symbol = 0;
    unsigned extra = 0;
};

// Code length code lengths (in symbol order) giving every one of the 19 symbols a code:
// 13 codes of 4 bits and 6 of 5 bits fill the code space exactly.
inline constexpr std::array<std::uint8_t, 19> kEveryCodeLengthSymbol = {
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5};

// Each length written as itself, without repeats.
inline std::vector<CodeLengthSymbol> plainLengths(std::span<const std::uint8_t> lengths) {
    std::vector<CodeLengthSymbol> symbols;
    for (const std::uint8_t length : lengths) symbols.push_back({length, 0});
    return symbols;
}

// A dynamic block header (section 3.2.7) with all 19 code length code lengths stored.
inline void writeDynamicHeader(BitWriter& out, bool finalBlock, std::size_t litlenCount,
                               std::size_t distanceCount,
                               const std::array<std::uint8_t, 19>& codeLengthLengths,
                               std::span<const CodeLengthSymbol> symbols) {
    static constexpr unsigned kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
    static constexpr unsigned kExtraBits[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 2, 3, 7};
    out.bits(finalBlock, 1).bits(2, 2);                          // BFINAL, BTYPE = dynamic
    out.bits(static_cast<std::uint32_t>(litlenCount - 257), 5);  // HLIT
    out.bits(static_cast<std::uint32_t>(distanceCount - 1), 5);  // HDIST
    out.bits(19 - 4, 4);                                         // HCLEN: all 19 follow
    for (const unsigned symbol : kOrder) out.bits(codeLengthLengths[symbol], 3);
    const std::vector<HuffmanCode> codes = canonicalCodes(codeLengthLengths);
    for (const CodeLengthSymbol& symbol : symbols) {
        out.code(codes[symbol.symbol].value, codes[symbol.symbol].length);
        out.bits(symbol.extra, kExtraBits[symbol.symbol]);
    }
}

// The symbols of one Huffman block, written with the block's codes.
class BlockWriter {
  public:
    // A fixed block; writes its header.
    static BlockWriter fixed(BitWriter& out, bool finalBlock) {
        out.bits(finalBlock, 1).bits(1, 2);  // BFINAL, BTYPE = fixed
        std::vector<HuffmanCode> litlen(288), distance(32);
        for (unsigned symbol = 0; symbol < 288; ++symbol) litlen[symbol] = fixedLitlenCode(symbol);
        for (unsigned symbol = 0; symbol < 32; ++symbol) distance[symbol] = {symbol, 5};
        return BlockWriter(out, litlen, distance);
    }

    // A dynamic block with these code lengths, each stored as itself; writes its header.
    static BlockWriter dynamic(BitWriter& out, bool finalBlock,
                               std::span<const std::uint8_t> litlenLengths,
                               std::span<const std::uint8_t> distanceLengths) {
        std::vector<std::uint8_t> all(litlenLengths.begin(), litlenLengths.end());
        all.insert(all.end(), distanceLengths.begin(), distanceLengths.end());
        writeDynamicHeader(out, finalBlock, litlenLengths.size(), distanceLengths.size(),
                           kEveryCodeLengthSymbol, plainLengths(all));
        return afterHeader(out, litlenLengths, distanceLengths);
    }

    // The symbols of a block whose header the caller wrote.
    static BlockWriter afterHeader(BitWriter& out, std::span<const std::uint8_t> litlenLengths,
                                   std::span<const std::uint8_t> distanceLengths) {
        return BlockWriter(out, canonicalCodes(litlenLengths), canonicalCodes(distanceLengths));
    }

    BlockWriter& literals(std::string_view text) {
        for (const char c : text) symbol(static_cast<std::uint8_t>(c));
        return *this;
    }

    // Any literal/length symbol, including those no data may hold (286, 287).
    BlockWriter& symbol(unsigned symbol) {
        out_.code(litlen_.at(symbol).value, litlen_.at(symbol).length);
        return *this;
    }

    // A match with 3 <= length <= 258 and 1 <= distance <= 32768.
    BlockWriter& match(unsigned length, unsigned distance) {
        unsigned index = 28;
        while (kLengthBase[index] > length) --index;
        symbol(257 + index);
        out_.bits(length - kLengthBase[index], kLengthExtra[index]);
        unsigned code = 29;
        while (distanceBase(code) > distance) --code;
        distanceCode(code);
        out_.bits(distance - distanceBase(code), distanceExtra(code));
        return *this;
    }

    // Any distance code, including those no data may hold (30, 31).
    BlockWriter& distanceCode(unsigned code) {
        out_.code(distance_.at(code).value, distance_.at(code).length);
        return *this;
    }

    BlockWriter& endBlock() { return symbol(256); }

  private:
    BlockWriter(BitWriter& out, std::vector<HuffmanCode> litlen, std::vector<HuffmanCode> distance)
        : out_(out), litlen_(std::move(litlen)), distance_(std::move(distance)) {}

    static constexpr unsigned kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr unsigned kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

    static unsigned distanceExtra(unsigned code) { return code < 4 ? 0 : code / 2 - 1; }
    static unsigned distanceBase(unsigned code) {
        if (code < 4) return code + 1;
        const unsigned extra = distanceExtra(code);
        return (1u << (extra + 1)) + 1 + (code % 2) * (1u << extra);
    }

    BitWriter& out_;
    std::vector<HuffmanCode> litlen_;
    std::vector<HuffmanCode> distance_;
};

}  // namespace tessaline::deflate::testing
