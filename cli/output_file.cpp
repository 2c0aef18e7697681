/*
 * Reports success only after the rename; a failed write or rename removes the temporary file and
 * raises OutputError.
 */
#include "cli/output_file.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace tessaline::cli {
namespace {

// Staying in the target's directory keeps the rename within one file system: out.csv becomes
// something like out.csv.tmp-123.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(random());
    return temporary;
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path temporary = temporaryBeside(target);
    {
        // The enclosing block closes the stream before the rename, which some systems refuse for
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw OutputError("Could not write " + path + ".");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw OutputError("Could not write " + path + ": " + error.message() + ".");
    }
}

}  // namespace tessaline::cli
