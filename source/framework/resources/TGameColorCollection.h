#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/resources/TGameColor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The game's palette: 16 base colours and the 136 pairings of two of them
// (each base colour with itself and with every later one). Paired colours
// alternate between their two base colours from frame to frame when palette
// alternation is on, so the eye sees a third colour; with it off they show
// their average. The collection also finds the palette entry nearest to any
// RGB colour, which converts artwork to the palette. Palette entry n in the
// rest of the game means base entry n. Lookups may run on the loader thread
// while the main thread switches the palette: both hold `_lock`.
class TGameColorCollection : public TObject {
    ORBIVANE_CLASS(TGameColorCollection, TObject)
public:
    // How FindSimilarRGB measures the distance of two colours.
    static constexpr int32_t SIMILAR_MODE_CIELAB = 0;
    static constexpr int32_t SIMILAR_MODE_EUCLIDEAN = 1;
    // The lookup cache is emptied once it holds more than this many answers.
    static constexpr int32_t RGB_LOOKUP_CACHE_LIMIT = 500;

    // Builds both palettes.
    TGameColorCollection();

    // Empties the cache of nearest-colour answers.
    virtual void _ClearRGBLookupCache();
    // Chooses the distance measure (SIMILAR_MODE_*) and empties the cache.
    virtual void SetSimilarityAlgorithm(int32_t mode);
    // FindSimilarRGB of the colour's own values (null for null).
    virtual std::shared_ptr<TGameColor> FindSimilar(const TColor* color);
    // The palette entry nearest to (r, g, b): base colours first, the
    // pairings only when no base colour matches exactly; ties keep the
    // earlier entry. `color`, when given, is the colour measured against
    // (else (r, g, b) with alpha 1). Answers are cached under "r,g,b".
    virtual std::shared_ptr<TGameColor> FindSimilarRGB(int32_t r, int32_t g, int32_t b, const TColor* color);
    // Copies the entry nearest to color into target (into a throw-away
    // colour when target is null). 0 when color is null, else 1.
    virtual int32_t MakeSimilar(TColor* target, const TColor* color);
    // A new game colour equal to the entry nearest to color (null for null).
    virtual std::shared_ptr<TGameColor> CreateSimilar(const TColor* color);
    // One frame of palette alternation: flips `evenFrame` and shows every
    // paired entry's first or second base colour (alternation on) or their
    // average (off). Called once per rendered frame.
    virtual void Update();

    std::vector<std::shared_ptr<TGameColor>> basePalette;
    std::vector<std::shared_ptr<TGameColor>> extendedPalette;

    // 1 on the frames that show the second base colour of paired entries.
    static inline int32_t evenFrame = 0;
    // 1 while paired entries alternate, 0 while they show their average.
    static inline int32_t alternatePalettes = 1;
    static inline int32_t _similarityAlgorithm = SIMILAR_MODE_CIELAB;
    static inline std::map<std::string, std::shared_ptr<TGameColor>> _rgbLookupCache;
    static inline int32_t _rgbLookupCacheCount = 0;

private:
    // Guards the cache and the palette entries' own values.
    static inline std::recursive_mutex _lock;
};

// The one colour collection of the game, created on first use.
TGameColorCollection& GameColorCollection();
