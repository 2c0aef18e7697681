// The window's frame on monitors of different scales: exact integer scaling, truncated toward
// zero.
#include "hosts/shared/window_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace tessaline {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowFrame and outside the unnamed one. Without it a failed comparison would not print the
// frame in this readable form.
void PrintTo(const WindowFrame& frame, std::ostream* out) {
    *out << "(" << frame.x << ", " << frame.y << ", " << frame.width << " x " << frame.height
         << ")";
}

namespace {

constexpr WindowFrame kLogicalFrame{10, 10, 1280, 720};

struct FrameCase {
    const char* name;
    std::uint32_t dpi;
    WindowFrame expected;
};

// Each field is scaled alone as value * dpi / 96. At 120 the position gives 10 * 120 / 96 = 12.5,
// kept as 12, and the width gives exactly 1600. A dpi of 0 counts as 96.
TEST(ScaledFrame, ScalesEveryFieldByTheDpi) {
    const FrameCase cases[] = {
        FrameCase{"Percent100", 96, {10, 10, 1280, 720}},
        FrameCase{"Percent125", 120, {12, 12, 1600, 900}},  // 12.5 truncated
        FrameCase{"Percent150", 144, {15, 15, 1920, 1080}},
        FrameCase{"Percent175", 168, {17, 17, 2240, 1260}},  // 17.5 truncated
        FrameCase{"Percent200", 192, {20, 20, 2560, 1440}},
        FrameCase{"BelowBase", 72, {7, 7, 960, 540}},  // 7.5 truncated
        FrameCase{"ZeroCountsAsBase", 0, {10, 10, 1280, 720}}};
    for (const FrameCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(scaledFrame(kLogicalFrame, testCase.dpi), testCase.expected);
    }
}

struct LengthCase {
    const char* name;
    int logical;
    std::uint32_t dpi;
    int expected;
};

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(ScaledLength, IsExactAndTruncatesTowardZero) {
    // The first case is 960 * 98 / 96 = 980 exactly. The clamping cases leave the range of int:
    // the largest length doubled is 4,294,967,294, and the largest dpi turns 1000 into about 44.7
    // billion. Both must stop at the limit and not wrap to a small or negative length.
    const LengthCase cases[] = {
        // A floating 98 / 96 is just below the true ratio and would give 979.
        LengthCase{"ExactWhereFloatingFallsShort", 960, 98, 980},
        LengthCase{"NegativeTruncatesTowardZero", -10, 120, -12},  // -12.5
        LengthCase{"SmallNegative", -1, 120, -1},                  // -1.25
        LengthCase{"Zero", 0, 144, 0},
        LengthCase{"LargestLengthClamps", kIntMax, 192, kIntMax},
        LengthCase{"SmallestLengthClamps", kIntMin, 192, kIntMin},
        LengthCase{"LargestDpiClamps", 1000, std::numeric_limits<std::uint32_t>::max(), kIntMax}};
    for (const LengthCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(scaledLength(testCase.logical, testCase.dpi), testCase.expected);
    }
}

}  // namespace
}  // namespace tessaline
