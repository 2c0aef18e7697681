// Command-line texts as Windows hands them over (UTF-16) made into the UTF-8 texts that the
// engine passes to the application's entry point. No Windows header: the same code runs in
// the runner and in the native tests.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tessaline {

// The most UTF-16 units of one text that are converted; the rest is dropped. It is the
// longest command line Windows accepts, so no real argument is ever cut.
inline constexpr std::size_t kMaxWideTextLength = 32767;

// utf8FromWide()
//
// The UTF-8 form of a zero-terminated UTF-16 text, read up to its first zero or its first
// kMaxWideTextLength units, whichever comes first. A null pointer gives "". A text holding an
// unpaired surrogate (including a high surrogate whose partner the cap cut off) cannot be
// converted and gives "" as a whole, as a conversion that fails on invalid characters does.
// Noncharacters such as U+FFFF are valid and converted.
std::string utf8FromWide(const char16_t* text);

// argumentsAfterProgramName()
//
// The entries of a split command line after the first one (the program name), in order, each
// converted with utf8FromWide. An empty list gives an empty list.
std::vector<std::string> argumentsAfterProgramName(std::span<const char16_t* const> entries);

#ifdef _WIN32
// The same for Windows' wide texts, which are UTF-16 there.
std::string utf8FromWide(const wchar_t* text);
std::vector<std::string> argumentsAfterProgramName(std::span<const wchar_t* const> entries);
#endif

}  // namespace tessaline
