/*
 * Converts 8-bit RGB colours to CIELAB, optionally after passing them through a colour-vision
 * deficiency matrix, and measures CIEDE2000 distances between them. LabAsSeen decodes each channel
 * to linear light, applies the chosen matrix, then goes through XYZ to Lab. SmallestDistance
 * converts every colour once per view and compares every pair with DeltaE2000. The two static
 * lists are built on first call and returned by reference.
 */
#include "framework/resources/TColorVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix PROTANOPIA = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double toLinear(int32_t channel) {
    // Channels outside 0..255 are clamped first; the sRGB curve is linear up to 0.04045 and a 2.4
    // power above it, e.g. 128 gives 0.502 and then about 0.216.
    const double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labF(double t) {
    constexpr double delta = 6.0 / 29.0;
    // Below (6/29)^3, about 0.008856, a straight line replaces the cube root; at that point both
    // pieces give 6/29, so the function stays continuous.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double radians(double degreesValue) {
    return degreesValue * std::numbers::pi / 180.0;
}

} // namespace

TColorVision::TLab TColorVision::LabAsSeen(const TRgb& colour, EView view) {
    std::array<double, 3> rgb = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
    const Matrix* matrix = view == VIEW_PROTANOPIA     ? &PROTANOPIA
                           : view == VIEW_DEUTERANOPIA ? &DEUTERANOPIA
                           : view == VIEW_TRITANOPIA   ? &TRITANOPIA
                                                       : nullptr;
    // VIEW_NORMAL, and any other value such as VIEW_COUNT, gets no matrix and keeps the colour as
    // it is.
    if (matrix) {
        std::array<double, 3> seen{};
        for (size_t row = 0; row < 3; ++row) {
            const auto& m = (*matrix)[row];
            // The simulated channels can fall outside 0..1, so each is clamped back into range
            // before the XYZ step.
            seen[row] = std::clamp(m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2], 0.0, 1.0);
        }
        rgb = seen;
    }
    // Linear sRGB to XYZ (D65), relative to the white point.
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return TLab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double TColorVision::DeltaE2000(const TLab& x, const TLab& y) {
    // Sharma, Wu and Dalal (2005), with kL = kC = kH = 1.
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2.0;
    const double c7 = std::pow(cMean, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    const auto hue = [](double b, double a) {
        // An achromatic colour has no defined hue, so it gets 0 degrees instead of whatever atan2
        // returns for 0, 0.
        if (a == 0.0 && b == 0.0) {
            return 0.0;
        }
        const double h = degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double hp1 = hue(x.b, a1), hp2 = hue(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // When either chroma is zero the hue difference is taken as 0; otherwise it is wrapped into
    // -180..180, e.g. hues 350 and 10 give -340 and then 20.
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    const double lMean = (x.L + y.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = hp1 + hp2;
    // The sum is halved only when both chromas are non-zero; across the 0/360 seam it is shifted
    // first, e.g. 350 and 10 sum to 360, which is not below 360, so the mean is (360 - 360) / 2 =
    // 0.
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0) {
            hMean /= 2.0;
        } else {
            hMean = hp1 + hp2 < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
                     0.32 * std::cos(radians(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(radians(4.0 * hMean - 63.0));
    // dTheta peaks at 30 for a mean hue of 275 and fades away from it; together with rC it forms
    // the rotation term rT that couples the chroma and hue differences.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    const double rT = -std::sin(radians(2.0 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    // Identical colours make dL, dC and dH all zero and so give 0.
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double TColorVision::SmallestDistance(const std::vector<TRgb>& colours, const std::vector<EView>& views) {
    // With at least two colours and one view there is always a pair, so INFINITY is never
    // returned; Deficiencies does not include VIEW_NORMAL, so normal vision counts only when views
    // holds it.
    if (colours.size() < 2 || views.empty()) {
        return 0.0;
    }
    double smallest = INFINITY;
    for (const EView view : views) {
        std::vector<TLab> seen;
        seen.reserve(colours.size());
        for (const TRgb& colour : colours) {
            seen.push_back(LabAsSeen(colour, view));
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            for (size_t j = i + 1; j < seen.size(); ++j) {
                smallest = std::min(smallest, DeltaE2000(seen[i], seen[j]));
            }
        }
    }
    return smallest;
}

const std::vector<TColorVision::EView>& TColorVision::Deficiencies() {
    static const std::vector<EView> views = {VIEW_PROTANOPIA, VIEW_DEUTERANOPIA, VIEW_TRITANOPIA};
    return views;
}

const std::vector<TColorVision::TRgb>& TColorVision::SafeRaceColours() {
    // Printed by `orbivane-palette` (tools/palette).
    static const std::vector<TRgb> colours = {{170, 102, 0}, {221, 238, 255}, {119, 170, 255},
                                              {0, 85, 238},  {255, 238, 204}, {238, 170, 0}};
    return colours;
}
