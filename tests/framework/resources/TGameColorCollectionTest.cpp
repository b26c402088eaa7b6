/*
 * Checks the game palette: the 16 base colours and the 136 extended pairings. It also covers the
 * FindSimilarRGB nearest-colour search in both similarity modes, the static RGB lookup cache,
 * frame alternation driven by Update, and the global accessor. evenFrame, alternatePalettes and
 * the lookup cache are statics shared by every collection. The fixture therefore resets them
 * around each test. Calling SetSimilarityAlgorithm also empties the cache, even when the mode does
 * not change.
 */
#include "framework/resources/TGameColorCollection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

std::string rgb(const TColor& c) {
    return c.ToRGBString(",");
}

// A game colour that counts how often its distance is measured.
class TCountingGameColor : public TGameColor {
public:
    // Counts each call, so a test can prove whether the search measured this entry at all.
    std::shared_ptr<TColor> GetEffectiveColor() override {
        ++measured;
        return TGameColor::GetEffectiveColor();
    }
    int measured = 0;
};

// Each test starts from the documented start state of the class globals.
class TGameColorCollectionTest : public ::testing::Test {
protected:
    // The algorithm call is what empties the shared lookup cache, so every test starts without
    // cached answers.
    void SetUp() override {
        TGameColorCollection::evenFrame = 0;
        TGameColorCollection::alternatePalettes = 1;
        collection.SetSimilarityAlgorithm(TGameColorCollection::SIMILAR_MODE_CIELAB);
    }
    // Repeating SetUp on teardown keeps a test's changes to the statics from leaking into later
    // tests or suites.
    void TearDown() override { SetUp(); }

    TGameColorCollection collection;
};

TEST_F(TGameColorCollectionTest, BasePaletteOfSixteenColours) {
    ASSERT_EQ(collection.basePalette.size(), 16u);
    EXPECT_EQ(rgb(*collection.basePalette[0]), "0,0,0");
    EXPECT_EQ(rgb(*collection.basePalette[1]), "255,255,255");
    EXPECT_EQ(rgb(*collection.basePalette[6]), "72,58,170");
    EXPECT_EQ(rgb(*collection.basePalette[14]), "134,122,222");
    EXPECT_EQ(rgb(*collection.basePalette[15]), "179,179,179");
    for (const auto& entry : collection.basePalette) {
        EXPECT_EQ(entry->a, 1.0f);
        EXPECT_EQ(entry->baseColor1, nullptr);
    }
}

TEST_F(TGameColorCollectionTest, ExtendedPalettePairsEveryBaseColourWithItselfAndTheLaterOnes) {
    // 136 = 16 * 17 / 2: each base colour i is paired with every j >= i, including itself.
    ASSERT_EQ(collection.extendedPalette.size(), 136u);
    size_t index = 0;
    for (size_t i = 0; i < 16; ++i) {
        for (size_t j = i; j < 16; ++j, ++index) {
            const auto& entry = collection.extendedPalette[index];
            EXPECT_EQ(entry->baseColor1, collection.basePalette[i]) << index;
            // Pairing a colour with itself stores no second base colour.
            if (j == i) {
                EXPECT_EQ(entry->baseColor2, nullptr) << index;
            } else {
                EXPECT_EQ(entry->baseColor2, collection.basePalette[j]) << index;
            }
            // Before any Update, every extended entry shows the value of its first base colour.
            EXPECT_EQ(rgb(*entry), rgb(*collection.basePalette[i])) << index;
        }
    }
}

TEST_F(TGameColorCollectionTest, ExactBaseColourSkipsThePairings) {
    auto spy = std::make_shared<TCountingGameColor>();
    spy->baseColor1 = collection.basePalette[0];
    spy->baseColor2 = collection.basePalette[1];
    // Placed first so it is the first pairing the search reaches; its bases are black and white.
    collection.extendedPalette.insert(collection.extendedPalette.begin(), spy);

    // An exact base-colour hit returns before any pairing is measured, so the spy's count stays 0.
    EXPECT_EQ(collection.FindSimilarRGB(255, 255, 255, nullptr), collection.basePalette[1]);
    EXPECT_EQ(spy->measured, 0);
    // Midway between black and white: the pairing's average matches exactly.
    EXPECT_EQ(collection.FindSimilarRGB(127, 127, 127, nullptr), spy);
    EXPECT_EQ(spy->measured, 1);
}

TEST_F(TGameColorCollectionTest, AColourMidwayMapsToThePairing) {
    for (const int32_t mode :
         {TGameColorCollection::SIMILAR_MODE_CIELAB, TGameColorCollection::SIMILAR_MODE_EUCLIDEAN}) {
        collection.SetSimilarityAlgorithm(mode);
        // extendedPalette[1] is the pairing of base 0 (black) and base 1 (white). Its effective
        // colour averages to (0 + 255) / 2 = 127, truncated, which matches exactly in both modes.
        const auto found = collection.FindSimilarRGB(127, 127, 127, nullptr);
        EXPECT_EQ(found, collection.extendedPalette[1]) << mode;
        EXPECT_EQ(rgb(*found->GetEffectiveColor()), "127,127,127");
    }
}

TEST_F(TGameColorCollectionTest, NearestColourByEuclideanDistance) {
    collection.SetSimilarityAlgorithm(TGameColorCollection::SIMILAR_MODE_EUCLIDEAN);
    // Dark blue is nearest to the average of black and entry 6 (36, 29, 85).
    EXPECT_EQ(collection.FindSimilarRGB(0, 0, 100, nullptr), collection.extendedPalette[6]);
    EXPECT_EQ(collection.FindSimilarRGB(140, 137, 139, nullptr), collection.basePalette[12]);
    // Ties keep the earlier entry: the base colour beats its plain pairing.
    EXPECT_EQ(collection.FindSimilarRGB(146, 74, 64, nullptr), collection.basePalette[2]);
}

TEST_F(TGameColorCollectionTest, AnswersAreCachedByTheRgbKeyUntilTheAlgorithmChanges) {
    const TColor white(255, 255, 255);
    // Measured against the colour given, cached under (10, 10, 10).
    EXPECT_EQ(collection.FindSimilarRGB(10, 10, 10, &white), collection.basePalette[1]);
    EXPECT_EQ(TGameColorCollection::_rgbLookupCacheCount, 1);
    EXPECT_EQ(collection.FindSimilarRGB(10, 10, 10, nullptr), collection.basePalette[1]);
    // Switching the mode empties the cache, so (10, 10, 10) is measured afresh and now maps to
    // black.
    collection.SetSimilarityAlgorithm(TGameColorCollection::SIMILAR_MODE_CIELAB);
    EXPECT_EQ(TGameColorCollection::_rgbLookupCacheCount, 0);
    EXPECT_EQ(collection.FindSimilarRGB(10, 10, 10, nullptr), collection.basePalette[0]);
}

TEST_F(TGameColorCollectionTest, CacheEmptiesItselfPastFiveHundredAnswers) {
    // The keys (i % 256, i / 256, 0) are distinct for i = 0..500, so 501 answers are stored. The
    // next new key empties the cache first and then stores only itself.
    for (int32_t i = 0; i <= TGameColorCollection::RGB_LOOKUP_CACHE_LIMIT; ++i) {
        collection.FindSimilarRGB(i % 256, i / 256, 0, nullptr);
    }
    EXPECT_EQ(TGameColorCollection::_rgbLookupCacheCount, 501);
    EXPECT_EQ(TGameColorCollection::_rgbLookupCache.size(), 501u);
    collection.FindSimilarRGB(0, 0, 200, nullptr);
    EXPECT_EQ(TGameColorCollection::_rgbLookupCacheCount, 1);
    EXPECT_EQ(TGameColorCollection::_rgbLookupCache.size(), 1u);
}

TEST_F(TGameColorCollectionTest, SimilarCopiesAndNullColours) {
    // Null input gives a null result, and MakeSimilar with neither colour returns 0.
    EXPECT_EQ(collection.FindSimilar(nullptr), nullptr);
    EXPECT_EQ(collection.CreateSimilar(nullptr), nullptr);
    EXPECT_EQ(collection.MakeSimilar(nullptr, nullptr), 0);
    const TColor nearlyWhite(250, 252, 251, 0.5f);
    // A null target with a source still returns 1.
    EXPECT_EQ(collection.MakeSimilar(nullptr, &nearlyWhite), 1);

    TColor target(1, 2, 3);
    // The target's RGB is overwritten with the nearest palette colour; (250, 252, 251) maps to
    // white.
    EXPECT_EQ(collection.MakeSimilar(&target, &nearlyWhite), 1);
    EXPECT_EQ(rgb(target), "255,255,255");

    const TColor midway(127, 127, 127);
    // CreateSimilar returns a new object rather than the palette entry. Its base colours are
    // separate objects holding the same values.
    const auto similar = collection.CreateSimilar(&midway);
    ASSERT_TRUE(similar);
    EXPECT_NE(similar, collection.extendedPalette[1]);
    ASSERT_TRUE(similar->baseColor2);
    EXPECT_EQ(rgb(*similar->baseColor2), "255,255,255");
    EXPECT_NE(similar->baseColor2, collection.basePalette[1]);
}

TEST_F(TGameColorCollectionTest, PairedEntriesAlternateEveryFrame) {
    // While alternatePalettes is 1, each Update flips evenFrame. A pairing shows base 2 on odd
    // frames and base 1 on even ones, while a single-base entry always shows its one colour.
    const auto& pair = collection.extendedPalette[1];   // black and white
    const auto& plain = collection.extendedPalette[16]; // white alone
    collection.Update();
    EXPECT_EQ(TGameColorCollection::evenFrame, 1);
    EXPECT_EQ(rgb(*pair), "255,255,255");
    collection.Update();
    EXPECT_EQ(TGameColorCollection::evenFrame, 0);
    EXPECT_EQ(rgb(*pair), "0,0,0");
    collection.Update();
    EXPECT_EQ(rgb(*pair), "255,255,255");
    EXPECT_EQ(rgb(*plain), "255,255,255");

    // With alternation off, a pairing shows its average on every frame.
    TGameColorCollection::alternatePalettes = 0;
    for (int frame = 0; frame < 3; ++frame) {
        collection.Update();
        EXPECT_EQ(rgb(*pair), "127,127,127");
        EXPECT_EQ(rgb(*plain), "255,255,255");
    }
}

// Lookups run on a second thread while the main thread switches frames; every lookup must still
// return an entry.
TEST_F(TGameColorCollectionTest, LookupsOnAnotherThreadWhileFramesSwitch) {
    std::atomic<int> found{0};
    std::thread loader([&] {
        for (int32_t i = 0; i < 600; ++i) {
            if (collection.FindSimilarRGB(i % 256, (i * 7) % 256, (i * 13) % 256, nullptr)) {
                ++found;
            }
        }
    });
    for (int frame = 0; frame < 600; ++frame) {
        collection.Update();
    }
    loader.join();
    EXPECT_EQ(found.load(), 600);
}

TEST(GameColorCollection, OneCollectionForTheWholeGame) {
    // Every call returns the same instance, already filled with the base palette.
    TGameColorCollection& first = GameColorCollection();
    EXPECT_EQ(&first, &GameColorCollection());
    EXPECT_EQ(first.basePalette.size(), 16u);
}

} // namespace
