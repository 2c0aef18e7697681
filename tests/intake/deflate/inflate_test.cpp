// Hand-made streams for each block type and each way a stream may end. Every case is also run
// through the reference decoder, so the oracle the damaged-stream tests rely on is checked on
// known answers too.
#include "intake/deflate/inflate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/intake/deflate/bit_writer.h"
#include "tests/intake/deflate/reference_inflate.h"

namespace tessaline {
namespace {

using deflate::testing::BitWriter;
using deflate::testing::BlockWriter;
using deflate::testing::CodeLengthSymbol;
using deflate::testing::InflateOutcome;
using deflate::testing::kEveryCodeLengthSymbol;
using deflate::testing::productInflate;
using deflate::testing::referenceInflate;
using deflate::testing::writeDynamicHeader;

// The normal cap, far above the few hundred bytes these streams give, so no case here ends because
// of it.
constexpr std::size_t kNoCap = kMaxInflatedBytes;

// LEN has 16 bits, so data may hold at most 65535 bytes. For "hello" LEN is 5 and NLEN, its
// complement, 0xFFFA.
void storedBlock(BitWriter& out, bool finalBlock, std::string_view data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    out.bits(finalBlock, 1)
        .bits(0, 2)
        .align();  // BFINAL, BTYPE = stored, skip to the byte boundary
    out.bits(length, 16).bits(~length & 0xFFFF, 16).bytes(data);  // LEN, NLEN, the bytes
}

// Lets a case write its stream inside the table of cases; finish is called only after the callback
// has written everything.
std::string build(const std::function<void(BitWriter&)>& write) {
    BitWriter out;
    write(out);
    return out.finish();
}

// An earlier stored block "ab", then a dynamic block with these code lengths.
std::string afterStoredAb(std::vector<std::uint8_t> litlen, std::vector<std::uint8_t> distance) {
    // The stored "ab" gives the decoder output to keep before it meets the code sets under test.
    // The block's symbols are written even for sets that a decoder must refuse, since the refusal
    // comes while the tables are built.
    return build([&](BitWriter& out) {
        storedBlock(out, false, "ab");
        BlockWriter::dynamic(out, true, litlen, distance).literals("c").endBlock();
    });
}

// Covers symbols 0 to 256, the fewest literal/length codes a dynamic header can declare, so a
// symbol given here must not be above 256.
std::vector<std::uint8_t> litlenWith(
    std::initializer_list<std::pair<unsigned, std::uint8_t>> codes) {
    std::vector<std::uint8_t> lengths(257, 0);
    for (const auto& [symbol, length] : codes) lengths[symbol] = length;
    return lengths;
}

struct StreamCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Each stream here must end with a normal return, the damaged ones too: the decoder stops at the
// damage and keeps the output up to it. Only invalid code sets raise, which the next test covers.
TEST(InflateStreams, DecodeToTheExpectedBytes) {
    const std::vector<StreamCase> cases = {
        {"empty input", "", ""},
        {"stored block", build([](BitWriter& out) { storedBlock(out, true, "hello"); }), "hello"},
        {"stored block of length 0 goes on with the next block", build([](BitWriter& out) {
             storedBlock(out, false, "");
             storedBlock(out, true, "abc");
         }),
         "abc"},
        {"stored LEN not matching NLEN stops, keeping earlier blocks", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             // Written by hand because storedBlock would produce a matching NLEN.
             out.bits(1, 1).bits(0, 2).align();
             out.bits(3, 16).bits(3, 16).bytes("xyz");  // NLEN should be 0xFFFC
         }),
         "ab"},
        {"stored block cut short stops without its bytes", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             out.bits(1, 1).bits(0, 2).align();
             out.bits(5, 16).bits(~5u & 0xFFFF, 16).bytes("xyz");  // LEN 5, only 3 bytes follow
         }),
         "ab"},
        {"stored block after a fixed block starts at the byte after the end code",
         build([](BitWriter& out) {
             // The fixed block takes 3 header bits, two 8-bit literals and the 7-bit end code, 26
             // bits in all. The stored header brings that to 29, so 3 bits are skipped and LEN
             // starts at byte 4.
             BlockWriter::fixed(out, false).literals("ab").endBlock();
             storedBlock(out, true, "cd");
         }),
         "abcd"},
        {"fixed block with only the end code",
         build([](BitWriter& out) { BlockWriter::fixed(out, true).endBlock(); }), ""},
        {"fixed block of literals from both code lengths", build([](BitWriter& out) {
             // In the fixed code, literals from 144 up take 9 bits. 0xC8 and 0xFF are such
             // literals, while 'a' and 'z' take 8, so the decoder has to change length between
             // neighbours.
             BlockWriter::fixed(out, true)
                 .literals("a\xC8z\xFF")
                 .endBlock();  // 8- and 9-bit literals
         }),
         "a\xC8z\xFF"},
        {"length 258 at distance 1 repeats the last byte", build([](BitWriter& out) {
             // The copy reads bytes it has just written, so it must behave as if done one byte at
             // a time. The literal 'a' and 258 copies make the 259 expected.
             BlockWriter::fixed(out, true).literals("xa").match(258, 1).endBlock();
         }),
         "x" + std::string(259, 'a')},
        {"distance shorter than the length repeats a pattern", build([](BitWriter& out) {
             // Source and target overlap after three bytes: 3 literals and 10 copied bytes give
             // 13, ending partway through the pattern.
             BlockWriter::fixed(out, true).literals("abc").match(10, 3).endBlock();
         }),
         "abcabcabcabca"},
        {"distance beyond the output stops, keeping what came before", build([](BitWriter& out) {
             BlockWriter::fixed(out, false).literals("ab").endBlock();
             // Distances count across blocks: with "ab" from the first block and 'c' from this
             // one, 3 bytes exist, so distance 4 reaches one byte before the start. The 'd' after
             // it must not appear.
             BlockWriter::fixed(out, true).literals("c").match(3, 4).literals("d").endBlock();
         }),
         "abc"},
        {"distance reaching exactly the first byte", build([](BitWriter& out) {
             // The counterpart of the case above: with 3 bytes written, distance 3 is the largest
             // that is valid.
             BlockWriter::fixed(out, true).literals("abc").match(3, 3).endBlock();
         }),
         "abcabc"},
        {"length symbol 286 stops", build([](BitWriter& out) {
             // The fixed code has bits for symbols 286 and 287, but the format gives them no
             // length, so the decoder can read this symbol and must still refuse it.
             BlockWriter::fixed(out, true).literals("ab").symbol(286).literals("c").endBlock();
         }),
         "ab"},
        {"distance code 30 stops", build([](BitWriter& out) {
             // Symbol 257 is a match of length 3. Distance code 30 can be written in the fixed 5
             // bits but stands for no distance, so nothing of the match may be copied.
             BlockWriter::fixed(out, true).literals("ab").symbol(257).distanceCode(30).endBlock();
         }),
         "ab"},
        {"no final block ends quietly when the input runs out",
         build([](BitWriter& out) { BlockWriter::fixed(out, false).literals("ab").endBlock(); }),
         "ab"},
        {"input ending inside a code stops before that symbol",
         [] {
             // Without an end code the stream has 3 + 6 * 8 = 51 bits in 7 bytes. Cutting the last
             // byte leaves 48 bits, and 'f' starts at bit 43, so only 5 of its 8 bits remain.
             std::string stream =
                 build([](BitWriter& out) { BlockWriter::fixed(out, true).literals("abcdef"); });
             stream.pop_back();  // cuts 'f', whose code spans the last two bytes
             return stream;
         }(),
         "abcde"},
        {"data after the final block is ignored", build([](BitWriter& out) {
             BlockWriter::fixed(out, true).literals("ab").endBlock();
             out.align().bytes("\xFF\xFF garbage");
         }),
         "ab"},
        {"reserved block type stops", build([](BitWriter& out) {
             BlockWriter::fixed(out, false).literals("ab").endBlock();
             out.bits(1, 1).bits(3, 2);  // BFINAL, BTYPE = reserved
             // A valid block follows, so a decoder that skipped the reserved one and went on would
             // show a 'c'.
             BlockWriter::fixed(out, true).literals("c").endBlock();
         }),
         "ab"},
        {"dynamic block with a single one-bit distance code", build([](BitWriter& out) {
             // 'a', 'b', end, length 5 (symbol 259): 2 bits each.
             std::vector<std::uint8_t> litlen(260, 0);
             // Four 2-bit codes fill the code space exactly, as a literal/length set of more than
             // one code must.
             litlen['a'] = litlen['b'] = litlen[256] = litlen[259] = 2;
             // The lone one-bit code is the one incomplete set allowed here. The match then adds 5
             // bytes at distance 2 to "ab", giving 7.
             const std::vector<std::uint8_t> distance = {0, 1};  // only distance 2, code "0"
             BlockWriter::dynamic(out, true, litlen, distance)
                 .literals("ab")
                 .match(5, 2)
                 .endBlock();
         }),
         "abababa"},
        {"dynamic block with repeat codes, one running into the distance lengths",
         build([](BitWriter& out) {
             // Each pair is a code length symbol and the value of its extra bits. Symbols 16 and
             // 17 repeat 3 times plus that value, 18 repeats 11 times plus it, so {18, 86} is 97
             // zeros. The runs must add up to 262 + 3 = 265 lengths, since both sets are sent as
             // one sequence.
             const std::vector<CodeLengthSymbol> lengths = {
                 {18, 86},   // symbols 0-96: 97 zeros
                 {3, 0},     // 'a'
                 {16, 0},    // 'b', 'c', 'd': the previous length, 3 times
                 {18, 127},  // 101-238: 138 zeros
                 {18, 6},    // 239-255: 17 zeros
                 {2, 0},     // end of block
                 {0, 0},     // 257
                 {2, 0},     // 258: length 4
                 {17, 2},    // 259-261 and distance codes 0-1: 5 zeros
                 {1, 0},     // distance code 2 (distance 3), the only one
             };
             writeDynamicHeader(out, true, 262, 3, kEveryCodeLengthSymbol, lengths);
             // The same lengths as the runs above, spelled out so that the writer can derive the
             // codes. The two must be changed together, or the symbols would be written in codes
             // the header does not describe.
             std::vector<std::uint8_t> litlen(262, 0);
             litlen['a'] = litlen['b'] = litlen['c'] = litlen['d'] = 3;
             litlen[256] = litlen[258] = 2;
             const std::vector<std::uint8_t> distance = {0, 0, 1};
             BlockWriter::afterHeader(out, litlen, distance)
                 .literals("abcd")
                 .match(4, 3)
                 .endBlock();
         }),
         "abcdbcdb"},
        {"dynamic block whose only code is a one-bit end code", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             // Not the final block, so the 'c' of the next one shows that decoding goes on after a
             // block that produces nothing.
             BlockWriter::dynamic(out, false, litlenWith({{256, 1}}), std::vector<std::uint8_t>{0})
                 .endBlock();
             BlockWriter::fixed(out, true).literals("c").endBlock();
         }),
         "abc"},
        {"bit without a code in a one-code set stops", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             BlockWriter::dynamic(out, true, litlenWith({{256, 1}}), std::vector<std::uint8_t>{0});
             out.bits(0xFF, 8);  // the end code is "0"; "1" has none
         }),
         "ab"},
        {"dynamic block with HLIT above 286 stops", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             // HLIT is stored less 257, so 30 declares 287 codes, one more than the format allows.
             out.bits(1, 1).bits(2, 2).bits(30, 5);  // BFINAL, BTYPE = dynamic, HLIT = 287
             out.bits(0, 5).bits(15, 4);             // HDIST, HCLEN
         }),
         "ab"},
        {"dynamic block repeating the previous length first stops", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             // Read as three zeros, the lengths would give 'c' and the end code one bit each.
             const std::vector<CodeLengthSymbol> lengths = {
                 {16, 0},    // symbols 0-2: nothing to repeat yet
                 {18, 85},   // 3-98: 96 zeros
                 {1, 0},     // 'c'
                 {18, 127},  // 100-237: 138 zeros
                 {18, 7},    // 238-255: 18 zeros
                 {1, 0},     // end of block
                 {0, 0},     // the only distance code length
             };
             // These lengths cover 257 + 1 = 258 places, so apart from its first symbol the header
             // is well formed and only the missing previous length can stop it.
             writeDynamicHeader(out, true, 257, 1, kEveryCodeLengthSymbol, lengths);
             out.bits(0, 1).bits(1, 1);  // 'c', end of block
         }),
         "ab"},
        {"dynamic block repeat after a zero run repeats zeros", build([](BitWriter& out) {
             // If the repeat copied the 1 of 'a' instead of the latest length, three more one-bit
             // codes would oversubscribe the set and the block would raise instead of giving "a".
             const std::vector<CodeLengthSymbol> lengths = {
                 {18, 86},   // symbols 0-96: 97 zeros
                 {1, 0},     // 'a'
                 {17, 0},    // 98-100: 3 zeros
                 {16, 0},    // 101-103: the previous length, 0, not 'a''s 1
                 {18, 127},  // 104-241: 138 zeros
                 {18, 3},    // 242-255: 14 zeros
                 {1, 0},     // end of block
                 {0, 0},     // the only distance code length
             };
             writeDynamicHeader(out, true, 257, 1, kEveryCodeLengthSymbol, lengths);
             // Codes of equal length go out in symbol order, so 'a' is "0" and the end code, 256,
             // is "1".
             out.bits(0, 1).bits(1, 1);  // 'a', end of block
         }),
         "a"},
        {"dynamic block repeating past its last code length stops", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             // Each run gives 138 zeros, so the second one crosses the end of the 257 + 1 lengths
             // declared. This counts as damage that stops the decoder, not as an invalid code set
             // that raises.
             const std::vector<CodeLengthSymbol> lengths = {{18, 127}, {18, 127}};  // 276 of 258
             writeDynamicHeader(out, true, 257, 1, kEveryCodeLengthSymbol, lengths);
         }),
         "ab"},
        {"dynamic block without any codes stops at its first symbol", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             // 138 + 120 zeros fill the 258 lengths exactly. A set without codes is accepted, so
             // the failure is left to the first symbol.
             const std::vector<CodeLengthSymbol> lengths = {{18, 127}, {18, 109}};  // 258 zeros
             writeDynamicHeader(out, true, 257, 1, kEveryCodeLengthSymbol, lengths);
             // Leaves bits to read, so the stop comes from having no code and not from the end of
             // the input.
             out.bits(0, 16);
         }),
         "ab"},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InflateOutcome expected{InflateOutcome::Kind::returned, "", c.expected};
        // Both decoders are held to the written answer rather than to each other, so a mistake
        // they share would still show.
        EXPECT_EQ(productInflate(c.input, kNoCap), expected);
        EXPECT_EQ(referenceInflate(c.input, kNoCap), expected);
    }
}

struct FormatErrorCase {
    const char* name;
    std::string input;
    const char* message;
};

// An invalid code set raises, unlike the damage in the test above, but output from earlier blocks
// must reach the sink first. Each input therefore starts with a stored "ab" and each expected
// outcome holds exactly that.
TEST(InflateStreams, InvalidCodeSetsRaiseAfterFlushingEarlierOutput) {
    const std::vector<FormatErrorCase> cases = {
        {"oversubscribed literal/length set",
         afterStoredAb(litlenWith({{'c', 1}, {'d', 1}, {256, 1}}), {1}),
         "Oversubscribed Huffman table"},
        {"incomplete literal/length set", afterStoredAb(litlenWith({{'c', 1}, {256, 2}}), {1}),
         "Incomplete Huffman table"},
        {"literal/length set of one code", afterStoredAb(litlenWith({{256, 2}}), {1}),
         "Incomplete Huffman table"},
        {"oversubscribed distance set", afterStoredAb(litlenWith({{'c', 1}, {256, 1}}), {1, 1, 1}),
         "Oversubscribed Huffman table"},
        {"incomplete distance set", afterStoredAb(litlenWith({{'c', 1}, {256, 1}}), {1, 2}),
         "Incomplete Huffman table"},
        {"code length code of a single one-bit code", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             std::array<std::uint8_t, 19> codeLengthLengths{};
             // Unlike the literal/length and distance sets, the code length code gets no exception
             // for a lone one-bit code.
             codeLengthLengths[0] = 1;  // complete code required: one code is not enough
             writeDynamicHeader(out, true, 257, 1, codeLengthLengths, {});
         }),
         "Incomplete Huffman table"},
        {"oversubscribed code length code", build([](BitWriter& out) {
             storedBlock(out, false, "ab");
             std::array<std::uint8_t, 19> codeLengthLengths{};
             // Three one-bit codes need 3/2 of the code space. The header ends after these
             // lengths, since the decoder must fail before it reads any symbol with them.
             codeLengthLengths[0] = codeLengthLengths[1] = codeLengthLengths[2] = 1;
             out.bits(0, 1).bits(2, 2).bits(0, 5).bits(0, 5).bits(
                 15, 4);  // BFINAL, BTYPE, HLIT, HDIST, HCLEN
             // The format sends these lengths in this fixed order, 3 bits each; HCLEN 15 declares
             // 15 + 4 = 19, so all are present.
             for (const unsigned symbol :
                  {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15}) {
                 out.bits(codeLengthLengths[symbol], 3);
             }
         }),
         "Oversubscribed Huffman table"},
    };
    for (const FormatErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InflateOutcome expected{InflateOutcome::Kind::formatError, c.message, "ab"};
        EXPECT_EQ(productInflate(c.input, kNoCap), expected);
        EXPECT_EQ(referenceInflate(c.input, kNoCap), expected);
    }
}

}  // namespace
}  // namespace tessaline
