#include "framework/gui/TGUIListBase.h"

#include "framework/geometry/TVec3D.h"
#include "framework/gui/TGUIArrowButton.h"
#include "framework/gui/TGUIScrollablePanel.h"
#include "framework/gui/TGUIScroller.h"
#include "framework/gui/TGUISelectList.h"
#include "framework/gui/TGUISelectListItem.h"
#include "framework/time/Time.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TGUIListBaseTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
    }
    static std::shared_ptr<TGUISelectList> MakeList(float w, float h) {
        const TVec2D position(10, 10), dimension(w, h);
        return std::static_pointer_cast<TGUISelectList>(
            std::make_shared<TGUISelectList>()->Create(&position, &dimension, ""));
    }
    static std::shared_ptr<TGUIListItem> MakeItem(float w, float h, const std::string& value = "item") {
        const TVec2D dimension(w, h);
        return std::make_shared<TGUISelectListItem>()->Create(nullptr, &dimension, value);
    }
    static std::vector<float> EntryYs(const TGUIListBase& list) {
        std::vector<float> ys;
        for (const auto& entry : list.GetEntries()) {
            ys.push_back(entry->rect->GetY());
        }
        return ys;
    }
};

// Entries stack from the block displacement; every n-th entry but the last
// adds the entry displacement, which also grows the size of all entries.
TEST_F(TGUIListBaseTest, EntriesStackWithDisplacements) {
    struct Case {
        float blockY, dx, dy;
        int32_t everyN;
        std::vector<float> ys;
        float height;
    };
    const Case cases[] = {
        {0, 0, 0, 1, {0, 10, 20, 30}, 40}, {5, 0, 0, 1, {5, 15, 25, 35}, 45},
        {0, 0, 3, 2, {0, 10, 23, 33}, 43}, {0, 0, -4, 1, {0, 6, 12, 18}, 40},
        {0, 0, 2, 0, {0, 12, 24, 36}, 46},
    };
    for (const Case& c : cases) {
        ResetGUI();
        auto list = MakeList(100, 200);
        list->SetEntriesBlockDisplacement(0, c.blockY);
        list->SetEntryDisplacement(c.dx, c.dy, c.everyN);
        for (int i = 0; i < 4; ++i) {
            list->AddItem(MakeItem(50, 10));
        }
        EXPECT_EQ(EntryYs(*list), c.ys) << c.everyN << " " << c.dy;
        EXPECT_EQ(list->entriesDimension->y, c.height) << c.everyN << " " << c.dy;
    }
}

// Adding and removing fire their events around the change; removing an
// entry of another list prints a line and changes nothing.
TEST_F(TGUIListBaseTest, AddAndRemoveEventsAndForeignItems) {
    auto list = MakeList(100, 100);
    auto other = MakeList(100, 100);
    auto item = MakeItem(50, 10);
    auto foreign = MakeItem(50, 10);
    other->AddItem(foreign);
    std::vector<std::string> seen;
    for (const std::string trigger :
         {"guiList.addItem", "guiList.addedItem", "guiList.removeItem", "guiList.removedItem"}) {
        EventManager().registerListenerFunction(
            trigger, [&seen, &list](const std::shared_ptr<TEventBase>& e) {
                const auto entry = ObjectAs<TGUIListItem>(e->GetData()->Get("item"));
                seen.push_back(e->getTrigger() + (list->HasEntry(entry.get()) ? " in" : " out"));
                return 0;
            });
    }
    list->AddItem(item);
    testing::internal::CaptureStdout();
    EXPECT_EQ(list->RemoveItem(foreign), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "not able to remove item " + std::to_string(foreign->_id) + "\n");
    EXPECT_EQ(other->GetEntries().size(), 1u);
    EXPECT_EQ(list->RemoveItem(item), 1);
    const std::vector<std::string> expected = {"guilist.additem out", "guilist.addeditem in",
                                               "guilist.removeitem in", "guilist.removeditem out"};
    EXPECT_EQ(seen, expected);
}

// Scrollers show only while the entries overflow their axis; scroll
// percentages are 0 while nothing can scroll; the wheel scrolls by half an
// entry and only while scrolling is enabled.
TEST_F(TGUIListBaseTest, ScrollersFollowOverflowAndTheWheelScrolls) {
    struct Case {
        int entries;
        bool vertical;
        float afterWheel;
    };
    for (const Case& c : {Case{3, false, 0}, Case{30, true, -8}}) {
        ResetGUI();
        auto list = MakeList(100, 100);
        for (int i = 0; i < c.entries; ++i) {
            list->AddItem(MakeItem(50, 16));
        }
        EXPECT_EQ(list->guiScrollerV->IsVisible(), c.vertical) << c.entries;
        EXPECT_FALSE(list->guiScrollerH->IsVisible());
        EXPECT_EQ(list->HasListOption(LIST_SCROLLING_ENABLED), c.vertical);
        EXPECT_EQ(list->guiEntriesPanel->rect->GetW(), c.vertical ? 100 - TGUIListBase::SCROLLER_SIZE : 100);
        EXPECT_EQ(list->GetScrollPercentageY(), 0.0f);
        MoveTo(30, 30);
        Update();
        Wheel(-1);
        Update();
        EXPECT_EQ(list->guiEntriesPanel->scrollPosition->y, c.afterWheel) << c.entries;
        list->ScrollToLastItem();
        EXPECT_EQ(list->GetScrollPercentageY(), c.vertical ? 1.0f : 0.0f);
    }
}

// Held down, a scroller button scrolls faster the longer it is held, but
// never by more than 20 pixels an update.
TEST_F(TGUIListBaseTest, HeldScrollerButtonAcceleratesUpToTwenty) {
    auto list = MakeList(100, 100);
    list->SetListOption(LIST_SCROLL_ACCELERATION, true);
    for (int i = 0; i < 600; ++i) {
        list->AddItem(MakeItem(50, 16));
    }
    Update();
    const auto button = list->guiScrollerV->guiButtonPlus;
    MoveTo(button->GetScreenX() + 5, button->GetScreenY() + 5);
    Update();
    Press();
    std::vector<float> steps;
    float last = list->guiEntriesPanel->scrollPosition->y;
    const int32_t until = Now() + 60 * 1000;
    while (Now() < until && !list->guiEntriesPanel->ReachedBottomLimit()) {
        Update();
        const float now = list->guiEntriesPanel->scrollPosition->y;
        steps.push_back(last - now);
        last = now;
    }
    Release();
    Update();
    ASSERT_GT(steps.size(), 100u);
    EXPECT_EQ(*std::max_element(steps.begin(), steps.end() - 1), 20.0f);
    for (size_t i = 1; i + 1 < steps.size(); ++i) {
        EXPECT_GE(steps[i], steps[i - 1]) << i;
    }
}

// Lifetimes and showtimes are clock times in 64 bits: far beyond 2^31 ms
// an entry still hides and removes itself when its time has come.
TEST_F(TGUIListBaseTest, EntryLifetimeAndShowtimeBeyond32Bits) {
    Time::SetTimeGone(int64_t{5} * 1000 * 1000 * 1000);
    auto list = MakeList(100, 100);
    auto leaving = MakeItem(50, 10);
    auto hiding = MakeItem(50, 10);
    list->AddItem(leaving);
    list->AddItem(hiding);
    leaving->SetLifetime(300);
    hiding->SetShowtime(300);
    EXPECT_GT(leaving->lifetime, int64_t{5} * 1000 * 1000 * 1000);
    UpdateFor(200);
    EXPECT_EQ(list->GetEntries().size(), 2u);
    EXPECT_TRUE(hiding->IsVisible());
    UpdateFor(200);
    EXPECT_EQ(list->GetEntries().size(), 1u);
    EXPECT_FALSE(hiding->IsVisible());
}

// An entry dragged from one list and dropped on another moves there; a
// list at its limit declines it and it stays where it was.
TEST_F(TGUIListBaseTest, DroppedEntryMovesToTheTargetList) {
    struct Case {
        int32_t targetLimit;
        bool moves;
    };
    for (const Case& c : {Case{-1, true}, Case{0, false}}) {
        ResetGUI();
        auto from = MakeList(100, 60);
        const TVec2D targetAt(150, 10), targetSize(100, 60);
        auto to = std::static_pointer_cast<TGUISelectList>(
            std::make_shared<TGUISelectList>()->Create(&targetAt, &targetSize, ""));
        to->SetItemLimit(c.targetLimit);
        auto item = MakeItem(50, 10);
        item->setOption(WOPT_DRAGGABLE, true);
        from->AddItem(item);
        Update();
        const TVec2D start(20, 15), target(180, 30);
        ASSERT_EQ(item->drag(&start), 1);
        item->drop(&target, false);
        EXPECT_EQ(to->HasEntry(item.get()), c.moves) << c.targetLimit;
        EXPECT_EQ(from->HasEntry(item.get()), !c.moves) << c.targetLimit;
        EXPECT_EQ(item->GetList(), c.moves ? to : from) << c.targetLimit;
    }
}

} // namespace
