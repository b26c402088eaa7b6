/*
 * Checks the colour-vision helpers in three ways. DeltaE2000 is compared with published Lab
 * reference pairs. LabAsSeen is checked under each simulated deficiency, and SmallestDistance over
 * a small palette. The deficiency and palette tests feed LabAsSeen's output into DeltaE2000, so a
 * change in either function shows up in both tests.
 */
#include "framework/resources/TColorVision.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using C = TColorVision;

// Each pair is checked in both argument orders to a tolerance of 1e-4. A colour measured against
// itself must give exactly zero, not just a small number.
TEST(TColorVisionTest, DeltaE2000MatchesPublishedReferencePairs) {
    // Pairs and differences of the reference data of Sharma, Wu and Dalal (2005).
    const struct {
        C::TLab x, y;
        double difference;
    } cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(C::DeltaE2000(c.x, c.y), c.difference, 1e-4) << c.x.L << " " << c.x.a << " " << c.x.b;
        EXPECT_NEAR(C::DeltaE2000(c.y, c.x), c.difference, 1e-4) << "symmetric";
    }
    EXPECT_EQ(C::DeltaE2000({40.0, 10.0, -5.0}, {40.0, 10.0, -5.0}), 0.0);
}

TEST(TColorVisionTest, EachDeficiencyMergesItsOwnConfusionPairOnly) {
    // Converts both RGB colours to Lab as seen under the given view, then measures DeltaE2000
    // between the two results.
    const auto apart = [](const C::TRgb& x, const C::TRgb& y, C::EView view) {
        return C::DeltaE2000(C::LabAsSeen(x, view), C::LabAsSeen(y, view));
    };
    // Greys look the same to everyone.
    for (const C::EView view : {C::VIEW_PROTANOPIA, C::VIEW_DEUTERANOPIA, C::VIEW_TRITANOPIA}) {
        // Both identical-grey differences are summed, so a nonzero result from either the normal
        // view or the deficient view breaks the bound.
        EXPECT_LT(apart({128, 128, 128}, {128, 128, 128}, C::VIEW_NORMAL) +
                      apart({90, 90, 90}, {90, 90, 90}, view),
                  1e-9);
        // Simulating a deficiency must leave a mid grey within 0.01 of its normal-view Lab value.
        EXPECT_LT(
            C::DeltaE2000(C::LabAsSeen({128, 128, 128}, view), C::LabAsSeen({128, 128, 128}, C::VIEW_NORMAL)),
            0.01);
    }
    // Red and green merge for protanopia and deuteranopia, not for tritanopia;
    // yellow and violet merge for tritanopia only.
    const struct {
        C::TRgb x, y;
        // Indexed by the EView value itself, so the flags are written in enum order; the flag at
        // VIEW_NORMAL is never read by the loop.
        bool merges[C::VIEW_COUNT];
    } cases[] = {
        {{200, 30, 30}, {60, 140, 20}, {false, true, true, false}},
        {{240, 240, 80}, {250, 150, 250}, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        const double normal = apart(c.x, c.y, C::VIEW_NORMAL);
        for (const C::EView view : {C::VIEW_PROTANOPIA, C::VIEW_DEUTERANOPIA, C::VIEW_TRITANOPIA}) {
            const double seen = apart(c.x, c.y, view);
            // Merging means the deficient-view distance drops below 35% of the normal one, and
            // staying apart means it stays above 65%. For a normal distance of 40, a merge must be
            // under 14 and a non-merge over 26.
            if (c.merges[view]) {
                EXPECT_LT(seen, 0.35 * normal) << "view " << view;
            } else {
                EXPECT_GT(seen, 0.65 * normal) << "view " << view;
            }
        }
    }
}

// SmallestDistance takes the minimum DeltaE2000 over all colour pairs and all listed views.
TEST(TColorVisionTest, TheSmallestDistanceIsTheClosestPairInAnyView) {
    const std::vector<C::TRgb> colours = {{200, 30, 30}, {60, 140, 20}, {40, 60, 230}};
    const double normal = C::SmallestDistance(colours, {C::VIEW_NORMAL});
    const double deutan = C::SmallestDistance(colours, {C::VIEW_DEUTERANOPIA});
    EXPECT_LT(deutan, normal);
    // Adding the normal view cannot lower the minimum, because the deuteranopia distance is
    // already the smaller one.
    EXPECT_DOUBLE_EQ(C::SmallestDistance(colours, {C::VIEW_NORMAL, C::VIEW_DEUTERANOPIA}), deutan);
    EXPECT_DOUBLE_EQ(deutan, C::DeltaE2000(C::LabAsSeen(colours[0], C::VIEW_DEUTERANOPIA),
                                           C::LabAsSeen(colours[1], C::VIEW_DEUTERANOPIA)));
    // A single colour has no pair, and the result is 0.
    EXPECT_EQ(C::SmallestDistance({{1, 2, 3}}, {C::VIEW_NORMAL}), 0.0);
}

} // namespace
