#include "analysis/duplicates/similarity.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/duplicates/text_keys.h"
#include "tests/test_random.h"

namespace tessaline {
namespace {

std::string randomKey(testing_support::TestRandom& random, std::size_t maxLength) {
    std::string key(random.below(maxLength + 1), 'a');
    for (char& c : key) c = "abc1"[random.below(4)];  // a small alphabet makes near matches common
    return key;
}

// A copy of the key with up to four random edits.
std::string nearKey(testing_support::TestRandom& random, std::string key) {
    for (std::size_t edits = random.below(5); edits > 0; --edits) {
        const std::size_t at = random.below(key.size() + 1);
        const char c = "abc1"[random.below(4)];
        switch (random.below(3)) {
            case 0:
                key.insert(at, 1, c);
                break;
            case 1:
                if (at < key.size()) key.erase(at, 1);
                break;
            default:
                if (at < key.size()) key[at] = c;
                break;
        }
    }
    return key;
}

// Texts of up to 64 bytes go a column of bits at a time, longer ones through the band, whose
// row is on the stack up to 256 bytes and on the heap beyond: near keys of 55 to 70 and of 250
// to 266 bytes cover each edge.
TEST(WithinEditDistance, AgreesWithTheFullDistance) {
    testing_support::TestRandom random(0x9E3779B97F4A7C15ULL);
    for (int i = 0; i < 20000; ++i) {
        const bool longKeys = i % 4 == 0;
        const std::size_t longBase = i % 8 == 0 ? 250 : 55;
        const std::string a =
            longKeys ? randomKey(random, 15) + std::string(longBase, 'a') : randomKey(random, 12);
        const std::string b = longKeys ? nearKey(random, a) : randomKey(random, 12);
        const std::size_t distance = editDistance(a, b);
        for (std::size_t limit = 0; limit <= 6; ++limit) {
            SCOPED_TRACE(a + " / " + b + " within " + std::to_string(limit));
            ASSERT_EQ(withinEditDistance(a, b, limit), distance <= limit);
        }
    }
}

// The allowed edits of keys up to 127 bytes come from a table, of longer ones from a
// calculation: near keys of 118 to 137 bytes cover its edge. Keys of up to nine bytes, which
// allow at most one edit at these thresholds, are checked without a table.
TEST(KeysAtLeastSimilar, AgreesWithTextSimilarityAtTheThresholds) {
    testing_support::TestRandom random(0x2545F4914F6CDD1DULL);
    for (int i = 0; i < 20000; ++i) {
        const bool longKeys = i % 10 == 0;
        const bool shortNearKeys = i % 10 == 1;
        const std::string a = longKeys        ? randomKey(random, 15) + std::string(118, 'a')
                              : shortNearKeys ? randomKey(random, 9)
                                              : randomKey(random, 25);
        const std::string b =
            longKeys || shortNearKeys ? nearKey(random, a) : randomKey(random, 25);
        for (const double threshold : {0.8, 0.85}) {
            SCOPED_TRACE(a + " / " + b);
            ASSERT_EQ(keysAtLeastSimilar(a, b, threshold), textSimilarity(a, b) >= threshold);
        }
    }
    EXPECT_TRUE(keysAtLeastSimilar("12345", "12346", 0.8));
    EXPECT_FALSE(keysAtLeastSimilar("1234", "1235", 0.8));
}

}  // namespace
}  // namespace tessaline
