// The output cap: where exactly it applies, and that a stream of maximal expansion cannot make the
// decoder hold much more than the cap while it finds out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "intake/deflate/inflate.h"
#include "tests/intake/deflate/bit_writer.h"
#include "tests/intake/deflate/heap_counter.h"

namespace tessaline {
namespace {

using deflate::testing::BitWriter;
using deflate::testing::BlockWriter;

constexpr std::size_t kMiB = 1048576;

// total bytes of 'a': one literal, then matches of length 258 at distance 1, 13 bits each (the
// densest expansion the format allows), in fixed blocks of about blockBytes of output each.
std::string runOfA(std::size_t total, std::size_t blockBytes) {
    BitWriter out;
    std::size_t produced = 0;
    while (produced < total) {
        const std::size_t blockEnd = std::min(total, produced + blockBytes);
        BlockWriter block = BlockWriter::fixed(out, blockEnd == total);
        if (produced == 0) {
            block.literals("a");
            produced = 1;
        }
        while (produced < blockEnd) {
            const std::size_t length = std::min<std::size_t>(258, blockEnd - produced);
            if (length < 3)
                block.literals(std::string(length, 'a'));
            else
                block.match(static_cast<unsigned>(length), 1);
            produced += length;
        }
        block.endBlock();
    }
    return out.finish();
}

std::string storedBlock(std::size_t length) {
    BitWriter out;
    out.bits(1, 1).bits(0, 2).align();  // BFINAL, BTYPE = stored
    out.bits(static_cast<std::uint32_t>(length), 16)
        .bits(~static_cast<std::uint32_t>(length) & 0xFFFF, 16);
    out.bytes(std::string(length, 'a'));
    return out.finish();
}

struct CapCase {
    const char* name;
    std::string input;
    std::size_t cap;
    std::size_t output;  // the whole output, all 'a'
    bool accepted;
};

TEST(InflateLimits, CapAcceptsItsOwnSizeAndNotOneByteMore) {
    const std::vector<CapCase> cases = {
        {"stored block of exactly the cap", storedBlock(1000), 1000, 1000, true},
        {"stored block one byte over", storedBlock(1001), 1000, 1001, false},
        {"matches up to exactly the cap", runOfA(5000, 5000), 5000, 5000, true},
        {"a match ending one byte over", runOfA(5001, 5000), 5000, 5001, false},
        {"32 MiB in one block", runOfA(kMaxInflatedBytes, kMaxInflatedBytes), kMaxInflatedBytes,
         kMaxInflatedBytes, true},
        {"32 MiB and one byte in one block", runOfA(kMaxInflatedBytes + 1, kMaxInflatedBytes + 1),
         kMaxInflatedBytes, kMaxInflatedBytes + 1, false},
        {"32 MiB in blocks that flush to the sink", runOfA(kMaxInflatedBytes, 3 * kMiB / 2),
         kMaxInflatedBytes, kMaxInflatedBytes, true},
        {"32 MiB and one byte in blocks that flush", runOfA(kMaxInflatedBytes + 1, 3 * kMiB / 2),
         kMaxInflatedBytes, kMaxInflatedBytes + 1, false},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        LimitedByteSink sink(c.cap);
        if (!c.accepted) {
            EXPECT_THROW(inflate(c.input, sink), ExpansionLimitExceeded);
            EXPECT_LE(sink.size(), c.cap);
            continue;
        }
        inflate(c.input, sink);
        const std::string output = sink.takeBytes();
        EXPECT_EQ(output.size(), c.output);
        EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](char b) { return b == 'a'; }));
    }
}

TEST(InflateLimits, DefaultSinkCapIs32MiB) {
    LimitedByteSink sink;
    EXPECT_EQ(sink.cap(), kMaxInflatedBytes);
    EXPECT_THROW(inflate(runOfA(kMaxInflatedBytes + 1, kMaxInflatedBytes + 1), sink),
                 ExpansionLimitExceeded);
}

struct ExpansionCase {
    const char* name;
    std::size_t blockBytes;
};

TEST(InflateLimits, MaximalExpansionStopsNearTheCapInMemory) {
    // Twice the cap in 258-byte matches: about 420 KB of input. Whether the output stays in the
    // window (one block) or moves to the sink (many blocks), the decoder stops once window and
    // sink together pass the cap, never holding much more than the cap.
    const std::vector<ExpansionCase> cases = {
        {"one block", 2 * kMaxInflatedBytes},
        {"blocks of 1.5 MiB", 3 * kMiB / 2},
    };
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = runOfA(2 * kMaxInflatedBytes, c.blockBytes);
        LimitedByteSink sink;
        deflate::testing::resetHeapPeak();
        const std::size_t before = deflate::testing::liveHeapBytes();
        EXPECT_THROW(inflate(input, sink), ExpansionLimitExceeded);
        EXPECT_LE(deflate::testing::heapPeakBytes() - before, 2 * kMaxInflatedBytes);
    }
}

TEST(InflateSink, RefusesBytesPastItsCapAddingNothing) {
    LimitedByteSink sink(4);
    sink.add("abc");
    EXPECT_THROW(sink.add("de"), ExpansionLimitExceeded);
    EXPECT_EQ(sink.size(), 3u);
    sink.add("d");
    EXPECT_EQ(sink.takeBytes(), "abcd");
}

TEST(InflateSink, AHintFillsOneChunkAndAFalseHintStillJoinsAll) {
    for (const std::size_t hint : {std::size_t{6}, std::size_t{3}}) {
        SCOPED_TRACE(hint);
        LimitedByteSink sink(100);
        sink.reserve(hint);
        sink.add("ab");
        sink.add("cd");
        sink.add("ef");
        EXPECT_EQ(sink.takeBytes(), "abcdef");
    }
    LimitedByteSink capped(4);
    capped.reserve(1000);
    capped.add("abcd");
    EXPECT_THROW(capped.add("e"), ExpansionLimitExceeded);
    EXPECT_EQ(capped.takeBytes(), "abcd");
}

TEST(InflateSink, TakeBytesJoinsTheChunksInOrderAndEmptiesTheSink) {
    LimitedByteSink sink(100);
    sink.add("ab");
    sink.add("");
    sink.add("cde");
    EXPECT_EQ(sink.size(), 5u);
    EXPECT_EQ(sink.takeBytes(), "abcde");
    EXPECT_EQ(sink.size(), 0u);
    EXPECT_EQ(sink.takeBytes(), "");
}

}  // namespace
}  // namespace tessaline
