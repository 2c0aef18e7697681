// Fuzz target: any bytes as a raw DEFLATE stream. A quiet end, the cap and the format errors
// are expected outcomes; anything else (a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "intake/deflate/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessaline::LimitedByteSink sink;
    try {
        tessaline::inflate(std::string_view(reinterpret_cast<const char*>(data), size), sink);
    } catch (const tessaline::ExpansionLimitExceeded&) {
    } catch (const tessaline::DeflateFormatError&) {
    }
    return 0;
}
