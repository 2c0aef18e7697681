/*
 * Checks how raw file bytes become UTF-8. A leading mark selects UTF-8 or little-endian UTF-16,
 * and bytes that are not valid UTF-8 are read as Latin-1. A second test covers the view form,
 * which can point into the input instead of filling the caller's storage.
 */
#include "intake/csv/decode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

struct DecodeCase {
    const char* name;
    // Cases with zero bytes are built with an explicit length, since a plain literal would end at
    // the first zero.
    std::string bytes;
    std::string expected;  // UTF-8
};

// In the pair case the units D83D and DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
// four bytes in UTF-8. A surrogate without its partner becomes U+FFFD, the bytes EF BF BD, and
// decoding goes on after it.
TEST(DecodeText, PicksTheEncodingByMarkAndValidity) {
    const DecodeCase cases[] = {
        {"plain UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"UTF-8 mark is skipped", "\xEF\xBB\xBFvendor", "vendor"},
        {"Latin-1 fallback", "Caf\xE9", "Caf\xC3\xA9"},
        {"Latin-1 after a UTF-8 mark", "\xEF\xBB\xBF\xE9", "\xC3\xA9"},
        {"Latin-1 NBSP and NEL", "\xA0\x85", "\xC2\xA0\xC2\x85"},
        {"overlong UTF-8 is Latin-1", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "a\0\xE9\0\xAC\x20",
                     8),
         "a\xC3\xA9\xE2\x82\xAC"},
        {"UTF-16 LE pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16 odd last byte ignored",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         "a"},
        {"UTF-16 lone high surrogate",
         std::string("\xFF\xFE\x3D\xD8"
                     "a\0",
                     6),
         "\xEF\xBF\xBD"
         "a"},
        {"UTF-16 lone low surrogate", std::string("\xFF\xFE\x00\xDE", 4), "\xEF\xBF\xBD"},
        {"UTF-16 high surrogate at the end",
         std::string("\xFF\xFE"
                     "a\0\x3D\xD8",
                     6),
         "a\xEF\xBF\xBD"},
        {"UTF-16 NUL kept", std::string("\xFF\xFE\0\0", 4), std::string("\0", 1)},
        {"UTF-16 mark alone", "\xFF\xFE", ""},
        {"UTF-16 big-endian is not recognised", std::string("\xFE\xFF\0a", 4),
         std::string("\xC3\xBE\xC3\xBF\0a", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeText(c.bytes), c.expected);
    }
}

TEST(DecodeText, ViewAvoidsACopyForUtf8) {
    const std::string bytes = "\xEF\xBB\xBFplain";
    std::string storage;
    const std::string_view text = decodeTextView(bytes, storage);
    EXPECT_EQ(text, "plain");
    // The view starts just past the three bytes of the mark, inside the input itself, so bytes
    // must outlive text.
    EXPECT_EQ(text.data(), bytes.data() + 3);
    EXPECT_TRUE(storage.empty());
}

}  // namespace
}  // namespace tessaline
