// Fuzz target: any bytes as a workbook through the intake entry. InputError is the expected
// refusal; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/failures.h"
#include "intake/read_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tessaline::readTable(std::string_view(reinterpret_cast<const char*>(data), size),
                             "fuzz.xlsx", tessaline::kUserFileMaxBytes);
    } catch (const tessaline::InputError&) {
    }
    return 0;
}
