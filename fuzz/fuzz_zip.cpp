// Fuzz target: any bytes as a ZIP archive; every entry is read. InputError is the expected
// refusal; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/failures.h"
#include "intake/zip/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        tessaline::ZipArchive archive = tessaline::openArchive(bytes);
        std::vector<std::string> names;
        for (const auto& entry : archive.entries) names.push_back(entry.first);
        for (const std::string& name : names) {
            try {
                tessaline::readEntry(archive, name);
            } catch (const tessaline::InputError&) {
            }
        }
    } catch (const tessaline::InputError&) {
    }
    return 0;
}
