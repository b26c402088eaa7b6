/*
 * Holds the 16-colour base palette and an extended palette of every pair of base colours, and maps
 * any RGB colour to its nearest entry. FindSimilarRGB measures against each entry's effective
 * colour, so its answer does not depend on which base colour Update has made an entry show this
 * frame. One recursive mutex guards the lookup cache, the similarity mode and the frame switch,
 * which lets MakeSimilar hold it while it calls FindSimilar.
 */
#include "framework/resources/TGameColorCollection.h"

#include "framework/base/TNumber.h"

ORBIVANE_DEFINE_CLASS(TGameColorCollection, [](TClassBuilder<TGameColorCollection>& c) {
    c.Field("basePalette", &TGameColorCollection::basePalette);
    c.Field("extendedPalette", &TGameColorCollection::extendedPalette);
})

namespace {
// The 16 base colours.
constexpr int32_t kBasePalette[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {146, 74, 64},   {132, 197, 204}, {147, 87, 182},  {114, 177, 75},
    {72, 58, 170},   {213, 223, 124}, {153, 105, 45},  {103, 82, 0},    {193, 129, 120}, {96, 96, 96},
    {138, 138, 138}, {179, 236, 145}, {134, 122, 222}, {179, 179, 179},
};

// The nearest entry found so far while scanning the palettes.
struct TNearest {
    std::shared_ptr<TGameColor> color;
    float distance = 0.0f;
};
} // namespace

TGameColorCollection::TGameColorCollection() {
    for (const auto& rgb : kBasePalette) {
        basePalette.push_back(TGameColor::Create(rgb[0], rgb[1], rgb[2], 1.0f));
    }
    for (size_t i = 0; i < basePalette.size(); ++i) {
        // Pairs with j >= i give 16 * 17 / 2 = 136 entries; the 16 with j == i have only base
        // colour 1, so their effective colour is the entry itself.
        for (size_t j = i; j < basePalette.size(); ++j) {
            auto entry = std::make_shared<TGameColor>();
            entry->baseColor1 = basePalette[i];
            if (j > i) {
                entry->baseColor2 = basePalette[j];
            }
            // Gives every entry its own values before the first Update runs.
            entry->ActivateColor(1);
            // Computed now, so later lookups on the loader thread only read it.
            entry->GetEffectiveColor();
            extendedPalette.push_back(entry);
        }
    }
}

void TGameColorCollection::_ClearRGBLookupCache() {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    _rgbLookupCache.clear();
    _rgbLookupCacheCount = 0;
}

void TGameColorCollection::SetSimilarityAlgorithm(int32_t mode) {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    _similarityAlgorithm = mode;
    _ClearRGBLookupCache();
}

std::shared_ptr<TGameColor> TGameColorCollection::FindSimilar(const TColor* color) {
    if (!color) {
        return nullptr;
    }
    return FindSimilarRGB(color->r, color->g, color->b, color);
}

std::shared_ptr<TGameColor> TGameColorCollection::FindSimilarRGB(int32_t r, int32_t g, int32_t b,
                                                                 const TColor* color) {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    // The key holds only r, g and b, so a later call with the same channels returns the cached
    // entry even when `color` differs in other respects.
    const std::string key =
        TNumber::FormatLong(r) + "," + TNumber::FormatLong(g) + "," + TNumber::FormatLong(b);
    if (const auto cached = _rgbLookupCache.find(key); cached != _rgbLookupCache.end()) {
        return cached->second;
    }
    const TColor plain(r, g, b, 1.0f);
    const TColor& measured = color ? *color : plain;
    float labL = 0.0f;
    float labA = 0.0f;
    float labB = 0.0f;
    measured.ToLAB(labL, labA, labB);
    const bool euclidean = _similarityAlgorithm == SIMILAR_MODE_EUCLIDEAN;

    TNearest best;
    // Scans one palette in index order; a later entry wins only when
    // strictly nearer, and an exact match ends the scan.
    const auto scan = [&](const std::vector<std::shared_ptr<TGameColor>>& palette) {
        for (const auto& entry : palette) {
            if (!entry) {
                continue;
            }
            const auto effective = entry->GetEffectiveColor();
            const float distance = euclidean ? static_cast<float>(effective->GetEuclideanDistance(&measured))
                                             : effective->GetCIELABDelta_ByLAB(labL, labA, labB);
            // Ties keep the earlier entry, so a base colour beats an extended entry at the same
            // distance, and an exact base match skips the extended palette.
            if (!best.color || distance < best.distance) {
                best.color = entry;
                best.distance = distance;
            }
            if (distance == 0.0f) {
                return;
            }
        }
    };
    scan(basePalette);
    if (!best.color || best.distance > 0.0f) {
        scan(extendedPalette);
    }

    // The whole cache is dropped once more than RGB_LOOKUP_CACHE_LIMIT results are stored, then
    // the new one is added; each insertion follows a miss, so the count matches the map's size.
    if (_rgbLookupCacheCount > RGB_LOOKUP_CACHE_LIMIT) {
        _ClearRGBLookupCache();
    }
    _rgbLookupCache[key] = best.color;
    _rgbLookupCacheCount += 1;
    return best.color;
}

int32_t TGameColorCollection::MakeSimilar(TColor* target, const TColor* color) {
    if (!color) {
        return 0;
    }
    // Held while copying: the frame switch may be changing the entry's values.
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    TGameColor discarded;
    // With a null target the match is copied into a throwaway colour and the result is still 1;
    // only a null color gives 0.
    TColor& into = target ? *target : discarded;
    into.CopyFrom(FindSimilar(color).get());
    return 1;
}

std::shared_ptr<TGameColor> TGameColorCollection::CreateSimilar(const TColor* color) {
    if (!color) {
        return nullptr;
    }
    auto result = std::make_shared<TGameColor>();
    MakeSimilar(result.get(), color);
    return result;
}

void TGameColorCollection::Update() {
    const std::lock_guard<std::recursive_mutex> guard(_lock);
    const int32_t previous = evenFrame;
    evenFrame = 1 - previous;
    // A previous value of 0 gives mode 2 and 1 gives mode 1, so paired entries alternate base
    // colours each frame; without alternation they show their average.
    const int32_t mode = alternatePalettes ? 2 - previous : 0;
    for (const auto& entry : extendedPalette) {
        if (entry) {
            entry->ActivateColor(mode);
        }
    }
}

TGameColorCollection& GameColorCollection() {
    static TGameColorCollection collection;
    return collection;
}
