#include "analysis/duplicates/first_seen_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaline {
namespace {

// Texts are hashed and compared a word at a time, with a last word that overlaps the one before
// it and a different reading below eight and four bytes: texts of every length up to 40, each
// also with one byte changed at every place, must each get an id of their own.
TEST(FirstSeenTexts, TellsApartTextsThatDifferInAnyByte) {
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string base;
        for (std::size_t i = 0; i < length; ++i) base += static_cast<char>('a' + i % 26);
        texts.push_back(base);
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = base;
            changed[at] = '\0';
            texts.push_back(changed);
        }
    }
    FirstSeenTexts ids;
    for (std::uint32_t id = 0; id < texts.size(); ++id) {
        SCOPED_TRACE(texts[id]);
        EXPECT_EQ(ids.idOf(texts[id]), std::make_pair(id, true));
    }
    for (std::uint32_t id = 0; id < texts.size(); ++id) {
        SCOPED_TRACE(texts[id]);
        EXPECT_EQ(ids.idOf(std::string_view(texts[id])), std::make_pair(id, false));
        EXPECT_EQ(ids.key(id), texts[id]);
    }
}

// Keys kept in the slots themselves, through the table's growth from its smallest size: zero,
// negative and extreme keys among them.
TEST(FirstSeenIntegers, GivesIdsInOrderOfFirstSightThroughGrowth) {
    std::vector<std::int64_t> keys = {0, -1, 1, INT64_MIN, INT64_MAX};
    for (std::int64_t i = 2; keys.size() < 5000; ++i)
        keys.push_back(i % 2 == 0 ? i * 7919 : -i * 104729);
    FirstSeenIntegers ids(0);
    for (std::uint32_t id = 0; id < keys.size(); ++id) {
        SCOPED_TRACE(keys[id]);
        EXPECT_EQ(ids.idOf(keys[id]), std::make_pair(id, true));
    }
    for (std::uint32_t id = 0; id < keys.size(); ++id) {
        SCOPED_TRACE(keys[id]);
        EXPECT_EQ(ids.idOf(keys[id]), std::make_pair(id, false));
    }
    EXPECT_EQ(ids.size(), keys.size());
}

}  // namespace
}  // namespace tessaline
