/*
 * Converts logical lengths and frames to physical pixels for a monitor's dpi, clamping results to
 * the int range.
 */
#include "hosts/shared/window_scale.h"

#include <algorithm>
#include <limits>

namespace tessaline {

int scaledLength(int logical, std::uint32_t dpi) {
    // A dpi of 0 counts as kBaseDpi and leaves the length unchanged; twice kBaseDpi turns 1280
    // into 2560.
    const std::int64_t effectiveDpi = dpi == 0 ? kBaseDpi : dpi;
    // |logical| < 2^31 and dpi < 2^32, so the product stays below 2^63.
    const std::int64_t scaled = std::int64_t{logical} * effectiveDpi / std::int64_t{kBaseDpi};
    return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

WindowFrame scaledFrame(const WindowFrame& logical, std::uint32_t dpi) {
    return {scaledLength(logical.x, dpi), scaledLength(logical.y, dpi),
            scaledLength(logical.width, dpi), scaledLength(logical.height, dpi)};
}

}  // namespace tessaline
