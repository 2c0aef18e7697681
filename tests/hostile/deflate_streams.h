// Raw DEFLATE streams that no compressor makes, written symbol by symbol.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline::hostile {

// head, then fillBytes copies of fill, then tail, in fixed blocks of about a megabyte of
// output each. The fill is one literal and then matches of length 258 at distance 1, 13 bits
// each: the densest expansion the format allows, about 1032 to 1.
std::string expandingStream(std::string_view head, char fill, std::size_t fillBytes,
                            std::string_view tail);

// The literals, then a match of length 3 whose distance reaches reachBefore bytes before the
// first byte of the output (1 reaches the byte just before it).
std::string reachingBeforeStart(std::string_view literals, unsigned reachBefore);

}  // namespace tessaline::hostile
