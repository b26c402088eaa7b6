/*
 * Tests TNullPlatform, a TPlatform that records instead of drawing. It keeps the graphics size and
 * drawing state, and appends each draw call to calls together with a copy of the state at that
 * moment. It runs a fake millisecond clock that only Delay and AdvanceClock move, and it releases
 * scripted input events once that clock passes their times. Public fields such as fakeMillis,
 * desktopWidth, messages and pointerShown let the tests set and inspect it directly. Platform and
 * SetPlatform hold a process-wide instance that starts as a TNullPlatform and can be swapped.
 */
#include "platform/TNullPlatform.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NullPlatform, OpensOnlyWithAPositiveSize) {
    TNullPlatform platform;
    EXPECT_FALSE(platform.HasGraphics());
    // A zero or negative width or height makes OpenGraphics fail and leaves no graphics open.
    for (auto [w, h] : {std::pair{0, 200}, {320, 0}, {-5, 10}}) {
        EXPECT_FALSE(platform.OpenGraphics(w, h, 0, 60, 0));
        EXPECT_FALSE(platform.HasGraphics());
    }
    ASSERT_TRUE(platform.OpenGraphics(800, 600, 32, 75, GRAPHICS_BACKBUFFER));
    EXPECT_TRUE(platform.HasGraphics());
    EXPECT_EQ(platform.GraphicsWidth(), 800);
    EXPECT_EQ(platform.GraphicsHeight(), 600);
    EXPECT_EQ(platform.GraphicsDepth(), 32);
    EXPECT_EQ(platform.GraphicsHertz(), 75);
    platform.CloseGraphics();
    EXPECT_FALSE(platform.HasGraphics());
    // Closing resets the reported size to 0.
    EXPECT_EQ(platform.GraphicsWidth(), 0);
}

TEST(NullPlatform, OpeningResetsTheDrawingState) {
    TNullPlatform platform;
    platform.SetColor(1, 2, 3);
    platform.SetBlend(LIGHTBLEND);
    platform.SetOrigin(5, 6);
    platform.SetVirtualResolution(320, 200);
    // Opening discards state set earlier. Colour returns to white, blend to MASKBLEND, the
    // viewport to the whole 640 by 400, the virtual resolution to the window size and the origin
    // to zero.
    ASSERT_TRUE(platform.OpenGraphics(640, 400, 0, 60, 0));
    int r, g, b, x, y, w, h;
    platform.GetColor(r, g, b);
    // A sum of 765 is only reached when all three channels are 255.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(platform.GetBlend(), MASKBLEND);
    platform.GetViewport(x, y, w, h);
    EXPECT_EQ(std::tuple(x, y, w, h), std::tuple(0, 0, 640, 400));
    EXPECT_EQ(platform.VirtualResolutionWidth(), 640.0f);
    EXPECT_EQ(platform.State().originX, 0.0f);
}

TEST(NullPlatform, RecordsEveryCallWithTheStateOfThatMoment) {
    TNullPlatform platform;
    ASSERT_TRUE(platform.OpenGraphics(640, 400, 0, 60, 0));
    auto image = TImage::Create(8, 4, 2, 0);
    platform.SetClsColor(1, 2, 3);
    platform.Cls();
    platform.SetColor(255, 0, 0);
    platform.SetAlpha(0.5f);
    platform.SetBlend(ALPHABLEND);
    platform.DrawRect(1, 2, 3, 4);
    platform.SetColor(0, 255, 0);
    platform.SetOrigin(10, 20);
    platform.SetViewport(5, 6, 7, 8);
    platform.DrawLine(1, 2, 30, 40);
    platform.SetRotation(90);
    platform.SetScale(2, 3);
    platform.DrawText("Hi\nyou", 7, 8);
    platform.DrawImage(*image, 9, 10, 1);
    platform.DrawImageRect(*image, 1, 2, 16, 8);
    platform.DrawSubImageRect(*image, 1, 2, 3, 4, 5, 6, 7, 8, 1);
    platform.Flip(-1);

    // The setters add no entries, so the fifteen calls above record only the eight drawing calls,
    // in order.
    const auto& calls = platform.calls;
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, TDrawCall::CLS);
    EXPECT_EQ(calls[0].state.clsB, 3);

    EXPECT_EQ(calls[1].kind, TDrawCall::RECT);
    EXPECT_EQ(std::tuple(calls[1].x, calls[1].y, calls[1].w, calls[1].h), std::tuple(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(calls[1].state.colorR, 255);
    EXPECT_EQ(calls[1].state.colorG, 0);
    EXPECT_EQ(calls[1].state.alpha, 0.5f);
    EXPECT_EQ(calls[1].state.blend, ALPHABLEND);
    // The origin set after DrawRect does not show here, so each entry holds its own copy of the
    // state rather than a live view.
    EXPECT_EQ(calls[1].state.originX, 0.0f);

    EXPECT_EQ(calls[2].kind, TDrawCall::LINE);
    EXPECT_EQ(std::tuple(calls[2].x, calls[2].y, calls[2].x2, calls[2].y2), std::tuple(1.f, 2.f, 30.f, 40.f));
    EXPECT_EQ(calls[2].state.colorG, 255);
    EXPECT_EQ(calls[2].state.originY, 20.0f);
    EXPECT_EQ(calls[2].state.viewportH, 8);
    // The rotation set after DrawLine is likewise absent from the line's state.
    EXPECT_EQ(calls[2].state.rotation, 0.0f);

    EXPECT_EQ(calls[3].kind, TDrawCall::TEXT);
    EXPECT_EQ(calls[3].text, "Hi\nyou");
    // For text, w and h hold a size measured from the string, not values given by the caller.
    EXPECT_EQ(std::tuple(calls[3].w, calls[3].h), std::tuple(12.f, 12.f));
    EXPECT_EQ(calls[3].state.rotation, 90.0f);
    EXPECT_EQ(calls[3].state.scaleY, 3.0f);

    EXPECT_EQ(calls[4].kind, TDrawCall::IMAGE);
    EXPECT_EQ(calls[4].image, image.get());
    EXPECT_EQ(calls[4].frame, 1);
    // DrawImage records the image's own 8 by 4 size in w and h.
    EXPECT_EQ(std::tuple(calls[4].x, calls[4].y, calls[4].w, calls[4].h), std::tuple(9.f, 10.f, 8.f, 4.f));

    EXPECT_EQ(calls[5].kind, TDrawCall::IMAGE_RECT);
    // DrawImageRect records the size it was given, and frame 0 when no frame is passed.
    EXPECT_EQ(std::tuple(calls[5].w, calls[5].h, calls[5].frame), std::tuple(16.f, 8.f, 0));

    EXPECT_EQ(calls[6].kind, TDrawCall::SUB_IMAGE_RECT);
    // sx to sh hold the source rectangle, the four numbers before the frame argument.
    EXPECT_EQ(std::tuple(calls[6].sx, calls[6].sy, calls[6].sw, calls[6].sh), std::tuple(5.f, 6.f, 7.f, 8.f));

    EXPECT_EQ(calls[7].kind, TDrawCall::FLIP);
    // Flip stores its argument in frame.
    EXPECT_EQ(calls[7].frame, -1);
}

TEST(NullPlatform, GrabGivesTheClearColourOrNull) {
    TNullPlatform platform;
    // With no graphics open, a grab gives null.
    EXPECT_FALSE(platform.GrabPixmap(0, 0, 4, 4));
    ASSERT_TRUE(platform.OpenGraphics(320, 200, 0, 60, 0));
    platform.SetClsColor(10, 20, 30);
    auto grab = platform.GrabPixmap(5, 5, 3, 2);
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->Width(), 3);
    EXPECT_EQ(grab->Height(), 2);
    EXPECT_EQ(grab->Format(), PF_RGBA8888);
    // The grab is filled with the clear colour: 10, 20, 30 are 0x0A, 0x14, 0x1E, with alpha 0xFF.
    EXPECT_EQ(grab->ReadPixel(2, 1), 0xFF0A141Eu);
    EXPECT_FALSE(platform.GrabPixmap(0, 0, -1, 4));
    // Negative widths and widths over MAX_SIDE give null.
    EXPECT_FALSE(platform.GrabPixmap(0, 0, TPixmap::MAX_SIDE + 1, 4));
}

TEST(NullPlatform, FakeClockAdvancesWithDelayAndWraps) {
    TNullPlatform platform;
    EXPECT_EQ(platform.MilliSecs(), 0);
    platform.Delay(25);
    EXPECT_EQ(platform.MilliSecs(), 25);
    // A negative delay leaves the clock where it is.
    platform.Delay(-10);
    EXPECT_EQ(platform.MilliSecs(), 25);
    platform.fakeMillis = INT32_MAX - 1;
    platform.Delay(3);
    // The clock counts modulo 2^32: INT32_MAX - 1 plus 3 lands at INT32_MIN + 1.
    EXPECT_EQ(platform.MilliSecs(), INT32_MIN + 1);
}

// Scripted input comes in as the clock passes its time: in time order,
// events of one time in the order they were scripted, none early.
TEST(NullPlatform, ScriptedInputArrivesAsTheClockPassesIt) {
    TNullPlatform platform;
    // Starting 20 below INT_MAX puts at(10) before the wrap and at(30) and at(40) after it.
    platform.fakeMillis = INT_MAX - 20; // across the wrap of the clock
    const auto at = [start = platform.fakeMillis](int32_t ms) {
        // The sum is done unsigned so that times past INT_MAX wrap the way the clock does, with no
        // signed overflow.
        return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(ms));
    };
    platform.ScriptKey(at(40), KEY_A, false);
    platform.ScriptKey(at(10), KEY_A, true);
    // ScriptClick queues a press and a release at one time, so these six calls leave seven pending
    // events.
    platform.ScriptClick(at(30), 2, 0); // down and up at one time: a press that is over
    platform.ScriptButton(at(30), 1, true);
    platform.ScriptMove(at(30), 7, 9);
    platform.ScriptWheel(at(30), -2);
    // After 9 ms nothing is due, since the earliest event is at 10.
    platform.AdvanceClock(9);
    EXPECT_FALSE(platform.KeyDown(KEY_A));
    EXPECT_EQ(platform.PendingInput(), 7u);
    // At 30 ms everything at 10 and 30 has arrived, and only the key release at 40 waits.
    platform.AdvanceClock(21);
    // INT_MAX - 20 + 30 wraps to INT_MIN + 9.
    EXPECT_EQ(platform.fakeMillis, INT_MIN + 9);
    EXPECT_TRUE(platform.KeyDown(KEY_A));
    // The click counts as one hit even though the button is already up again.
    EXPECT_EQ(platform.MouseHit(2), 1);
    EXPECT_FALSE(platform.MouseDown(2));
    EXPECT_TRUE(platform.MouseDown(1));
    EXPECT_EQ(std::pair(platform.MouseX(), platform.MouseY()), std::pair(7, 9));
    EXPECT_EQ(platform.MouseZ(), -2);
    EXPECT_EQ(platform.PendingInput(), 1u);
    // The focus loss at 35 and the key release at 40 both come due during the next advance.
    platform.ScriptFocus(at(35), false);
    platform.AdvanceClock(100);
    EXPECT_TRUE(platform.AppSuspended());
    EXPECT_FALSE(platform.MouseDown(1)); // going into the background releases what is held
    EXPECT_EQ(platform.PendingInput(), 0u);
}

TEST(NullPlatform, DesktopSizeAndMessagesAreRecorded) {
    TNullPlatform platform;
    int w = 0, h = 0;
    platform.DesktopSize(w, h);
    // The desktop size is 1920 by 1080 until desktopWidth or its partner is set.
    EXPECT_EQ(std::pair(w, h), std::pair(1920, 1080));
    platform.desktopWidth = 1280;
    platform.DesktopSize(w, h);
    EXPECT_EQ(w, 1280);
    platform.MessageBox("Title", "Text");
    ASSERT_EQ(platform.messages.size(), 1u);
    // Each message is stored as a pair of title and text.
    EXPECT_EQ(platform.messages[0].second, "Text");
    platform.ShowPointer(false);
    EXPECT_FALSE(platform.pointerShown);
}

TEST(PlatformInstance, DefaultsToANullPlatformAndCanBeReplaced) {
    TPlatform& initial = Platform();
    // The process-wide instance starts as a TNullPlatform.
    EXPECT_NE(dynamic_cast<TNullPlatform*>(&initial), nullptr);
    auto mine = std::make_unique<TNullPlatform>();
    TNullPlatform* raw = mine.get();
    // SetPlatform hands back ownership of the old instance; putting it back afterwards restores
    // the global for later tests.
    auto previous = SetPlatform(std::move(mine));
    EXPECT_EQ(previous.get(), &initial);
    EXPECT_EQ(&Platform(), raw);
    auto back = SetPlatform(std::move(previous));
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(&Platform(), &initial);
}

} // namespace
