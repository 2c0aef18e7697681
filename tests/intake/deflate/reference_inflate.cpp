/*
 * Decodes a DEFLATE stream one bit at a time and wraps the product's inflate so that both report
 * an InflateOutcome that can be compared directly. referenceInflate drives a Reference, whose run
 * reads block headers and passes each block to stored, fixed or dynamic; the last two build code
 * sets with makeSet and share the symbols loop. The methods move one shared cursor, bitPos_, and
 * write through put, which holds the cap. Stop ends in run and keeps the output so far, while
 * format errors and OverCap travel on to referenceInflate.
 */
#include "tests/intake/deflate/reference_inflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "intake/deflate/inflate.h"

namespace tessaline::deflate::testing {
namespace {

struct Stop {};  // a quiet end: the stream is cut short or malformed

struct OverCap {};

// Symbols ordered by code length, then value, with the count of each length: enough to decode a
// canonical code bit by bit.
struct CanonicalSet {
    std::array<int, 16> counts{};
    std::vector<int> symbols;
};

// Takes one code length per symbol, with 0 for a symbol that has no code. Lengths 1, 2, 2 give
// symbols 0, 1, 2 the codes 0, 10, 11.
CanonicalSet makeSet(const std::vector<int>& lengths, bool completeRequired) {
    CanonicalSet set;
    int longest = 0;
    for (const int length : lengths) {
        if (length > 15) throw DeflateFormatError("Invalid Huffman code length");
        longest = std::max(longest, length);
        if (length > 0) ++set.counts[length];
    }
    // Counts the codes still unassigned at each length, doubling with every added bit. Lengths 1,
    // 2, 2 go 1, 1, 0 and are complete; lengths 1, 1, 1 reach -1 and are refused.
    long free = 1;
    for (int length = 1; length <= longest; ++length) {
        free = free * 2 - set.counts[length];
        if (free < 0) throw DeflateFormatError("Oversubscribed Huffman table");
    }
    // A lone one-bit code passes unless completeRequired is set. Lengths that are all zero pass
    // either way, and decode then stops on the empty set when it is first used.
    if (free > 0 && longest > (completeRequired ? 0 : 1))
        throw DeflateFormatError("Incomplete Huffman table");
    for (int length = 1; length <= 15; ++length) {
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            if (lengths[symbol] == length) set.symbols.push_back(static_cast<int>(symbol));
        }
    }
    return set;
}

class Reference {
  public:
    Reference(std::string_view in, std::size_t cap) : in_(in), cap_(cap) {}

    void run() {
        try {
            // Rounds up to a whole byte, so another block starts only if an untouched byte is
            // left: at bit 10 of a 2-byte input the loop ends, though 6 bits remain.
            while ((bitPos_ + 7) / 8 < in_.size()) {
                const int finalBlock = bits(1);
                const int type = bits(2);
                if (type == 0)
                    stored();
                else if (type == 1)
                    fixed();
                else if (type == 2)
                    dynamic();
                else
                    throw Stop{};
                if (finalBlock) break;
            }
        } catch (const Stop&) {
        }
    }

    std::string output;

  private:
    int bit() {
        if (bitPos_ >= in_.size() * 8) throw Stop{};
        const int value = (static_cast<unsigned char>(in_[bitPos_ / 8]) >> (bitPos_ % 8)) & 1;
        ++bitPos_;
        return value;
    }

    // The first bit read is the lowest of the value. A count of 0 reads nothing and returns 0,
    // which symbols needs for codes without extra bits.
    int bits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) value |= bit() << i;
        return value;
    }

    // Code bits arrive highest first, unlike in bits. With lengths 1, 2, 2 the bits 1, 0 miss at
    // length 1, which moves index to 1 and first to 2; code 2 then picks symbols[1].
    int decode(const CanonicalSet& set) {
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= 15; ++length) {
            if (set.symbols.size() == static_cast<std::size_t>(index)) break;
            code |= bit();
            const int count = set.counts[length];
            if (code - first < count) return set.symbols[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw Stop{};
    }

    void put(char c) {
        if (output.size() == cap_) throw OverCap{};
        output.push_back(c);
    }

    void stored() {
        // Stored data starts on a byte boundary, so the rest of the header's byte is skipped; an
        // aligned position stays put.
        bitPos_ = (bitPos_ + 7) / 8 * 8;
        const int length = bits(16);
        const int complement = bits(16);
        if (length != (complement ^ 0xFFFF)) throw Stop{};
        // Checked before copying, so a stored block cut short adds none of its bytes to the
        // output.
        if (in_.size() - bitPos_ / 8 < static_cast<std::size_t>(length)) throw Stop{};
        for (int i = 0; i < length; ++i) put(in_[bitPos_ / 8 + i]);
        bitPos_ += 8 * static_cast<std::size_t>(length);
    }

    void fixed() {
        // All 288 literal and 32 distance codes are needed to make complete sets, though symbols
        // stops on literals 286 and 287 and distances 30 and 31.
        std::vector<int> litlen(288, 8);
        for (int s = 144; s < 256; ++s) litlen[s] = 9;
        for (int s = 256; s < 280; ++s) litlen[s] = 7;
        symbols(makeSet(litlen, false), makeSet(std::vector<int>(32, 5), false));
    }

    void dynamic() {
        static constexpr int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
        const int hlit = bits(5) + 257;
        if (hlit > 286) throw Stop{};
        const int hdist = bits(5) + 1;
        const int hclen = bits(4) + 4;
        std::vector<int> codeLengthLengths(19, 0);
        for (int i = 0; i < hclen; ++i) codeLengthLengths[kOrder[i]] = bits(3);
        const CanonicalSet codeLengthSet = makeSet(codeLengthLengths, true);
        std::vector<int> lengths;
        // Both sets' lengths are read as one sequence, because a repeat may run from the literal
        // lengths into the distance lengths; they are split at hlit afterwards.
        while (lengths.size() < static_cast<std::size_t>(hlit + hdist)) {
            const int symbol = decode(codeLengthSet);
            int repeat = 0, value = 0;
            if (symbol < 16) {
                lengths.push_back(symbol);
                continue;
            }
            if (symbol == 16) {
                if (lengths.empty()) throw Stop{};
                value = lengths.back();
                repeat = 3 + bits(2);
            } else if (symbol == 17) {
                repeat = 3 + bits(3);
            } else {
                repeat = 11 + bits(7);
            }
            if (lengths.size() + static_cast<std::size_t>(repeat) >
                static_cast<std::size_t>(hlit + hdist))
                throw Stop{};
            lengths.insert(lengths.end(), static_cast<std::size_t>(repeat), value);
        }
        const CanonicalSet litlen = makeSet({lengths.begin(), lengths.begin() + hlit}, false);
        const CanonicalSet distance = makeSet({lengths.begin() + hlit, lengths.end()}, false);
        symbols(litlen, distance);
    }

    void symbols(const CanonicalSet& litlen, const CanonicalSet& distance) {
        static constexpr int kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr int kDistanceBase[30] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        for (;;) {
            const int symbol = decode(litlen);
            if (symbol < 256) {
                put(static_cast<char>(symbol));
                continue;
            }
            if (symbol == 256) return;
            if (symbol > 285) throw Stop{};
            const int length = kLengthBase[symbol - 257] + bits(kLengthExtra[symbol - 257]);
            const int code = decode(distance);
            if (code > 29) throw Stop{};
            // From code 4 on, every second code adds an extra bit: code 4 has 1 and covers 5 to 6,
            // code 29 has 13 and reaches 32768.
            const int dist = kDistanceBase[code] + bits(code < 4 ? 0 : code / 2 - 1);
            if (static_cast<std::size_t>(dist) > output.size()) throw Stop{};
            // Copies byte by byte from the growing output, since a match may overlap itself: after
            // "ab", distance 2 and length 5 append "ababa".
            for (int i = 0; i < length; ++i)
                put(output[output.size() - static_cast<std::size_t>(dist)]);
        }
    }

    std::string_view in_;
    std::size_t cap_;
    std::size_t bitPos_ = 0;
};

}  // namespace

InflateOutcome referenceInflate(std::string_view compressed, std::size_t cap) {
    Reference reference(compressed, cap);
    try {
        reference.run();
    } catch (const DeflateFormatError& error) {
        return {InflateOutcome::Kind::formatError, error.what(), reference.output};
    } catch (const OverCap&) {
        return {InflateOutcome::Kind::expansionLimit, "", ""};
    }
    return {InflateOutcome::Kind::returned, "", reference.output};
}

InflateOutcome productInflate(std::string_view compressed, std::size_t cap) {
    // An allocation of exactly the input's size, so that an address sanitizer sees any read
    // past its end (a string's spare capacity would hide it).
    const auto exact = std::make_unique<char[]>(compressed.size());
    std::copy(compressed.begin(), compressed.end(), exact.get());
    // Declared outside the try so that the bytes written before a format error can still be taken
    // and compared.
    LimitedByteSink sink(cap);
    try {
        inflate(std::string_view(exact.get(), compressed.size()), sink);
    } catch (const DeflateFormatError& error) {
        return {InflateOutcome::Kind::formatError, error.what(), sink.takeBytes()};
    } catch (const ExpansionLimitExceeded&) {
        return {InflateOutcome::Kind::expansionLimit, "", ""};
    }
    return {InflateOutcome::Kind::returned, "", sink.takeBytes()};
}

}  // namespace tessaline::deflate::testing
