/*
 * Turns each version text into three integers and compares the arrays lexicographically, so an
 * earlier piece outweighs the later ones.
 */
#include "ui/update/version_compare.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "core/text/unicode_text.h"

namespace tessaline {
namespace {

constexpr std::size_t kComparedPieces = 3;  // major, minor, patch; the build number is not compared

std::int64_t readPiece(std::string_view piece) {
    piece = trimText(piece);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // from_chars stops at the first character it cannot use, so without the end test "4rc" would
    // read as 4 instead of 0.
    if (error != std::errc() || end != piece.data() + piece.size()) return 0;
    return number;
}

std::array<std::int64_t, kComparedPieces> versionNumbers(std::string_view version) {
    std::array<std::int64_t, kComparedPieces> numbers{};
    for (std::size_t index = 0; index < kComparedPieces; ++index) {
        const std::size_t end = version.find_first_of(".+");
        numbers[index] = readPiece(version.substr(0, end));
        // substr(0, npos) has just read the whole rest, and the numbers not reached keep their 0:
        // "2" gives {2, 0, 0}.
        if (end == std::string_view::npos) break;
        version.remove_prefix(end + 1);
    }
    return numbers;
}

}  // namespace

bool isNewerVersion(std::string_view remote, std::string_view running) {
    return versionNumbers(remote) > versionNumbers(running);
}

}  // namespace tessaline
