/*
 * Converts raw file bytes to UTF-8 by testing for a UTF-16 mark, then checking for well-formed
 * UTF-8, then falling back to Latin-1. The view function makes that choice and fills the caller's
 * storage only when bytes must be converted. The owning function runs it on a local string and
 * copies only if the view still points into the input.
 */
#include "intake/csv/decode_text.h"

#include <cstdint>

#include "core/text/utf8.h"

namespace tessaline {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string decodeUtf16LittleEndian(std::string_view bytes) {
    const std::size_t unitCount = bytes.size() / 2;  // a last odd byte is ignored
    const auto unitAt = [&](std::size_t i) {
        // Without the unsigned casts, a signed char of 0x80 or more would sign-extend and corrupt
        // the other half of the unit.
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    std::string text;
    text.reserve(unitCount * 3 / 2);
    for (std::size_t i = 0; i < unitCount; ++i) {
        const char16_t unit = unitAt(i);
        if (isHighSurrogate(unit) && i + 1 < unitCount && isLowSurrogate(unitAt(i + 1))) {
            const char16_t low = unitAt(++i);
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            utf8::append(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (low - 0xDC00));
        } else {
            utf8::append(text, unit);  // an unpaired surrogate is appended as U+FFFD
        }
    }
    return text;
}

std::string decodeLatin1(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    // Latin-1 byte values equal their code points, so E9 becomes U+00E9, stored as C3 A9.
    for (const char byte : bytes) utf8::append(text, static_cast<unsigned char>(byte));
    return text;
}

}  // namespace

std::string_view decodeTextView(std::string_view bytes, std::string& storage) {
    if (bytes.starts_with(kUtf16LittleEndianMark)) {
        storage = decodeUtf16LittleEndian(bytes.substr(kUtf16LittleEndianMark.size()));
        return storage;
    }
    // The mark stays removed even if the Latin-1 fallback follows.
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    if (utf8::isWellFormed(bytes)) return bytes;
    storage = decodeLatin1(bytes);
    return storage;
}

std::string decodeText(std::string_view bytes) {
    std::string storage;
    const std::string_view text = decodeTextView(bytes, storage);
    if (text.data() == storage.data()) return storage;
    return std::string(text);
}

}  // namespace tessaline
