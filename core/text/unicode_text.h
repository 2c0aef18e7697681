// The few pieces of Unicode knowledge the core needs: which characters are white space,
// trimming, and the lower-casing that column, vendor and invoice keys are made from.
#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// The trimming set: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
bool isTrimSpace(char32_t codePoint);

// The white space of a `\s` in the text patterns of the parsers: the trimming set without
// U+0085, which regular-expression engines do not count as white space.
bool isPatternSpace(char32_t codePoint);

// True for the line terminators that a `.` in a text pattern does not match.
bool isLineTerminator(char32_t codePoint);

// Removes leading and trailing characters of the trimming set.
std::string_view trimText(std::string_view text);

// True when the text is empty after trimming.
bool isBlankText(std::string_view text);

// The text with A-Z made a-z and every other byte kept: enough for words that must be ASCII
// to match (file extensions, month names, attribute values).
std::string asciiLower(std::string_view text);

// Lower-cases the text with the full Unicode mapping and then keeps only "a" to "z" and
// "0" to "9"; every other character of the lower-cased text becomes one space (runs are
// not merged). Only two characters outside ASCII lower-case to something kept:
// U+0130 gives "i" followed by a combining dot (so "i "), U+212A KELVIN SIGN gives "k".
std::string foldToAsciiWords(std::string_view text);
// The same, appended to out.
void appendFoldedWords(std::string_view text, std::string& out);

// foldToAsciiWords without the spaces: only the letters and digits that are kept.
std::string foldToAsciiKey(std::string_view text);
// The same, appended to out.
void appendFoldedKey(std::string_view text, std::string& out);

}  // namespace tessaline
