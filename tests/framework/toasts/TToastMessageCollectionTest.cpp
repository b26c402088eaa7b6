#include "framework/toasts/TToastMessageCollection.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/toasts/TToastMessage.h"
#include "framework/toasts/TToastMessageSpawnPoint.h"
#include "support/DrawCalls.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A message that fills its area with one rectangle, so draws show where
// and at which alpha it is drawn.
class TBoxToast : public TToastMessage {
public:
    void RenderBackground(float x, float y) override {
        Platform().DrawRect(x, y, area->GetW(), area->GetH());
    }
};

std::shared_ptr<TBoxToast> MakeToast(float h, float lifeTime = -1.0f) {
    auto toast = std::make_shared<TBoxToast>();
    toast->SetDimension(40, h);
    toast->SetLifeTime(lifeTime);
    return toast;
}

// The toasts at 30 updates per second over the null platform's 640 x 400
// window (scripted positions are doubled); a corner "CORNER" at
// (10, 20, 60, 100) growing down.
class TToastMessageCollectionTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        EventManager().Reset();
        TDeltaTimer::GetInstance().Init(30, -1, 60);
        TToastMessageCollection::ResetInstance();
        const TRectangle corner(10, 20, 60, 100);
        point = Toasts().AddNewSpawnPoint(&corner, TVec2D(0, TToastMessageSpawnPoint::GROW_DOWN), "CORNER");
    }
    void TearDown() override {
        TToastMessageCollection::ResetInstance();
        EventManager().Reset();
        InputFixture::TearDown();
    }
    static TToastMessageCollection& Toasts() { return *TToastMessageCollection::GetInstance(); }
    // Updates as the application runs them: input, then the toasts.
    void Run(int32_t updates) {
        for (int32_t i = 0; i < updates; ++i) {
            Step();
            Toasts().Update();
        }
    }
    void ClickAt(float x, float y) {
        null->ScriptMove(null->fakeMillis, static_cast<int>(x * 2), static_cast<int>(y * 2));
        null->ScriptClick(null->fakeMillis + 1, 1, 20);
    }
    std::vector<float> Offsets() const {
        std::vector<float> offsets;
        for (const auto& message : point->messages) {
            offsets.push_back(message->GetScreenY() - point->GetScreenY());
        }
        return offsets;
    }

    std::shared_ptr<TToastMessageSpawnPoint> point;
};

// 2.5 s at 30 updates per second: open after 8 updates (0.25 s of fade),
// the bar shrinks every update from the first, the fade-out starts in the
// update that uses up the life time (the 75th) and lasts 8 updates.
TEST_F(TToastMessageCollectionTest, ALifeTimeFadesInRunsDownFadesOutAndRemoves) {
    auto toast = MakeToast(20, 2.5f);
    ASSERT_EQ(Toasts().AddMessage(toast, "CORNER"), 1);
    EXPECT_TRUE(toast->HasStatus(TToastMessage::STATUS_CLOSED | TToastMessage::STATUS_INPROGRESS));
    Run(7);
    EXPECT_FALSE(toast->IsOpen());
    Run(1);
    EXPECT_TRUE(toast->IsOpen());
    float progress = toast->GetLifeTimeProgress();
    EXPECT_NEAR(progress, 1.0f - 8.0f / 75.0f, 1e-4f);
    int32_t updates = 8;
    while (toast->IsOpen() && updates < 200) {
        Run(1);
        ++updates;
        EXPECT_LT(toast->GetLifeTimeProgress(), progress);
        progress = toast->GetLifeTimeProgress();
    }
    EXPECT_NEAR(updates, 75, 1);
    EXPECT_EQ(Toasts().ContainsMessage(toast.get()), 1);
    Run(6);
    EXPECT_EQ(Toasts().ContainsMessage(toast.get()), 1);
    Run(1);
    EXPECT_EQ(Toasts().ContainsMessage(toast.get()), 0);
    EXPECT_TRUE(toast->IsClosed());
}

// Life times that are no life time stay until clicked; one that reaches 0
// exactly closes; one that runs out while the message opens closes it once open.
TEST_F(TToastMessageCollectionTest, LifeTimeEdgeCases) {
    const float step = TDeltaTimer::GetInstance().GetDelta();
    struct Case {
        float lifeTime;
        int32_t gone; // updates until removed; 0: still there after 300
    };
    const std::vector<Case> cases = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {-5.0f, 0},
        {0.0f, 0},
        {1e9f, 0},
        {step, 16},     // exactly 0 after the first update: closes once open (9 to 16)
        {3 * step, 16}, // used up while opening: closes right after opening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifeTime);
        Toasts().RemoveAllMessages();
        auto toast = MakeToast(20, c.lifeTime);
        Toasts().AddMessage(toast, "CORNER");
        if (c.gone == 0) {
            Run(300);
            EXPECT_TRUE(toast->IsOpen());
            EXPECT_EQ(Toasts().ContainsMessage(toast.get()), 1);
            EXPECT_TRUE(std::isfinite(toast->GetLifeTimeProgress()));
            continue;
        }
        Run(c.gone - 1);
        EXPECT_EQ(Toasts().ContainsMessage(toast.get()), 1);
        Run(1);
        EXPECT_EQ(Toasts().ContainsMessage(toast.get()), 0);
    }
}

// Down from the top edge and up from the bottom edge with 5-pixel gaps; a
// message that leaves lets the later ones move into its place at once.
TEST_F(TToastMessageCollectionTest, MessagesStackAndCloseRanks) {
    struct Case {
        TVec2D alignment;
        float x;                          // of the 40 wide messages in the 60 wide corner
        std::vector<float> offsets;       // of messages 20, 30 and 10 high
        std::vector<float> withoutMiddle; // the 30 high one removed
    };
    const std::vector<Case> cases = {
        {TVec2D(0, TToastMessageSpawnPoint::GROW_DOWN), 0, {0, 25, 60}, {0, 25}},
        {TVec2D(1, TToastMessageSpawnPoint::GROW_UP), 20, {80, 45, 30}, {80, 65}},
        {TVec2D(0.5f, 0.5f), 10, {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Toasts().RemoveAllMessages();
        point->alignment->SetXY(c.alignment.x, c.alignment.y);
        const auto middle = MakeToast(30);
        Toasts().AddMessage(MakeToast(20), "CORNER");
        Toasts().AddMessage(middle, "CORNER");
        Toasts().AddMessage(MakeToast(10), "CORNER");
        EXPECT_EQ(Offsets(), c.offsets);
        EXPECT_EQ(middle->GetScreenX() - point->GetScreenX(), c.x);
        Run(9);
        middle->Close();
        Run(9);
        EXPECT_EQ(Offsets(), c.withoutMiddle);
    }
}

// A click on a message closes it and is used up; a click on the part of a
// stacked message cut off by its corner's area goes through.
TEST_F(TToastMessageCollectionTest, OnlyTheVisiblePartTakesClicks) {
    const auto top = MakeToast(60);
    const auto cut = MakeToast(60); // at 65 to 125 of a corner 100 high: cut at 120 on screen
    Toasts().AddMessage(top, "CORNER");
    Toasts().AddMessage(cut, "CORNER");
    int32_t clicks = 0;
    EventManager().registerListenerFunction("toastmessage.onClick", [&clicks](const auto& event) {
        clicks += event->GetData()->GetInt("mouseButton");
        return 0;
    });
    Run(9);
    struct Case {
        float x, y;
        bool taken;
    };
    const std::vector<Case> cases = {{30, 130, false}, {30, 121, false}, {55, 100, false}, {30, 110, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        ClickAt(c.x, c.y);
        const int32_t before = clicks;
        bool seenHitOrClick = false;
        for (int32_t i = 0; i < 3; ++i) {
            Step();
            Toasts().Update();
            // A click the message took is gone for everybody after it.
            seenHitOrClick = seenHitOrClick || MouseManager().isHit(1) || MouseManager().isClicked(1);
        }
        EXPECT_EQ(clicks > before, c.taken);
        EXPECT_EQ(seenHitOrClick, !c.taken);
        EXPECT_EQ(cut->IsOpen(), !c.taken);
    }
    EXPECT_TRUE(top->IsOpen());
}

// Messages that close in the same update all leave, also when a close
// function empties the corner while it is walked.
TEST_F(TToastMessageCollectionTest, MessagesLeaveTheListWhileItIsWalked) {
    const float step = TDeltaTimer::GetInstance().GetDelta();
    std::vector<std::shared_ptr<TBoxToast>> toasts;
    for (int32_t i = 0; i < 4; ++i) {
        toasts.push_back(MakeToast(10, 10 * step));
        Toasts().AddMessage(toasts.back(), "CORNER");
    }
    int32_t closed = 0;
    toasts[1]->SetOnCloseFunction([&closed](TToastMessage&) {
        ++closed;
        TToastMessageCollection::GetInstance()->RemoveAllMessages();
    });
    toasts[2]->SetOnCloseFunction([&closed](TToastMessage&) { ++closed; });
    Run(40);
    EXPECT_TRUE(point->messages.empty());
    EXPECT_EQ(closed, 2);
    for (const auto& toast : toasts) {
        EXPECT_TRUE(toast->IsClosed());
    }
}

// Adding: unknown corners and repeated messages are refused; a new message
// is announced with its corner.
TEST_F(TToastMessageCollectionTest, AddingAnnouncesTheCornerAndRefusesRepeats) {
    std::vector<std::string> added;
    EventManager().registerListenerFunction(
        "ToastMessageCollection.onAddMessage", [&added](const auto& event) {
            const auto corner =
                std::dynamic_pointer_cast<TToastMessageSpawnPoint>(event->GetData()->Get("spawnPoint"));
            const auto message = std::dynamic_pointer_cast<TToastMessage>(event->GetReceiver());
            added.push_back((corner ? corner->name : "?") + " " + (message ? message->GetGUID() : "?"));
            return 0;
        });
    const auto toast = MakeToast(20);
    EXPECT_EQ(Toasts().AddMessage(toast, "NOWHERE"), 0);
    EXPECT_EQ(Toasts().AddMessage(toast, "CORNER", 1), 1);
    EXPECT_EQ(Toasts().AddMessage(toast, "CORNER", 1), 0);
    EXPECT_EQ(Toasts().AddMessageFirst(MakeToast(10), "CORNER"), 1);
    EXPECT_EQ(point->messages.size(), 2u);
    EXPECT_EQ(point->messages[1], toast);
    EXPECT_EQ(Toasts().GetMessageByGUID("toastmessage-" + std::to_string(toast->id)), toast);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], "CORNER toastmessage-" + std::to_string(toast->id));
}

// Drawing: clipped to the corner, faded while opening and closing; ten
// thousand messages in one corner are stacked in one pass and only those
// inside the corner are drawn.
TEST_F(TToastMessageCollectionTest, DrawingIsClippedAndFaded) {
    const auto toast = MakeToast(20);
    Toasts().AddMessage(toast, "CORNER");
    Run(4); // 4 of 7.5 updates of fade-in
    null->calls.clear();
    Toasts().Render(0, 0);
    auto rects = CallsOfKind(*null, TDrawCall::RECT);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0].state.alpha, 4.0f / 7.5f, 1e-4f);
    // The corner's area, in designed pixels.
    EXPECT_EQ(rects[0].state.viewportX, 10);
    EXPECT_EQ(rects[0].state.viewportY, 20);
    EXPECT_EQ(rects[0].state.viewportW, 60);
    EXPECT_EQ(rects[0].state.viewportH, 100);
    EXPECT_FLOAT_EQ(Platform().GetAlpha(), 1.0f);

    for (int32_t i = 0; i < 10000; ++i) {
        Toasts().AddMessage(MakeToast(20), "CORNER");
    }
    Run(9);
    EXPECT_FLOAT_EQ(point->messages.back()->GetScreenY() - point->GetScreenY(), 10000 * 25.0f);
    null->calls.clear();
    Toasts().Render(0, 0);
    EXPECT_EQ(CallsOfKind(*null, TDrawCall::RECT).size(), 4u); // at 0, 25, 50 and 75 of 100
}

} // namespace
