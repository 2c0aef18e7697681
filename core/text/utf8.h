// UTF-8 helpers for the core, which keeps all text as UTF-8 in std::string.
//
// Everything past intake's decoding is well-formed UTF-8, but these helpers never trust that:
// a byte that does not start a well-formed sequence decodes as U+FFFD and advances one byte,
// so parsers that receive arbitrary bytes (fuzzers, direct callers) stay memory-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at text[pos] and moves pos past it. Requires pos < size.
char32_t decodeForward(std::string_view text, std::size_t& pos);

// Decodes the code point that ends at text[end - 1] and moves end to its first byte.
// Requires end > 0.
char32_t decodeBackward(std::string_view text, std::size_t& end);

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
void append(std::string& out, char32_t codePoint);

// True when the bytes are well-formed UTF-8 as RFC 3629 defines it: no overlong forms,
// no surrogates, nothing past U+10FFFF, no truncated sequence.
bool isWellFormed(std::string_view bytes);

// The bytes as well-formed UTF-8: every maximal ill-formed subsequence (a lead byte and the
// continuation bytes that could still belong to it, or a lone byte) becomes one U+FFFD, as
// the usual decoders do.
std::string toWellFormed(std::string_view bytes);

// Number of UTF-16 code units the text would take (code points past U+FFFF count twice).
std::size_t utf16Length(std::string_view text);

}  // namespace tessaline::utf8
