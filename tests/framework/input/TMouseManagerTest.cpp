#include "framework/input/TMouseManager.h"
#include "framework/geometry/TVec2D.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

namespace {

class TMouseManagerTest : public InputFixture {};

// The pointer in designed pixels, also over the black bars: a 1280 x 720
// window shows the 320 x 200 area 3.6 times enlarged with bars of 18
// virtual pixels left and right (355 virtual pixels wide in all); a
// 640 x 480 window has bars of 20 at the top and bottom (240 high).
TEST_F(TMouseManagerTest, PointerStaysInsideTheDesignedAreaOverTheBars) {
    struct Case {
        int windowW, windowH, pointerX, pointerY;
        float x, y;
    } cases[] = {
        {640, 400, 320, 200, 160.0f, 100.0f},   {640, 400, 639, 399, 319.0f, 199.0f},
        {1280, 720, 0, 0, 0.0f, 0.0f},          {1280, 720, 40, 360, 0.0f, 100.0f},
        {1280, 720, 1279, 719, 319.0f, 199.0f}, {1280, 720, 640, 360, 159.5f, 100.0f},
        {640, 480, 320, 5, 160.0f, 0.0f},       {640, 480, 320, 479, 160.0f, 199.0f},
        {640, 480, -50, 9000, 0.0f, 199.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                     std::to_string(c.pointerX) + "," + std::to_string(c.pointerY));
        Fresh();
        OpenWindow(c.windowW, c.windowH);
        const auto position = MouseManager().GetPosition();
        null->ScriptMove(1010, c.pointerX, c.pointerY);
        null->ScriptClick(1010, 1, 5);
        Step();
        EXPECT_FLOAT_EQ(MouseManager().GetX(), c.x);
        EXPECT_FLOAT_EQ(MouseManager().GetY(), c.y);
        EXPECT_EQ(MouseManager().GetPosition(), position); // the live vector, moved
        ASSERT_TRUE(MouseManager().GetHitPosition(1));
        EXPECT_FLOAT_EQ(MouseManager().GetHitPosition(1)->x, c.x);
        EXPECT_FLOAT_EQ(MouseManager().GetHitPosition(1)->y, c.y);
    }
}

// The first click of a sequence keeps its place; the hit position follows
// the latest press; both go when the sequence is over.
TEST_F(TMouseManagerTest, ClickPositionStaysAtTheFirstClickOfASequence) {
    null->ScriptMove(1000, 100, 100); // (50, 50) in designed pixels
    null->ScriptClick(1010, 1, 5);
    null->ScriptMove(1140, 300, 200); // (150, 100)
    null->ScriptClick(1160, 1, 5);
    std::vector<std::string> seen;
    for (int update = 1; update <= 14; ++update) {
        Step();
        const auto hit = MouseManager().GetHitPosition(1);
        const auto click = MouseManager().GetClickPosition(1);
        seen.push_back((hit ? std::to_string(hit->GetIntX()) : "-") + "/" +
                       (click ? std::to_string(click->GetIntX()) : "-"));
    }
    // Presses seen in updates 1 and 5, clicks in 3 and 7, the pair counted in 13.
    const std::vector<std::string> expected = {"50/-",   "50/-",   "50/50",  "50/50",  "150/50",
                                               "150/50", "150/50", "150/50", "150/50", "150/50",
                                               "150/50", "150/50", "150/50", "-/-"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(MouseManager().GetClicks(1), 0);
}

TEST_F(TMouseManagerTest, DownTimeCountsFromTheFirstUpdateHeldAndRestartsAfterAReset) {
    null->ScriptButton(1010, 2, true);
    Step(); // 1033: first seen held
    EXPECT_EQ(MouseManager().GetDownTime(2), 0);
    Step();
    Step(); // 1099
    EXPECT_EQ(MouseManager().GetDownTime(2), 66);
    MouseManager().ResetKey(2);
    EXPECT_EQ(MouseManager().GetDownTime(2), 0);
    Step(); // 1132: held, stamped again, but no new press
    Step();
    EXPECT_EQ(MouseManager().GetDownTime(2), 33);
    EXPECT_TRUE(MouseManager().isNormal(2));
}

// Losing the focus in the middle of a drag with all three buttons held:
// one flush of the platform's mouse, the three buttons back to normal, the
// wheel's new zero not taken for a movement. Nothing is flushed again until
// the window has had the focus for an update.
TEST_F(TMouseManagerTest, LosingTheFocusMidDragResetsTheButtonsOnce) {
    for (int button = 1; button <= 3; ++button) {
        null->ScriptButton(1010, button, true);
    }
    null->ScriptWheel(1040, 4);
    Step();
    Step();
    ASSERT_EQ(MouseManager().GetAllStatusDown(), (std::array<int32_t, 4>{0, 1, 1, 1}));
    ASSERT_EQ(MouseManager().GetScrollwheelMovement(), -4);

    null->ScriptFocus(1080, false);
    null->ScriptButton(1090, 1, false);
    Step(); // 1099
    EXPECT_EQ(TMouseManager::processedAppSuspend, 1);
    for (int button = 1; button <= 3; ++button) {
        EXPECT_TRUE(MouseManager().isNormal(button)) << button;
        EXPECT_EQ(MouseManager().GetDownTime(button), 0) << button;
        EXPECT_EQ(null->MouseHit(button), 0) << button;
    }
    EXPECT_EQ(MouseManager().GetScrollwheelMovement(), 0);
    for (int update = 0; update < 5; ++update) {
        Step();
        EXPECT_FALSE(MouseManager().isClicked(1)); // the release during the drag is no click
    }

    // Still in the background: a press now is not flushed away.
    null->ScriptClick(1270, 1, 5);
    Step(); // 1297
    EXPECT_TRUE(MouseManager().isHit(1));

    null->ScriptFocus(1310, true);
    Step();
    EXPECT_EQ(TMouseManager::processedAppSuspend, 0);
    null->ScriptButton(1340, 3, true);
    null->ScriptFocus(1350, false);
    Step();
    Step(); // the second stay in the background is handled again
    EXPECT_EQ(TMouseManager::processedAppSuspend, 1);
    EXPECT_TRUE(MouseManager().isNormal(3));
}

} // namespace
