/*
 * Checks the Huffman tables that inflate decodes with, in two stages. HuffmanTable is first tested
 * against answers written out by hand: which sets of code lengths it accepts and what its entries
 * hold. It then serves as the reference for DecodeTable: random accepted sets are built into both,
 * and each index of the one-level table is looked up in the other. The random sets come from a
 * fixed seed, so a failing round can be run again.
 */
#include "intake/deflate/huffman_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "intake/deflate/inflate.h"

namespace tessaline::deflate {
namespace {

struct CodeSetCase {
    const char* name;
    std::vector<std::uint8_t> lengths;
    // When false, a lone one-bit code passes although it leaves half the code space unused; other
    // sets with gaps, such as 1, 2, still fail.
    bool completeRequired;
    const char* error;  // nullptr when the set is accepted
};

TEST(InflateHuffmanTable, ChecksCodeSets) {
    // A code of length n takes 1/2^n of the code space. Lengths 1, 2, 3, 3 add up to exactly 1; 1,
    // 2, 3, 3, 3 to 9/8, too much; 1, 2 to 3/4, too little.
    const std::vector<CodeSetCase> cases = {
        {"complete set 1, 2, 3, 3", {1, 2, 3, 3}, true, nullptr},
        {"complete set with unused symbols between", {0, 2, 0, 2, 2, 0, 2}, true, nullptr},
        {"complete set reaching 15 bits: 1, 2, ..., 14, 15, 15",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15},
         true,
         nullptr},
        {"oversubscribed 1, 1, 1", {1, 1, 1}, false, "Oversubscribed Huffman table"},
        {"oversubscribed only at the longest length",
         {1, 2, 3, 3, 3},
         false,
         "Oversubscribed Huffman table"},
        {"incomplete 1, 2 without the flag", {1, 2}, false, "Incomplete Huffman table"},
        {"single length 1 without the flag", {0, 1}, false, nullptr},
        {"single length 1 with the flag", {0, 1}, true, "Incomplete Huffman table"},
        {"single length 2 without the flag", {2}, false, "Incomplete Huffman table"},
        {"no codes with the flag", {0, 0, 0}, true, nullptr},
        {"empty list", {}, true, nullptr},
        {"length 16", {1, 16}, false, "Invalid Huffman code length"},
    };
    for (const CodeSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == nullptr) {
            EXPECT_NO_THROW(HuffmanTable(c.lengths, c.completeRequired));
            continue;
        }
        try {
            HuffmanTable(c.lengths, c.completeRequired);
            ADD_FAILURE() << "accepted";
        } catch (const DeflateFormatError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(InflateHuffmanTable, IndexesEntriesByTheCodeBitsInStreamOrder) {
    // Codes: symbol 0 "0", 1 "10", 2 "110", 3 "111"; the first stream bit is the index's lowest.
    const HuffmanTable table(std::vector<std::uint8_t>{1, 2, 3, 3}, true);
    EXPECT_EQ(table.maxLength, 3u);
    // An entry is the code length shifted left by 16, plus the symbol. Index 0b011 reads as stream
    // bits 1, 1, 0, which is symbol 2 with 3 bits: 0x30002. Shorter codes repeat for each value of
    // the bits after them, so symbol 0 fills every even index.
    const std::vector<std::uint32_t> expected = {
        0x10000, 0x20001, 0x10000, 0x30002,  // index 0b000 .. 0b011
        0x10000, 0x20001, 0x10000, 0x30003,  // index 0b100 .. 0b111
    };
    EXPECT_EQ(table.table, expected);
}

TEST(InflateHuffmanTable, SetWithoutCodesGivesOneEmptyEntry) {
    const HuffmanTable table(std::vector<std::uint8_t>{0, 0}, true);
    EXPECT_EQ(table.maxLength, 0u);
    EXPECT_EQ(table.table, std::vector<std::uint32_t>{0});
}

// A random complete code set of up to 15 bits: leaves of a binary tree grown by splitting a
// random leaf, handed out to random symbols.
std::vector<std::uint8_t> randomCompleteLengths(std::mt19937& random, std::size_t symbols,
                                                std::size_t codes) {
    std::vector<std::uint8_t> leaves = {1, 1};
    while (leaves.size() < codes) {
        const std::size_t pick =
            std::uniform_int_distribution<std::size_t>(0, leaves.size() - 1)(random);
        // 15 bits is the longest code deflate allows, so such a leaf stays whole and another is
        // drawn.
        if (leaves[pick] == 15) continue;
        // A split turns one leaf of length n into two of length n + 1, which together take the
        // same code space, so the set stays complete: 1, 1 becomes 2, 1, 2.
        ++leaves[pick];
        leaves.push_back(leaves[pick]);
    }
    std::vector<std::uint8_t> lengths(symbols, 0);
    std::copy(leaves.begin(), leaves.end(), lengths.begin());
    std::shuffle(lengths.begin(), lengths.end(), random);
    return lengths;
}

// Complete sets mostly; every fifth is one of the incomplete sets that pass: one code or none.
std::vector<std::uint8_t> randomAcceptedLengths(std::mt19937& random, std::size_t symbols,
                                                int round) {
    if (round % 5 == 4) {
        std::vector<std::uint8_t> lengths(symbols, 0);
        if (round % 10 == 4) lengths[random() % symbols] = 1;
        return lengths;
    }
    const std::size_t codes = std::uniform_int_distribution<std::size_t>(2, symbols)(random);
    return randomCompleteLengths(random, symbols, codes);
}

TEST(InflateHuffmanTable, DecodeTableAgreesWithTheOneLevelTable) {
    // Every code and every bit pattern after it must decode alike, subtables included. One table
    // serves all rounds, as one serves all blocks of a stream.
    std::mt19937 random(7);
    // Gives each symbol itself as its value, so a decoded entry can be compared with the symbol in
    // the reference table.
    std::vector<std::uint32_t> identity(288);
    for (std::uint32_t symbol = 0; symbol < identity.size(); ++symbol)
        identity[symbol] = symbol << kEntryValueShift;
    DecodeTable litlen, distance;
    for (int round = 0; round < 300; ++round) {
        const bool isLitlen = round % 3 != 0;
        const std::vector<std::uint8_t> lengths =
            randomAcceptedLengths(random, isLitlen ? 286 : 30, round);
        DecodeTable& table = isLitlen ? litlen : distance;
        table.build(lengths, false, identity, isLitlen ? kLitlenPrimaryBits : kDistancePrimaryBits);
        const HuffmanTable reference(lengths, false);
        SCOPED_TRACE(round);
        ASSERT_EQ(table.maxLength(), reference.maxLength);
        for (std::uint32_t bits = 0; bits < reference.table.size(); ++bits) {
            const std::uint32_t entry = lookupEntry(table.entries(), bits, table.primaryBits());
            // Zero in the reference marks bits that start no code, as at index 1 of a one-code
            // set; there is no length or symbol to compare then.
            if (reference.table[bits] == 0) {
                ASSERT_TRUE(entry & kEntryStop) << "bits " << bits;
                continue;
            }
            ASSERT_FALSE(entry & kEntryStop) << "bits " << bits;
            ASSERT_EQ(entryCodeLength(entry), reference.table[bits] >> 16) << "bits " << bits;
            ASSERT_EQ(entryBitCount(entry), reference.table[bits] >> 16) << "bits " << bits;
            ASSERT_EQ(entry >> kEntryValueShift, reference.table[bits] & 0xFFFF) << "bits " << bits;
        }
    }
}

}  // namespace
}  // namespace tessaline::deflate
