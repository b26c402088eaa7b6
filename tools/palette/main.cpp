// orbivane-palette: chooses the six races' colours of the colour-vision
// palette by measurement. Every colour is looked at as players with
// protanopia, deuteranopia and tritanopia (full severity) and with normal
// vision see it; the set keeps the smallest CIEDE2000 distance between any
// two races, and between a race and nobody's grey, as large as it can. Every
// candidate must also stand out from the black of space. Prints the smallest
// distance of the designed colours and of the chosen set, and the set as the
// lines of TColorVision::SafeRaceColours.
//
//   orbivane-palette [--restarts N]
#include "framework/resources/TColorVision.h"
#include "framework/resources/TGameColorCollection.h"
#include "game/rules/TGame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

namespace {

using TRgb = TColorVision::TRgb;
using TLab = TColorVision::TLab;
constexpr int32_t VIEWS = TColorVision::VIEW_COUNT;
constexpr size_t RACES = 6;
// Channel levels of the candidates: 0, 17, ..., 255.
constexpr int32_t LEVEL_STEP = 17;
// The least distance from the black of space, in every view.
constexpr double LEAST_FROM_BLACK = 40.0;

struct TCandidate {
    TRgb rgb;
    std::array<TLab, VIEWS> seen;
};

TCandidate candidate(const TRgb& rgb) {
    TCandidate c{rgb, {}};
    for (int32_t v = 0; v < VIEWS; ++v) {
        c.seen[static_cast<size_t>(v)] = TColorVision::LabAsSeen(rgb, static_cast<TColorVision::EView>(v));
    }
    return c;
}

// The smallest distance of two candidates over every view.
double apart(const TCandidate& x, const TCandidate& y) {
    double least = INFINITY;
    for (size_t v = 0; v < VIEWS; ++v) {
        least = std::min(least, TColorVision::DeltaE2000(x.seen[v], y.seen[v]));
    }
    return least;
}

// The smallest distance of a set (indices into `all`) with the fixed grey.
double spread(const std::vector<TCandidate>& all, const std::vector<size_t>& set, const TCandidate& grey) {
    double least = INFINITY;
    for (size_t i = 0; i < set.size(); ++i) {
        least = std::min(least, apart(all[set[i]], grey));
        for (size_t j = i + 1; j < set.size(); ++j) {
            least = std::min(least, apart(all[set[i]], all[set[j]]));
        }
    }
    return least;
}

// Replaces one member at a time with the candidate that raises the smallest
// distance most, until no replacement raises it.
double improve(const std::vector<TCandidate>& all, std::vector<size_t>& set, const TCandidate& grey) {
    double best = spread(all, set, grey);
    for (bool better = true; better;) {
        better = false;
        for (size_t slot = 0; slot < set.size(); ++slot) {
            // The smallest distance among the others, which the slot cannot change.
            std::vector<size_t> others = set;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(slot));
            const double fixed = spread(all, others, grey);
            for (size_t c = 0; c < all.size(); ++c) {
                double least = std::min(fixed, apart(all[c], grey));
                for (size_t k = 0; k < others.size() && least > best; ++k) {
                    least = std::min(least, apart(all[c], all[others[k]]));
                }
                if (least > best + 1e-9) {
                    best = least;
                    set[slot] = c;
                    better = true;
                }
            }
        }
    }
    return best;
}

std::vector<TRgb> paletteColours(bool safe) {
    std::vector<TRgb> colours;
    for (const auto& colour : TGame::RaceColours(safe)) {
        colours.push_back(TRgb{colour->r, colour->g, colour->b});
    }
    // Race IDs 0 to 7: nobody, the six races, the rebels (nobody's grey again).
    colours.pop_back();
    return colours;
}

} // namespace

int main(int argc, char** argv) {
    int32_t restarts = 40;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--restarts") == 0) {
            restarts = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    const auto& palette = GameColorCollection().basePalette;
    const TRgb greyRgb{palette[TGame::RACE_PALETTE_ENTRIES[0]]->r, palette[TGame::RACE_PALETTE_ENTRIES[0]]->g,
                       palette[TGame::RACE_PALETTE_ENTRIES[0]]->b};
    const TCandidate grey = candidate(greyRgb);
    const TCandidate black = candidate(TRgb{0, 0, 0});

    std::vector<TCandidate> all;
    for (int32_t r = 0; r <= 255; r += LEVEL_STEP) {
        for (int32_t g = 0; g <= 255; g += LEVEL_STEP) {
            for (int32_t b = 0; b <= 255; b += LEVEL_STEP) {
                TCandidate c = candidate(TRgb{r, g, b});
                if (apart(c, black) >= LEAST_FROM_BLACK) {
                    all.push_back(c);
                }
            }
        }
    }
    std::printf("candidates: %zu colours (channels in steps of %d, at least %.0f from black in every view)\n",
                all.size(), LEVEL_STEP, LEAST_FROM_BLACK);

    std::mt19937 generator(20261213u);
    std::vector<size_t> best;
    double bestSpread = -1.0;
    for (int32_t run = 0; run < restarts; ++run) {
        std::vector<size_t> set;
        std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
        while (set.size() < RACES) {
            const size_t c = pick(generator);
            if (std::find(set.begin(), set.end(), c) == set.end()) {
                set.push_back(c);
            }
        }
        const double spreadOfRun = improve(all, set, grey);
        if (spreadOfRun > bestSpread) {
            bestSpread = spreadOfRun;
            best = set;
        }
    }

    // The races keep colours near their designed ones: of all orders of the
    // chosen set, the one closest to the design (normal vision).
    const std::vector<TRgb> designed = paletteColours(false);
    std::vector<size_t> order(RACES);
    std::iota(order.begin(), order.end(), 0);
    std::vector<size_t> bestOrder = order;
    double bestCost = INFINITY;
    do {
        double cost = 0.0;
        for (size_t race = 0; race < RACES; ++race) {
            cost += TColorVision::DeltaE2000(
                TColorVision::LabAsSeen(designed[race + 1], TColorVision::VIEW_NORMAL),
                all[best[order[race]]].seen[TColorVision::VIEW_NORMAL]);
        }
        if (cost < bestCost) {
            bestCost = cost;
            bestOrder = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));

    std::vector<TRgb> chosen = {greyRgb};
    for (size_t race = 0; race < RACES; ++race) {
        chosen.push_back(all[best[bestOrder[race]]].rgb);
    }
    const auto& deficiencies = TColorVision::Deficiencies();
    const std::vector<TColorVision::EView> normal = {TColorVision::VIEW_NORMAL};
    std::printf("designed colours: smallest distance %.2f under the deficiencies, %.2f with normal vision\n",
                TColorVision::SmallestDistance(designed, deficiencies),
                TColorVision::SmallestDistance(designed, normal));
    std::printf("chosen colours:   smallest distance %.2f under the deficiencies, %.2f with normal vision\n",
                TColorVision::SmallestDistance(chosen, deficiencies),
                TColorVision::SmallestDistance(chosen, normal));
    const std::vector<TRgb> inGame = paletteColours(true);
    std::printf("in the game now:  smallest distance %.2f under the deficiencies\n",
                TColorVision::SmallestDistance(inGame, deficiencies));
    std::printf("races 1 to 6:");
    for (size_t race = 1; race < chosen.size(); ++race) {
        std::printf(" {%d, %d, %d}%s", chosen[race].r, chosen[race].g, chosen[race].b,
                    race + 1 < chosen.size() ? "," : "\n");
    }
    return 0;
}
