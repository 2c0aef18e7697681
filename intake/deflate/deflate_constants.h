// Format constants of RFC 1951 and the limits the decoder adds to them. Internal to the decoder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaline::deflate {

// Longest code length of any alphabet (RFC 1951 section 3.2.7: lengths are 0 to 15).
inline constexpr unsigned kMaxCodeLength = 15;
// Symbols of the code length alphabet (RFC 1951 section 3.2.7).
inline constexpr std::size_t kNumCodeLengthSymbols = 19;
// Literal/length symbols with a fixed code, 286 and 287 never occurring in data (section 3.2.6).
inline constexpr std::size_t kNumFixedLitlenSymbols = 288;
// Distance symbols with a fixed code, 30 and 31 never occurring in data (section 3.2.6).
inline constexpr std::size_t kNumFixedDistanceSymbols = 32;
// HLIT + 257 is at most 286: the literals, end of block and length codes 257-285 (section 3.2.7).
inline constexpr std::size_t kMaxLitlenCodes = 286;
// HDIST + 1 is at most 32, as five bits allow (section 3.2.7).
inline constexpr std::size_t kMaxDistanceCodes = 32;
// Symbols 0-255 are literals, 256 ends the block, 257-285 are lengths (section 3.2.5).
inline constexpr unsigned kEndOfBlockSymbol = 256;
inline constexpr unsigned kFirstLengthSymbol = 257;
// Length symbols 257-285 (section 3.2.5).
inline constexpr std::size_t kNumLengthSymbols = 29;
// Distance symbols 0-29 that carry data (section 3.2.5).
inline constexpr std::size_t kNumDistanceSymbols = 30;
// Longest match: symbol 285 (section 3.2.5).
inline constexpr std::size_t kMaxMatchLength = 258;
// Furthest a distance reaches back: symbol 29 with all 13 extra bits set (section 3.2.5).
inline constexpr std::size_t kMaxDistance = 32768;

// Block types in the two BTYPE bits (section 3.2.3).
inline constexpr std::uint32_t kBlockStored = 0;
inline constexpr std::uint32_t kBlockFixed = 1;
inline constexpr std::uint32_t kBlockDynamic = 2;

// Bit widths of the header fields of a dynamic block (section 3.2.7).
inline constexpr unsigned kHlitBits = 5;
inline constexpr unsigned kHdistBits = 5;
inline constexpr unsigned kHclenBits = 4;
inline constexpr unsigned kCodeLengthCodeBits = 3;

// Code length symbols that repeat (section 3.2.7): 16 copies the previous length 3-6 times,
// 17 writes 3-10 zeros, 18 writes 11-138 zeros.
inline constexpr unsigned kRepeatPrevious = 16;
inline constexpr unsigned kRepeatZeroShort = 17;
inline constexpr unsigned kRepeatZeroLong = 18;

// Base length and extra bits of length symbols 257 to 285 (section 3.2.5).
inline constexpr std::array<std::uint16_t, kNumLengthSymbols> kLengthBase = {
    3,   4,   5,   6,   7, 8, 9, 10,  // 257-264: no extra bits
    11,  13,  15,  17,                // 265-268: 1 extra bit
    19,  23,  27,  31,                // 269-272: 2
    35,  43,  51,  59,                // 273-276: 3
    67,  83,  99,  115,               // 277-280: 4
    131, 163, 195, 227,               // 281-284: 5
    258,                              // 285: the longest match, no extra bits
};
inline constexpr std::array<std::uint8_t, kNumLengthSymbols> kLengthExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0,  //
    1, 1, 1, 1,              //
    2, 2, 2, 2,              //
    3, 3, 3, 3,              //
    4, 4, 4, 4,              //
    5, 5, 5, 5,              //
    0,                       //
};

// Base distance and extra bits of distance symbols 0 to 29 (section 3.2.5).
inline constexpr std::array<std::uint16_t, kNumDistanceSymbols> kDistanceBase = {
    1,     2,     3, 4,  // 0-3: no extra bits
    5,     7,            // 4-5: 1 extra bit
    9,     13,           // 6-7: 2
    17,    25,           // 8-9: 3
    33,    49,           // 10-11: 4
    65,    97,           // 12-13: 5
    129,   193,          // 14-15: 6
    257,   385,          // 16-17: 7
    513,   769,          // 18-19: 8
    1025,  1537,         // 20-21: 9
    2049,  3073,         // 22-23: 10
    4097,  6145,         // 24-25: 11
    8193,  12289,        // 26-27: 12
    16385, 24577,        // 28-29: 13
};
inline constexpr std::array<std::uint8_t, kNumDistanceSymbols> kDistanceExtraBits = {
    0,  0,  0, 0,  //
    1,  1,         //
    2,  2,         //
    3,  3,         //
    4,  4,         //
    5,  5,         //
    6,  6,         //
    7,  7,         //
    8,  8,         //
    9,  9,         //
    10, 10,        //
    11, 11,        //
    12, 12,        //
    13, 13,        //
};

// Order in which a dynamic block stores the code length code lengths (section 3.2.7).
inline constexpr std::array<std::uint8_t, kNumCodeLengthSymbols> kCodeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15,
};

// Code lengths of the fixed literal/length code (section 3.2.6).
inline constexpr std::array<std::uint8_t, kNumFixedLitlenSymbols> kFixedLitlenLengths = [] {
    std::array<std::uint8_t, kNumFixedLitlenSymbols> lengths{};
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (symbol < 144)
            lengths[symbol] = 8;  // literals 0-143
        else if (symbol < 256)
            lengths[symbol] = 9;  // literals 144-255
        else if (symbol < 280)
            lengths[symbol] = 7;  // end of block and lengths 257-279
        else
            lengths[symbol] = 8;  // lengths 280-287
    }
    return lengths;
}();

// Every fixed distance code is 5 bits long (section 3.2.6).
inline constexpr std::array<std::uint8_t, kNumFixedDistanceSymbols> kFixedDistanceLengths = [] {
    std::array<std::uint8_t, kNumFixedDistanceSymbols> lengths{};
    lengths.fill(5);
    return lengths;
}();

// Output the decoder keeps between flushes so that every distance finds its bytes.
inline constexpr std::size_t kHistoryBytes = kMaxDistance;
// Room of the first window of a stream: the history, enough for most small parts.
inline constexpr std::size_t kFirstWindowBytes = 32768;
// A flush between blocks moves output to a collecting sink only in chunks of at least 1 MiB, so
// that the kept history is copied at most once per MiB.
inline constexpr std::size_t kCollectedChunkBytes = 1048576;
// A forwarding sink gets smaller chunks, which are still in the cache when its reader takes them.
inline constexpr std::size_t kForwardedChunkBytes = 131072;

}  // namespace tessaline::deflate
