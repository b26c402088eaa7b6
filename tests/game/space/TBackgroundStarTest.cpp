#include "game/space/TBackgroundStar.h"

#include "framework/base/Random.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/time/TDeltaTimer.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TBackgroundStarTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        TDeltaTimer::GetInstance().SetUpdateRate(30);
    }
};

TEST_F(TBackgroundStarTest, CreateDrawsItsValuesInFieldOrderAndTheConstructorDrawsNothing) {
    SeedRand(17);
    const int32_t duration = RandRange(40, 60);
    const int32_t variant = RandRangeWeighted(0, 3, 0.2f);
    const int32_t interval = RandRange(20, 40);
    const int32_t delay = RandRange(0, 40);
    const uint32_t next = RandNext32();
    SeedRand(17);
    const auto star = TBackgroundStar::Create();
    EXPECT_FLOAT_EQ(star->animDuration, static_cast<float>(duration) * 0.01f);
    EXPECT_EQ(star->variant, variant);
    EXPECT_EQ(star->twinkleInterval, interval);
    EXPECT_EQ(star->twinkleTimer, static_cast<float>(interval + delay));
    EXPECT_EQ(RandNext32(), next);
    EXPECT_EQ(star->animPos, 0);
    EXPECT_TRUE(star->colors.empty());
    // A star restored from a savegame is made without touching the generator.
    SeedRand(17);
    const TBackgroundStar plain;
    EXPECT_EQ(RandRange(40, 60), duration);
}

TEST_F(TBackgroundStarTest, ColoursAreFiveLevelsOfTheTint) {
    TBackgroundStar star;
    star.variant = 2;
    star.InitColors();
    ASSERT_EQ(star.colors.size(), 5u);
    EXPECT_EQ(star.colors[0], GameColorCollection().FindSimilarRGB(50, 0, 0, nullptr));
    EXPECT_EQ(star.colors[4], GameColorCollection().FindSimilarRGB(170, 120, 120, nullptr));
}

TEST_F(TBackgroundStarTest, ThePulseRunsZeroToTenOnceTheColoursExist) {
    TBackgroundStar star;
    star.animDuration = 0.01f;
    star.Update();
    EXPECT_EQ(star.animPos, 0);
    star.InitColors();
    for (int32_t i = 1; i <= 10; ++i) {
        star.Update();
        EXPECT_EQ(star.animPos, i);
    }
    star.Update();
    EXPECT_EQ(star.animPos, 0);
}

TEST_F(TBackgroundStarTest, ATwinkleStartsWhenItsTimerRunsOut) {
    TBackgroundStar star;
    star.twinkleInterval = 25;
    star.twinkleTimer = 0.01f;
    star.Update();
    EXPECT_EQ(star.twinkleTimer, 25.0f);
    EXPECT_FLOAT_EQ(star.twinkleAnimTimer, 0.8f - TDeltaTimer::GetInstance().GetDelta());
}

TEST_F(TBackgroundStarTest, RenderDrawsThePixelWithDepthParallaxAndTheTwinkleCross) {
    TBackgroundStar star;
    star.position->SetXYZ(100.0f, 50.0f, -1.0f);
    star.Render(10, 20);
    ASSERT_EQ(null->calls.size(), 1u);
    // Offsets at depth -1: trunc(10 * 0.8 + 0.2) = 8, trunc(20 * 0.8 + 0.2) = 16.
    EXPECT_EQ(null->calls[0].x, 108.0f);
    EXPECT_EQ(null->calls[0].y, 66.0f);
    EXPECT_EQ(star.colors.size(), 5u);
    null->calls.clear();
    star.twinkleAnimTimer = 0.5f;
    star.Render(0, 0);
    ASSERT_EQ(null->calls.size(), 3u);
    EXPECT_EQ(null->calls[0].w, 3.0f);
    EXPECT_EQ(null->calls[1].h, 3.0f);
    EXPECT_EQ(Platform().State().colorR, 255);
}

} // namespace
