#include "framework/gui/TGUIDropDown.h"

#include "framework/gui/TGUIDropDownItem.h"
#include "framework/gui/TGUIScrollablePanel.h"
#include "framework/gui/TGUISelectList.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TGUIDropDownTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
    }
    // A drop-down of 60 x 14 at (20, y) with entries of 60 x 10.
    static std::shared_ptr<TGUIDropDown> MakeDropDown(float y, const std::vector<std::string>& values) {
        const TVec2D position(20, y), dimension(60, 14);
        auto dropDown = std::static_pointer_cast<TGUIDropDown>(
            std::make_shared<TGUIDropDown>()->Create(&position, &dimension, "", -1, ""));
        const TVec2D itemSize(60, 10);
        for (const std::string& value : values) {
            dropDown->AddItem(std::make_shared<TGUIDropDownItem>()->Create(nullptr, &itemSize, value));
        }
        dropDown->SetListContentHeight(static_cast<float>(10 * values.size()));
        return dropDown;
    }
    // A click, then time enough that the next click is no double click.
    void ClickAt(float x, float y, int button = 1) {
        MoveTo(x, y);
        Update();
        null->ScriptClick(Now(), button, 70);
        UpdateFor(600);
    }
    // The screen centre of entry i of the open list.
    static TVec2D EntryCentre(const TGUIDropDown& dropDown, size_t i) {
        const auto& entry = dropDown.list->GetEntries()[i];
        return TVec2D(entry->GetScreenX() + 10, entry->GetScreenY() + entry->GetScreenHeight() / 2);
    }
};

// Choosing an entry takes its value, fires the selection and closes the
// list; the update after, the field reports the change like any input
// whose value was set.
TEST_F(TGUIDropDownTest, ChoosingAnEntry) {
    auto dropDown = MakeDropDown(20, {"NOOB", "EASY", "NORM"});
    Update(2);
    Listen({"GUIDropDown.onSelectEntry", "guiobject.onChange", "guiinput.onChangeValue"});
    ClickAt(40, 27);
    ASSERT_TRUE(dropDown->IsOpen());
    ASSERT_TRUE(dropDown->list->IsVisible());
    EXPECT_EQ(dropDown->list->GetScreenY(), dropDown->GetScreenY() + dropDown->GetScreenHeight());
    const TVec2D at = EntryCentre(*dropDown, 1);
    MoveTo(at.x, at.y);
    Update();
    null->ScriptClick(Now(), 1, 70);
    // Until the release the list stays open.
    Update(2);
    EXPECT_TRUE(dropDown->IsOpen());
    UpdateFor(600);
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_EQ(dropDown->GetValue(), "EASY");
    EXPECT_EQ(dropDown->GetSelectedEntry(), dropDown->GetEntryByPos(1));
    const std::string id = ":" + std::to_string(dropDown->_id);
    const std::vector<std::string> expected = {"guidropdown.onselectentry" + id, "guiobject.onchange" + id,
                                               "guiinput.onchangevalue" + id};
    EXPECT_EQ(events, expected);
}

// The wheel over the closed field steps through the entries without
// opening the list, and stops at both ends; without entries it does nothing.
// Steps are +1 for the next entry (the wheel turned towards the user).
TEST_F(TGUIDropDownTest, WheelStepsTheSelection) {
    struct Case {
        std::vector<std::string> values;
        std::vector<int> wheel;
        int32_t expected;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {1}, 0},
        {{"a", "b", "c"}, {1, 1}, 1},
        {{"a", "b", "c"}, {1, 1, 1, 1}, 2},
        {{"a", "b", "c"}, {1, 1, -1, -1, -1}, 0},
        {{}, {1, -1}, -1},
    };
    for (const Case& c : cases) {
        ResetGUI();
        auto dropDown = MakeDropDown(20, c.values);
        MoveTo(40, 27);
        Update(2);
        for (const int step : c.wheel) {
            Wheel(-step);
            Update();
        }
        EXPECT_EQ(dropDown->GetEntryPos(dropDown->GetSelectedEntry()), c.expected) << c.wheel.size();
        EXPECT_FALSE(dropDown->IsOpen());
    }
}

// Escape and a right click close an open list; Escape is kept from the
// application for a moment.
TEST_F(TGUIDropDownTest, EscapeAndRightClickClose) {
    for (const int how : {0, 1}) {
        ResetGUI();
        auto dropDown = MakeDropDown(20, {"a", "b"});
        Update();
        ClickAt(40, 27);
        ASSERT_TRUE(dropDown->IsOpen());
        if (how == 0) {
            null->ScriptKeyPress(Now(), KEY_ESCAPE, 50);
            Update();
            EXPECT_NE(KeyManager().isBlocked(KEY_ESCAPE), 0);
        } else {
            ClickAt(40, 27, 2);
        }
        EXPECT_FALSE(dropDown->IsOpen()) << how;
        EXPECT_FALSE(dropDown->list->IsVisible()) << how;
    }
}

// Near the bottom of the designed area the list opens above the field
// when it fits there.
TEST_F(TGUIDropDownTest, ListOpensAboveWhenNoRoomBelow) {
    struct Case {
        float y;
        size_t entries;
        bool above;
    };
    for (const Case& c : {Case{20, 3, false}, Case{180, 3, true}, Case{100, 3, false}, Case{40, 16, false}}) {
        ResetGUI();
        auto dropDown = MakeDropDown(c.y, std::vector<std::string>(c.entries, "x"));
        Update();
        dropDown->SetOpen(true);
        Update();
        const float listY = dropDown->list->GetScreenY();
        if (c.above) {
            EXPECT_EQ(listY + dropDown->list->GetScreenHeight(), c.y) << c.y;
        } else {
            EXPECT_EQ(listY, c.y + 14) << c.y;
        }
    }
}

// Positions outside the entries, emptying while open and many entries
// change nothing they should not.
TEST_F(TGUIDropDownTest, BadPositionsAndEmptyingWhileOpen) {
    auto dropDown = MakeDropDown(20, {"a", "b"});
    Update();
    for (const int32_t index : {-1, 99, 2}) {
        dropDown->SetSelectedEntryByPos(index);
        EXPECT_EQ(dropDown->GetSelectedEntry(), nullptr) << index;
    }
    dropDown->SetSelectedEntryByPos(1);
    EXPECT_EQ(dropDown->GetValue(), "b");
    dropDown->SetOpen(true);
    Update();
    dropDown->EmptyList();
    Update();
    Frame();
    EXPECT_TRUE(dropDown->GetEntries().empty());
    EXPECT_EQ(dropDown->GetSelectedEntry(), nullptr);
    EXPECT_EQ(dropDown->GetValue(), "b");

    ResetGUI();
    auto big = MakeDropDown(20, std::vector<std::string>(10000, "entry"));
    big->SetListContentHeight(100);
    big->SetOpen(true);
    Update();
    Frame();
    EXPECT_EQ(big->GetEntries().size(), 10000u);
    EXPECT_TRUE(big->list->HasListOption(LIST_SCROLLING_ENABLED));
}

} // namespace
