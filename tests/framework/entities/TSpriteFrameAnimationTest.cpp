/*
 * Tests TSpriteFrameAnimation timing and TSpriteFrameAnimationCollection. An animation lists image
 * frames with step times in ms. Update subtracts the elapsed seconds from frameTimer, the time
 * left in the current step, and carries any overshoot into the following steps. Each completed
 * cycle counts repeatTimes down, and the animation pauses on its last step when no repeats remain.
 * The collection stores animations under lower-cased names, falls back to one named "default", and
 * can be filled from data records.
 */
#include "framework/data/TData.h"
#include "framework/data/TObjectArray.h"
#include "framework/entities/TSpriteFrameAnimationCollection.h"
#include "framework/time/TDeltaTimer.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteFrameAnimation, StepsAdvanceWithTheOvershootCarriedOver) {
    // Frames 4, 5, 6 lasting 100, 200 and 300 ms, repeated once.
    auto animation = TSpriteFrameAnimation::Create("walk", {{4, 100}, {5, 200}, {6, 300}}, 1, 0, 0);
    animation->Reset();
    EXPECT_EQ(animation->GetCurrentImageFrame(), 4);
    // 0.15 s uses up the 0.1 s first step and 0.05 s of the 0.2 s second step, leaving 0.15 s.
    animation->Update(0.15f); // 50 ms into the second step
    EXPECT_EQ(animation->GetCurrentFrame(), 1);
    EXPECT_EQ(animation->GetCurrentImageFrame(), 5);
    EXPECT_NEAR(animation->frameTimer, 0.15f, 1e-5f);
    // 0.5 s spends 0.15 finishing step two and 0.3 on step three, then starts step one again with
    // 0.05 used. repeatTimes drops from 1 to 0.
    animation->Update(0.5f); // through the third step, back to the first (the repeat)
    EXPECT_EQ(animation->GetCurrentFrame(), 0);
    EXPECT_EQ(animation->repeatTimes, 0);
    animation->Update(10.0f); // runs out: paused on the last step
    EXPECT_TRUE(animation->isPaused());
    EXPECT_TRUE(animation->isFinished());
    EXPECT_EQ(animation->GetCurrentImageFrame(), 6);
    animation->Update(1.0f); // nothing while paused
    EXPECT_EQ(animation->GetCurrentFrame(), 2);
}

TEST(SpriteFrameAnimation, StepsOfNoTimeShowOneStepPerUpdate) {
    for (int32_t ms : {0, -50}) {
        // A step time of zero or below advances exactly one step per update, wrapping 1, 2, 0, 1.
        auto animation = TSpriteFrameAnimation::CreateSimple("blink", 3, ms, -1, 0, 0);
        animation->Reset();
        std::vector<int32_t> shown;
        for (int i = 0; i < 4; ++i) {
            animation->Update(0.02f);
            shown.push_back(animation->GetCurrentImageFrame());
        }
        EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 0, 1})) << ms;
    }
    // Tiny times: a huge step advances at most one cycle and returns.
    auto fast = TSpriteFrameAnimation::CreateSimple("fast", 4, 1, -1, 0, 0);
    // The starting repeatTimes of -1 goes to -2: one completed cycle is counted.
    fast->Update(1.0e9f);
    EXPECT_EQ(fast->repeatTimes, -2);
}

TEST(SpriteFrameAnimation, AnimationsWithoutStepsAndHugeRandomnessStaySafe) {
    // With no frames, Reset and Update leave the step at 0.
    auto empty = TSpriteFrameAnimation::CreateSimple("none", 0, 100, -1, 0, 0);
    empty->Reset();
    empty->Update(1.0f);
    EXPECT_EQ(empty->GetCurrentFrame(), 0);
    // Randomness larger than the limit is clamped to MAX_RANDOMNESS, and each reset keeps the
    // timer within that distance of the 0.1 s step.
    auto wild = TSpriteFrameAnimation::CreateSimple("wild", 2, 100, -1, 0, 2000000000);
    EXPECT_EQ(wild->randomness, TSpriteFrameAnimation::MAX_RANDOMNESS);
    for (int i = 0; i < 20; ++i) {
        wild->ResetFrameTimer();
        EXPECT_LE(std::abs(wild->frameTimer - 0.1f), TSpriteFrameAnimation::MAX_RANDOMNESS + 1e-3f);
    }
}

TEST(SpriteFrameAnimation, FlagOrNegativeDeltaUsesTheFixedStep) {
    auto animation = TSpriteFrameAnimation::CreateSimple("steady", 2, 1000, -1, 0, 0);
    animation->Reset();
    // GetDelta gives the fixed step that replaces the passed time below.
    const float step = TDeltaTimer::GetInstance().GetDelta();
    // A negative delta uses the fixed step.
    animation->Update(-1.0f);
    EXPECT_NEAR(animation->frameTimer, 1.0f - step, 1e-5f);
    // With this flag set, the passed 0.5 s is ignored for the fixed step.
    animation->SetFlag(FLAG_IGNORE_DELTATIME_PARAM, true);
    animation->Update(0.5f);
    EXPECT_NEAR(animation->frameTimer, 1.0f - 2 * step, 1e-5f);
}

TEST(SpriteFrameAnimation, DataRecordsFillMissingStepTimes) {
    TData data;
    data.AddString("name", "Glow");
    // Lists are separated by "::". A single framesTime value fills every step, and repeatTimes
    // defaults to -1 when absent.
    data.AddString("frames", "3::1::2");
    data.AddString("framesTime", "0.5");
    data.AddString("spriteNames", "a::b");
    auto animation = TSpriteFrameAnimation::InitFromData(&data);
    EXPECT_EQ(animation->frames, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(animation->framesTime, (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(animation->repeatTimes, -1);
    animation->SetCurrentFrame(1);
    // Sprite names are picked by the current step, so step 1 gives "b".
    EXPECT_EQ(animation->GetCurrentSpriteName(), "b");
    TData noTimes;
    noTimes.AddString("frames", "0::1");
    // Without framesTime every step gets DEFAULT_FRAME_TIME.
    EXPECT_EQ(TSpriteFrameAnimation::InitFromData(&noTimes)->framesTime,
              (std::vector<float>{TSpriteFrameAnimation::DEFAULT_FRAME_TIME,
                                  TSpriteFrameAnimation::DEFAULT_FRAME_TIME}));
}

TEST(SpriteFrameAnimationCollection, DefaultAnswersForUnknownNamesAndStaysCurrent) {
    TSpriteFrameAnimationCollection collection;
    auto idle = TSpriteFrameAnimation::CreateSimple("Idle", 2, 100, -1, 1, 0);
    auto fallback = TSpriteFrameAnimation::CreateSimple("default", 2, 100, -1, 1, 0);
    collection.Set(idle, "");
    // Names are stored lower-cased, and the first animation stored becomes current.
    EXPECT_EQ(collection.getCurrentAnimationName(), "idle");
    collection.Set(fallback, "");
    collection.Set(TSpriteFrameAnimation::CreateSimple("run", 2, 100, -1, 1, 0), "");
    // With a "default" animation stored, new ones no longer become current.
    EXPECT_EQ(collection.getCurrentAnimationName(), "idle");
    EXPECT_EQ(collection.Get("IDLE"), idle);
    // An unknown name returns the "default" animation.
    EXPECT_EQ(collection.Get("nothing"), fallback);
    // Names match case-insensitively. Here the new current animation runs and the previous one
    // ends up paused.
    collection.SetCurrent("RUN", true, true);
    EXPECT_EQ(collection.GetCurrent()->name, "run");
    EXPECT_FALSE(collection.GetCurrent()->isPaused());
    EXPECT_TRUE(idle->isPaused());
    // The copy holds new animation objects with the same frames.
    auto copy = collection.Copy();
    EXPECT_NE(copy->Get("idle"), idle);
    EXPECT_EQ(copy->Get("idle")->frames, idle->frames);
}

TEST(SpriteFrameAnimationCollection, ReadsAnimationsFromData) {
    auto first = TData::Create();
    first->AddString("name", "spin");
    first->AddString("frames", "0::1");
    first->AddString("framesTime", "0.1::0.2");
    auto list = std::make_shared<TObjectArray>();
    list->items.push_back(first);
    TData data;
    data.Add("animations", list);
    // The current name is matched case-insensitively and that animation is made current and
    // running.
    data.AddString("currentAnimationName", "SPIN");
    TSpriteFrameAnimationCollection collection;
    collection.InitFromData(&data);
    ASSERT_TRUE(collection.GetCurrent());
    EXPECT_EQ(collection.GetCurrent()->name, "spin");
    EXPECT_FALSE(collection.GetCurrent()->isPaused());
}

} // namespace
