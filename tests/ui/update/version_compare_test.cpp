#include "ui/update/version_compare.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

TEST(IsNewerVersion, ComparesTheFirstThreeNumbersWithTheRunningVersion) {
    ASSERT_EQ(kVersion, "1.0.3");
    struct Case {
        const char* remote;
        bool newer;
    };
    const Case cases[] = {
        {"1.0.4", true},
        {"1.1", true},
        {"2", true},
        {"1.0.4+7", true},
        {"1.0.10", true},  // numbers, not text
        {"1.0.3", false},
        {"1.0.3+9", false},
        {"1.0", false},
        {"1.0.2", false},
        {"0.9.9", false},
        {"v1.0.4", false},  // "v1" reads as 0
        {"", false},
        {"garbage", false},
        {"1.0.3.9", false},                   // a fourth number is not compared
        {" 1 . 0 . 4 ", true},                // blanks around each number are allowed
        {"\u00A01.0.4", true},                // so is any trimmed white space
        {"1.-1.9", false},                    // a sign is allowed, so this is below 1.0
        {"1..4", true},                       // an empty piece reads as 0: 1.0.4
        {"1.0.x4", false},                    // 1.0.0
        {"99999999999999999999.0.0", false},  // past 64 bits: does not read, 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        EXPECT_EQ(isNewerVersion(c.remote), c.newer);
    }
}

}  // namespace
}  // namespace tessaline
