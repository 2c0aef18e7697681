// A slow, obvious DEFLATE decoder with the same contract as inflate: quiet stops, the three code
// set errors, the output cap. It reads one bit at a time and decodes codes by walking the
// canonical code length by length, so it shares nothing with the fast decoder's tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline::deflate::testing {

struct InflateOutcome {
    enum class Kind { returned, formatError, expansionLimit };
    Kind kind = Kind::returned;
    std::string message;  // the format error's text
    std::string output;   // all output for returned and formatError; unspecified for expansionLimit

    bool operator==(const InflateOutcome&) const = default;
};

InflateOutcome referenceInflate(std::string_view compressed, std::size_t cap);

// The product decoder's outcome in the same terms, reading from a copy of exactly the input.
InflateOutcome productInflate(std::string_view compressed, std::size_t cap);

}  // namespace tessaline::deflate::testing
