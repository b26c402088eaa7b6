/*
 * Tests how a background star is created, coloured and animated, on a platform fixture with no
 * real output. Create is checked by seeding a second generator with the same value and drawing
 * from it in the expected order, so any change to the order or ranges of Create's draws fails the
 * first test. The colour test fixes the darkest and brightest of variant 2's shades. The update
 * tests drive animPos and the twinkle timers with a fixed step of 1/30 s.
 */
#include "game/space/TBackgroundStar.h"

#include "framework/base/Random.h"
#include "framework/resources/TGameColorCollection.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TBackgroundStarTest : public NullPlatformFixture {
protected:
    // One update at 30 updates per second.
    const float step = 1.0f / 30.0f;
};

// The draws by hand mirror Create's: duration 40..60, a weighted variant 0..3, interval 20..40,
// then a delay 0..40. The Next32 that follows proves Create stopped drawing at exactly that point.
TEST_F(TBackgroundStarTest, CreateDrawsItsValuesInFieldOrderAndTheConstructorDrawsNothing) {
    TRandom byHand;
    byHand.Seed(17);
    const int32_t duration = byHand.Range(40, 60);
    const int32_t variant = byHand.RangeWeighted(0, 3, 0.2f);
    const int32_t interval = byHand.Range(20, 40);
    const int32_t delay = byHand.Range(0, 40);
    const uint32_t next = byHand.Next32();
    TRandom random;
    random.Seed(17);
    const TRandom program = ProgramRandom();
    const auto star = TBackgroundStar::Create(random);
    EXPECT_FLOAT_EQ(star->animDuration, static_cast<float>(duration) * 0.01f);
    EXPECT_EQ(star->variant, variant);
    EXPECT_EQ(star->twinkleInterval, interval);
    // The first wait is the interval plus the random delay. After a twinkle the timer goes back to
    // the interval alone, as the reset to 25 in the twinkle test shows.
    EXPECT_EQ(star->twinkleTimer, static_cast<float>(interval + delay));
    EXPECT_EQ(random.Next32(), next);
    EXPECT_EQ(star->animPos, 0);
    EXPECT_TRUE(star->colors.empty());
    // Only the given generator is drawn from.
    EXPECT_TRUE(ProgramRandom() == program);
    // A star restored from a savegame is made without touching any generator.
    random.Seed(17);
    // Default construction draws nothing: after reseeding to 17, the next Range(40, 60) still
    // gives the first duration.
    const TBackgroundStar plain;
    EXPECT_EQ(random.Range(40, 60), duration);
    EXPECT_TRUE(ProgramRandom() == program);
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
    // With a duration of 0.01 s, each 1/30 s step moves the pulse on by one. Before InitColors an
    // update leaves animPos at 0, and after step 10 it wraps to 0.
    star.animDuration = 0.01f;
    star.Update(step);
    EXPECT_EQ(star.animPos, 0);
    star.InitColors();
    for (int32_t i = 1; i <= 10; ++i) {
        star.Update(step);
        EXPECT_EQ(star.animPos, i);
    }
    star.Update(step);
    EXPECT_EQ(star.animPos, 0);
}

TEST_F(TBackgroundStarTest, ATwinkleStartsWhenItsTimerRunsOut) {
    TBackgroundStar star;
    star.twinkleInterval = 25;
    // A timer of 0.01 runs out within one 1/30 s step. It is reset to the interval (25), and a 0.8
    // s twinkle starts that is already shortened by that same step.
    star.twinkleTimer = 0.01f;
    star.Update(step);
    EXPECT_EQ(star.twinkleTimer, 25.0f);
    EXPECT_FLOAT_EQ(star.twinkleAnimTimer, 0.8f - step);
    // The step it is given is the one it runs by.
    star.Update(0.3f);
    EXPECT_FLOAT_EQ(star.twinkleAnimTimer, 0.8f - step - 0.3f);
}

} // namespace
