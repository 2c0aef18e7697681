// The top-level window's frame on a monitor: logical pixels (100 %) made physical by the
// monitor's DPI. No Windows header: tested natively.
#pragma once

#include <cstdint>

namespace tessaline {

// The DPI at which one logical pixel is one physical pixel (100 %).
inline constexpr std::uint32_t kBaseDpi = 96;

struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// scaledLength()
//
// logical × dpi ÷ 96, truncated toward zero, computed exactly in integers (a floating scale
// factor such as 100 ÷ 96 is inexact and can land just below a whole number). A DPI of 0,
// which no monitor has, counts as 96 so that a faulty report cannot make a window of no size.
// Results beyond the range of int are clamped to it.
int scaledLength(int logical, std::uint32_t dpi);

// scaledFrame()
//
// Every field of the frame scaled with scaledLength: (10, 10, 1280, 720) becomes
// (15, 15, 1920, 1080) at 144 DPI and (12, 12, 1600, 900) at 120 DPI.
WindowFrame scaledFrame(const WindowFrame& logical, std::uint32_t dpi);

}  // namespace tessaline
