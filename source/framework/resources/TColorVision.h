#pragma once

#include <array>
#include <cstdint>
#include <vector>

// How colours look to players with a colour-vision deficiency, and how far
// apart two colours are. The deficiencies are simulated at full severity with
// the model of Machado, Oliveira and Fernandes (2009): one 3 x 3 matrix per
// deficiency on linear RGB. Distances are CIEDE2000 on CIELAB (D65). The game
// uses this to choose the player colours of its colour-vision palette (the
// search is tools/palette) and to check them.
class TColorVision {
public:
    enum EView : int32_t {
        VIEW_NORMAL = 0,
        VIEW_PROTANOPIA = 1,
        VIEW_DEUTERANOPIA = 2,
        VIEW_TRITANOPIA = 3,
        VIEW_COUNT = 4,
    };
    struct TRgb {
        int32_t r = 0, g = 0, b = 0;
    };
    struct TLab {
        double L = 0.0, a = 0.0, b = 0.0;
    };

    // The colour as seen with the deficiency, in CIELAB (VIEW_NORMAL: as it is).
    static TLab LabAsSeen(const TRgb& colour, EView view);
    // The CIEDE2000 colour difference of two CIELAB colours.
    static double DeltaE2000(const TLab& x, const TLab& y);
    // The smallest CIEDE2000 distance between any two of the colours in any
    // of the views; 0 for fewer than two colours.
    static double SmallestDistance(const std::vector<TRgb>& colours, const std::vector<EView>& views);
    // The three deficiencies.
    static const std::vector<EView>& Deficiencies();

    // The colour-vision palette: the colours of the six races chosen by
    // tools/palette so that every two of them, and each of them and nobody's
    // grey, stay apart under every deficiency (and with normal vision).
    static const std::vector<TRgb>& SafeRaceColours();
};
