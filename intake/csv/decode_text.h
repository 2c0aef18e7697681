// Turns the bytes of a delimited text file into UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// Reads, in this order of trial:
//  - UTF-16 little-endian when the bytes start with FF FE; the mark is skipped, a last odd
//    byte ignored, and a surrogate without its partner becomes U+FFFD (UTF-8 cannot carry it);
//  - UTF-8, strictly well-formed, after an optional EF BB BF mark;
//  - Latin-1, byte for character, when the UTF-8 reading fails. Never fails.
std::string decodeText(std::string_view bytes);

// decodeText without a copy when it can: well-formed UTF-8 comes back as a view into bytes
// (mark skipped); anything else is decoded into storage and the view points there.
std::string_view decodeTextView(std::string_view bytes, std::string& storage);

}  // namespace tessaline
