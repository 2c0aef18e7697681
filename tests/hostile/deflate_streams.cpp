/*
 * Writes DEFLATE streams by hand through BitWriter and BlockWriter, choosing every literal and
 * match itself. One function spreads a long run over many blocks and closes with an empty final
 * block; the other puts a single bad match in one final block.
 */
#include "tests/hostile/deflate_streams.h"

#include <algorithm>

#include "tests/intake/deflate/bit_writer.h"

namespace tessaline::hostile {
namespace {

using deflate::testing::BitWriter;
using deflate::testing::BlockWriter;

constexpr std::size_t kMaxMatchLength = 258;
constexpr std::size_t kMinMatchLength = 3;
// Output per block, as ordinary compressors make them, so the decoder hands output on.
constexpr std::size_t kBlockOutputBytes = 1048576;

}  // namespace

std::string expandingStream(std::string_view head, char fill, std::size_t fillBytes,
                            std::string_view tail) {
    // filled counts fill bytes over the whole stream and inBlock the output of one block. A later
    // block can open with a match, since distance 1 reaches back to the last fill byte of the
    // block before.
    BitWriter out;
    std::size_t filled = 0;
    for (bool first = true;; first = false) {
        BlockWriter block = BlockWriter::fixed(out, false);
        std::size_t inBlock = 0;
        if (first) {
            block.literals(head);
            inBlock = head.size();
            if (fillBytes > 0) {
                block.literals(std::string_view(&fill, 1));  // what the matches copy
                filled = 1;
            }
        }
        for (; filled < fillBytes && inBlock < kBlockOutputBytes;) {
            const std::size_t length = std::min(kMaxMatchLength, fillBytes - filled);
            // One or two bytes left over are too short for a match. A fill of 260 becomes one
            // literal, a match of 258 and one more literal.
            if (length < kMinMatchLength) {
                block.literals(std::string(length, fill));
            } else {
                block.match(static_cast<unsigned>(length), 1);
            }
            filled += length;
            inBlock += length;
        }
        if (filled == fillBytes) block.literals(tail);
        block.endBlock();
        if (filled == fillBytes) break;
    }
    // The blocks above are all written as not final, so this empty one ends the stream.
    BlockWriter::fixed(out, true).endBlock();
    return out.finish();
}

std::string reachingBeforeStart(std::string_view literals, unsigned reachBefore) {
    BitWriter out;
    // The distance counts back from the end of the literals: "<row>" with reachBefore 1 gives
    // distance 6 over 5 bytes of output.
    BlockWriter::fixed(out, true)
        .literals(literals)
        .match(static_cast<unsigned>(kMinMatchLength),
               static_cast<unsigned>(literals.size()) + reachBefore)
        .endBlock();
    return out.finish();
}

}  // namespace tessaline::hostile
