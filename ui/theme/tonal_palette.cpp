/*
 * Converts between sRGB and CIELAB to make colours of one hue at a chosen lightness. The
 * constructor keeps only the seed's hue angle; the chroma comes from the caller and the lightness
 * from each call of tone(). That method asks fromLab for the colour, and a refusal there starts a
 * search for the largest chroma that fits.
 */
#include "ui/theme/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tessaline {
namespace {

// CIE standard illuminant D65, the white point of sRGB.
constexpr std::array<double, 3> kWhite{0.95047, 1.0, 1.08883};
// These make the two branches of labF meet: at t = 216 / 24389, kKappa * t is 8, and (8 + 16) /
// 116 equals the cube root, 6 / 29.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double linearise(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Inverse of linearise; the thresholds are the same point on either side, as 0.04045 / 12.92 is
// about 0.0031308.
double delinearise(double channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

double labF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }

// The cube exceeds kEpsilon just when labF would have taken its cube root branch, so it can pick
// the branch itself.
double labFInverse(double f) {
    const double cube = f * f * f;
    return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
}

struct Lab {
    double l, a, b;
};

Lab toLab(const QColor& color) {
    const double r = linearise(color.redF());
    const double g = linearise(color.greenF());
    const double b = linearise(color.blueF());
    // Each row of the matrix sums to its white component, so white gives x = y = z = 1 and thus l
    // = 100, a = b = 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhite[0];
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhite[1];
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhite[2];
    return {116.0 * labF(y) - 16.0, 500.0 * (labF(x) - labF(y)), 200.0 * (labF(y) - labF(z))};
}

// The sRGB colour of the Lab value, or nothing when it lies outside sRGB.
std::optional<QColor> fromLab(const Lab& lab) {
    const double fy = (lab.l + 16.0) / 116.0;
    const double x = labFInverse(fy + lab.a / 500.0) * kWhite[0];
    const double y = labFInverse(fy) * kWhite[1];
    const double z = labFInverse(fy - lab.b / 200.0) * kWhite[2];
    const std::array<double, 3> linear{
        3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
        -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
        0.0556434 * x - 0.2040259 * y + 1.0572252 * z,
    };
    constexpr double kSlack = 1e-4;  // rounding at the gamut's edge
    std::array<double, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (linear[i] < -kSlack || linear[i] > 1.0 + kSlack) return std::nullopt;
        // Pulls values admitted by the slack, such as 1.00005, back into range.
        channels[i] = delinearise(std::clamp(linear[i], 0.0, 1.0));
    }
    return QColor::fromRgbF(static_cast<float>(channels[0]), static_cast<float>(channels[1]),
                            static_cast<float>(channels[2]));
}

}  // namespace

// The angle carries meaning only for a seed with some colour; for a grey, a and b are both close
// to zero.
TonalPalette::TonalPalette(const QColor& seed, double chroma)
    : hueRadians_(std::atan2(toLab(seed).b, toLab(seed).a)), chroma_(chroma) {}

QColor TonalPalette::tone(double lightness) const {
    const auto at = [&](double chroma) {
        return fromLab({lightness, chroma * std::cos(hueRadians_), chroma * std::sin(hueRadians_)});
    };
    if (auto color = at(chroma_)) return *color;
    // Bisect for the largest chroma that sRGB can show; chroma 0 (grey) always can.
    double shown = 0.0;
    // Throughout the loop, shown fits and refused does not. The final dereference relies on this,
    // and on a lightness within 0 to 100, where grey fits. From 40, the first try is 20; if that
    // fits, the next is 30.
    double refused = chroma_;
    constexpr int kSteps = 20;  // halves the interval to well below one 8-bit step
    for (int step = 0; step < kSteps; ++step) {
        const double middle = (shown + refused) / 2.0;
        (at(middle) ? shown : refused) = middle;
    }
    return *at(shown);
}

}  // namespace tessaline
