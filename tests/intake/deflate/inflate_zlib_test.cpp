// Two oracles. zlib's raw deflate writes valid streams of every kind, which inflate must give back
// exactly. The reference decoder defines what a damaged stream gives, which inflate must match
// byte for byte, error for error.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "intake/deflate/inflate.h"
#include "tests/intake/deflate/reference_inflate.h"

namespace tessaline {
namespace {

using deflate::testing::InflateOutcome;
using deflate::testing::productInflate;
using deflate::testing::referenceInflate;

// The defaults give an ordinary raw stream without flushes; a test names only the fields it
// varies.
struct ZlibSettings {
    int level = Z_DEFAULT_COMPRESSION;
    int strategy = Z_DEFAULT_STRATEGY;
    int windowBits = -15;  // negative: raw deflate, no zlib header
    int memLevel = 8;      // 1 to 9; smaller gives shorter blocks
    // Up to this many flush points (sync, full, partial, block) at random places; they bring
    // empty stored blocks, empty fixed blocks and blocks ending mid-byte.
    int flushPoints = 0;
    // Seeds the generator that picks both the flush places and their kinds, so equal settings and
    // data give the same calls to zlib.
    unsigned seed = 0;
};

// Compresses data in pieces that end at random cuts. Each piece but the last ends with a random
// flush, the last with Z_FINISH, and all go through one z_stream, so matches can reach back into
// earlier pieces.
std::string zlibDeflate(std::string_view data, const ZlibSettings& settings) {
    z_stream stream{};
    if (deflateInit2(&stream, settings.level, Z_DEFLATED, settings.windowBits, settings.memLevel,
                     settings.strategy) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::mt19937 random(settings.seed);
    std::vector<std::size_t> cuts;
    for (int i = 0; i < settings.flushPoints; ++i) {
        // The range includes both ends and places may repeat, so some pieces are empty and bring a
        // flush with no new data.
        cuts.push_back(std::uniform_int_distribution<std::size_t>(0, data.size())(random));
    }
    // The pieces are taken from one cut to the next, so an unsorted list would make cuts[i] - from
    // wrap around. data.size() is added after the sort and is still the largest.
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(data.size());

    std::string out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        static constexpr int kFlushes[] = {Z_SYNC_FLUSH, Z_FULL_FLUSH, Z_PARTIAL_FLUSH, Z_BLOCK};
        const bool last = i + 1 == cuts.size();
        const int flush = last ? Z_FINISH : kFlushes[random() % 4];
        // next_in is not const in zlib's interface unless it is built that way, but deflate only
        // reads from it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + from));
        stream.avail_in = static_cast<uInt>(cuts[i] - from);
        from = cuts[i];
        int result;
        // A full buffer means zlib may hold more output for this flush, so it is called again with
        // fresh space. The last piece goes on until Z_STREAM_END, without which the stream would
        // lack its end. zlib moves next_in and avail_in forward itself, so they are set once per
        // piece.
        do {
            char buffer[65536];
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = ::deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    return out;
}

// Text like a worksheet part: repeated markup, numbers, names from a small vocabulary.
std::string sheetLikeText(std::size_t size, unsigned seed) {
    static const char* const kVendors[] = {"Ivy Traders Inc", "Northwind Supply",
                                           "ACME &amp; Sons", "Blue Harbor LLC",
                                           "Zeta Logistics",  "Kestrel Office Co"};
    std::mt19937 random(seed);
    std::string text = "<?xml version=\"1.0\"?><sheetData>";
    // Rows are added until the text is long enough, then resize cuts it to the exact size, often
    // in the middle of a tag. That does no harm, as the text is only compressed and compared, not
    // parsed.
    for (int row = 1; text.size() < size; ++row) {
        text += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                "\" t=\"s\"><v>";
        text += kVendors[random() % 6];
        text += "</v></c><c r=\"B" + std::to_string(row) + "\"><v>" +
                std::to_string(random() % 1000000) + "." + std::to_string(random() % 100) +
                "</v></c></row>";
    }
    text.resize(size);
    return text;
}

// Bytes without a pattern give zlib hardly anything to match, which favours stored blocks at the
// higher levels too.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// Runs of one byte and short repeating patterns: matches at distances 1 to 40, on both sides of
// the copy's word and block widths.
std::string shortPeriodRuns(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < size) {
        const std::string pattern = randomBytes(1 + random() % 40, static_cast<unsigned>(random()));
        // A pattern of up to 40 bytes comes up to 200 times in a row, so one run can reach 8000
        // bytes, well past the longest match of 258.
        const std::size_t repeats = 1 + random() % 200;
        for (std::size_t i = 0; i < repeats; ++i) bytes += pattern;
    }
    bytes.resize(size);
    return bytes;
}

// Uses the sink's default cap, so inputs tested through here must stay within kMaxInflatedBytes.
std::string inflateAll(std::string_view compressed) {
    LimitedByteSink sink;
    inflate(compressed, sink);
    return sink.takeBytes();
}

struct NamedInput {
    const char* name;
    std::string bytes;
};

// Crosses the five inputs with ten levels and five strategies, 250 streams. Empty input matters
// because its stream still needs a final block.
TEST(InflateAgainstZlib, EveryLevelAndStrategy) {
    const std::vector<NamedInput> inputs = {
        {"empty", ""},
        {"one byte", "x"},
        {"sheet-like text", sheetLikeText(300000, 1)},
        {"random bytes", randomBytes(70000, 2)},
        {"short-period runs", shortPeriodRuns(200000, 3)},
    };
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const NamedInput& input : inputs) {
        for (int level = 0; level <= 9; ++level) {
            for (const int strategy : strategies) {
                SCOPED_TRACE(std::string(input.name) + ", level " + std::to_string(level) +
                             ", strategy " + std::to_string(strategy));
                const std::string compressed =
                    zlibDeflate(input.bytes, {.level = level, .strategy = strategy});
                ASSERT_EQ(inflateAll(compressed), input.bytes);
            }
        }
    }
}

TEST(InflateAgainstZlib, RandomSettingsFlushPointsAndTrailingBytes) {
    std::mt19937 random(11);
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (unsigned round = 0; round < 150; ++round) {
        const std::size_t size = random() % 120000;
        std::string input;
        switch (round % 3) {
            case 0:
                input = sheetLikeText(size, round);
                break;
            case 1:
                input = shortPeriodRuns(size, round);
                break;
            default:
                // Text followed by noise makes zlib change block type within one stream. Halving
                // an odd size drops a byte, which is harmless because the comparison is with input
                // itself.
                input = sheetLikeText(size / 2, round) + randomBytes(size / 2, round);
                break;
        }
        // The ranges are level 0 to 9, window bits -9 to -15, memory level 1 to 9 and 0 to 19
        // flush points.
        const ZlibSettings settings{.level = static_cast<int>(random() % 10),
                                    .strategy = strategies[random() % 5],
                                    .windowBits = -9 - static_cast<int>(random() % 7),
                                    .memLevel = 1 + static_cast<int>(random() % 9),
                                    .flushPoints = static_cast<int>(random() % 20),
                                    .seed = round};
        SCOPED_TRACE(round);
        // Up to 63 random bytes follow the final block; inflate must not read them as another
        // block.
        const std::string trailing = randomBytes(random() % 64, round);
        ASSERT_EQ(inflateAll(zlibDeflate(input, settings) + trailing), input);
    }
}

TEST(InflateAgainstZlib, OutputOfManyFlushesKeepsDistancesAcrossThem) {
    // Several MiB: the window moves to the sink between blocks while later matches still reach
    // back into the kept history.
    const std::string input = sheetLikeText(6 * 1048576 + 12345, 5);
    for (const int level : {1, 6, 9}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(inflateAll(zlibDeflate(input, {.level = level})), input);
    }
}

// Small valid streams of each kind, to be cut and damaged.
std::vector<std::string> seedStreams() {
    std::vector<std::string> streams;
    // The inputs are short because the truncation test decodes each stream once for every length
    // it can be cut to.
    const std::string text = sheetLikeText(5000, 21);
    const std::string runs = shortPeriodRuns(3000, 22);
    streams.push_back(zlibDeflate(text, {.level = 0, .flushPoints = 2}));
    streams.push_back(zlibDeflate(text, {.level = 6, .flushPoints = 3, .seed = 1}));
    streams.push_back(zlibDeflate(text, {.level = 9, .strategy = Z_FIXED}));
    // Z_HUFFMAN_ONLY writes literals without matches, while Z_RLE below limits matches to distance
    // 1.
    streams.push_back(zlibDeflate(text, {.level = 1, .strategy = Z_HUFFMAN_ONLY}));
    streams.push_back(
        zlibDeflate(runs, {.level = 6, .strategy = Z_RLE, .flushPoints = 2, .seed = 2}));
    // The smallest memory level ends blocks early, so this stream has more block headers to
    // damage.
    streams.push_back(zlibDeflate(runs + text, {.level = 6, .memLevel = 1}));
    return streams;
}

// A failed ASSERT leaves only this function, so the caller's loop goes on to its next input. Kind
// and message are compared first and the size before the bytes, so the simplest difference is the
// one reported.
void expectSameAsReference(std::string_view input, std::size_t cap) {
    const InflateOutcome expected = referenceInflate(input, cap);
    const InflateOutcome actual = productInflate(input, cap);
    ASSERT_EQ(actual.kind, expected.kind);
    ASSERT_EQ(actual.message, expected.message);
    ASSERT_EQ(actual.output.size(), expected.output.size());
    ASSERT_EQ(actual.output, expected.output);
}

TEST(InflateDamagedStreams, EveryTruncationMatchesTheReference) {
    for (const std::string& stream : seedStreams()) {
        // Runs from the empty input to the whole stream, so both ends are covered too.
        for (std::size_t length = 0; length <= stream.size(); ++length) {
            SCOPED_TRACE("stream of " + std::to_string(stream.size()) + " bytes cut to " +
                         std::to_string(length));
            expectSameAsReference(std::string_view(stream).substr(0, length), kMaxInflatedBytes);
        }
    }
}

TEST(InflateDamagedStreams, FlippedBitsMatchTheReference) {
    const std::vector<std::string> streams = seedStreams();
    std::mt19937 random(31);
    for (unsigned round = 0; round < 4000; ++round) {
        std::string damaged = streams[round % streams.size()];
        const unsigned flips = 1 + random() % 4;
        for (unsigned i = 0; i < flips; ++i) {
            // The bit number covers the whole stream: bit 19 is bit 3 of byte 2, mask 0x08. A bit
            // drawn twice flips back, so a round may leave fewer changes than flips.
            const std::size_t bit = random() % (damaged.size() * 8);
            damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        }
        SCOPED_TRACE(round);
        // Damage can turn a short stream into one that expands a lot. The 1 MiB cap bounds the
        // work, and both decoders must then hit it alike.
        expectSameAsReference(damaged, 1 << 20);
    }
}

// In the first byte, bit 0 is BFINAL and bits 1 and 2 are BTYPE. Clearing 0x06 and setting 0x04
// makes the type 2, dynamic, and leaves the other bits random.
TEST(InflateDamagedStreams, RandomBytesMatchTheReference) {
    std::mt19937 random(41);
    for (unsigned round = 0; round < 4000; ++round) {
        std::string bytes = randomBytes(random() % 300, round);
        // Half of them open a dynamic block, whose header has the most ways to go wrong.
        if (!bytes.empty() && round % 2 == 0)
            bytes[0] = static_cast<char>((bytes[0] & ~0x06) | 0x04);
        SCOPED_TRACE(round);
        expectSameAsReference(bytes, 1 << 20);
    }
}

// The streams hold 3000, 5000 or 8000 bytes of output. Caps 0, 1 and 999 cut all of them short,
// while 4096 lets the 3000-byte one through, so both outcomes are compared.
TEST(InflateDamagedStreams, SmallCapsMatchTheReference) {
    const std::vector<std::string> streams = seedStreams();
    for (std::size_t i = 0; i < streams.size(); ++i) {
        for (const std::size_t cap : {0, 1, 999, 4096}) {
            SCOPED_TRACE("stream " + std::to_string(i) + ", cap " + std::to_string(cap));
            expectSameAsReference(streams[i], cap);
        }
    }
}

}  // namespace
}  // namespace tessaline
