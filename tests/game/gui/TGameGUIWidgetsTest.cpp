#include "framework/data/TText.h"
#include "framework/fonts/TSpritePackBitmapFont.h"
#include "framework/gui/TGUIDropDown.h"
#include "framework/gui/TGUIinput.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "game/gui/TGameGUIButton.h"
#include "game/gui/TGameGUICheckbox.h"
#include "game/gui/TGameGUIDropDown.h"
#include "game/gui/TGameGUIDropDownItem.h"
#include "game/gui/TGameGUIDropDownItem_Race.h"
#include "game/gui/TGameGUIDropDown_Race.h"
#include "game/gui/TGameGUIInput.h"
#include "game/gui/TGameGUISlider.h"
#include "game/rules/TGame.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TGameGUIWidgetsTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
        // The caption faces, cut from the pixel-font sheets as at start-up.
        for (const std::string suffix : {"", ".yellow", ".gray"}) {
            GetBitmapFontManager().AddFont(TSpritePackBitmapFont::Create(
                "pixelfont" + suffix, "pixelfontsprite" + suffix, 4, 0, -1, 1.0f));
        }
    }
    template <class T>
    static std::shared_ptr<T> MakeField(float w, float h) {
        const TVec2D position(20, 20), dimension(w, h);
        return std::static_pointer_cast<T>(std::make_shared<T>()->Create(&position, &dimension, "", 4, ""));
    }
};

// Making a game drop-down (even without creating it) changes how every
// input and drop-down made afterwards looks: the sprite, the overlay icon
// and the minimum size. A fresh GUI starts from the framework's look.
TEST_F(TGameGUIWidgetsTest, GameDropDownSetsClassWideDefaults) {
    auto before = MakeField<TGUIDropDown>(10, 5);
    EXPECT_EQ(before->spriteName, "gfx_gui_input.default");
    EXPECT_EQ(before->overlaySpriteName, "gfx_gui_icon_arrowDown");
    EXPECT_EQ(before->rect->GetW(), 10);
    const auto gameDropDown = std::make_shared<TGameGUIDropDown>();
    EXPECT_EQ(gameDropDown->valueDisplacement->x, 2);
    EXPECT_EQ(gameDropDown->valueDisplacement->y, 4);
    auto after = MakeField<TGUIDropDown>(10, 5);
    EXPECT_EQ(after->spriteName, "gui.input");
    EXPECT_EQ(after->overlaySpriteName, "gui.icon.arrowDown");
    EXPECT_EQ(after->GetSpriteName(), "gui.input.iconRight");
    auto input = MakeField<TGUIinput>(10, 5);
    EXPECT_EQ(input->rect->GetW(), 18);
    EXPECT_EQ(input->rect->GetH(), 12);
    // The drop-down made before keeps its look.
    EXPECT_EQ(before->spriteName, "gfx_gui_input.default");
    ResetGUI();
    EXPECT_EQ(MakeField<TGUIinput>(10, 5)->rect->GetW(), 10);
}

// The game's caret shows while the sine of (t div 4) degrees is positive:
// 720 ms on and 720 ms off, never a negative alpha (at 270 degrees).
TEST_F(TGameGUIWidgetsTest, CaretBlinks) {
    struct Case {
        int64_t t;
        float alpha;
    };
    const Case cases[] = {{0, 0},
                          {3, 0},
                          {4, 1},
                          {716, 1},
                          {719, 1},
                          {720, 0},
                          {1080, 0},
                          {1083, 0},
                          {1440, 0},
                          {1444, 1},
                          {int64_t{1440} * 1000000000, 0},
                          {int64_t{1440} * 1000000000 + 4, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TGameGUIInput::CaretAlpha(c.t), c.alpha) << c.t;
    }
}

// The game's drop-down entries answer 60 x 10 whatever their size; the
// difficulty choice takes the chosen entry's caption, and a race
// drop-down draws the chosen race's colour square before the name.
TEST_F(TGameGUIWidgetsTest, GameDropDownsAndTheirEntries) {
    auto difficulty = MakeField<TGameGUIDropDown>(40, 15);
    const std::vector<std::pair<std::string, std::string>> levels = {
        {"NOOB", "50"}, {"EASY", "75"}, {"NORM", "100"}, {"HARD", "150"}, {"PRO", "200"}};
    for (const auto& [caption, extra] : levels) {
        auto item = std::make_shared<TGameGUIDropDownItem>()->Create(nullptr, nullptr, caption);
        item->SetExtra(std::make_shared<TText>(extra));
        EXPECT_EQ(item->GetScreenWidth(), 60);
        EXPECT_EQ(item->GetScreenHeight(), 10);
        difficulty->AddItem(item);
    }
    difficulty->SetListContentHeight(50);
    difficulty->SetSelectedEntryByPos(1);
    EXPECT_EQ(difficulty->GetValue(), "EASY");
    EXPECT_EQ(std::dynamic_pointer_cast<TText>(difficulty->GetSelectedEntry()->GetExtra())->value, "75");
    EXPECT_EQ(difficulty->listOffsetY, -3);

    auto race = MakeField<TGameGUIDropDown_Race>(65, 15);
    for (int r = 1; r <= 3; ++r) {
        auto item = std::make_shared<TGameGUIDropDownItem_Race>()->Create(
            nullptr, nullptr, TGame::RaceNames()[static_cast<size_t>(r - 1)]);
        item->SetExtra(std::make_shared<TText>(std::to_string(r)));
        race->AddItem(item);
    }
    race->SetSelectedEntryByPos(2);
    Update();
    Frame();
    const auto color = TGame::RaceColours(GameConfig().colourVision != 0)[3];
    const auto rects = Rects();
    const auto square = std::find_if(rects.begin(), rects.end(), [&](const TDrawCall& call) {
        return call.w == 4 && call.h == 4 && call.state.colorR == color->r && call.state.colorG == color->g &&
               call.state.colorB == color->b;
    });
    ASSERT_NE(square, rects.end());
    EXPECT_EQ(square->x, race->GetScreenX() + 4);
    EXPECT_EQ(square->y, race->GetScreenY() + 5);
    EXPECT_EQ(race->valueDisplacement->x, 8);
}

// The game's button, checkbox and slider take their own sprites; a button
// runs its click handler before the click event.
TEST_F(TGameGUIWidgetsTest, ButtonCheckboxAndSliderLooks) {
    const TVec2D position(20, 20), size(43, 17);
    auto button = std::make_shared<TGameGUIButton>()->Create(&position, &size, "Quit", "");
    EXPECT_EQ(button->spriteName, "button");
    std::vector<std::string> order;
    button->_onClickHandler = [&order] {
        order.push_back("handler");
        return 1;
    };
    EventManager().registerListenerFunction("guibutton.OnClick",
                                            [&order](const std::shared_ptr<TEventBase>&) {
                                                order.push_back("event");
                                                return 0;
                                            });
    MoveTo(30, 25);
    Update();
    null->ScriptClick(Now(), 1, 70);
    UpdateFor(600);
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "event"}));

    const TVec2D boxPosition(20, 60), boxSize(12, 12);
    auto checkbox = std::make_shared<TGameGUICheckbox>()->Create(&boxPosition, &boxSize, "Fullscreen", "");
    EXPECT_EQ(checkbox->spriteName, "gui.button.small");
    EXPECT_EQ(checkbox->checkedSpriteName, "gui.checkbox.sign");
    const TVec2D sliderPosition(20, 90), sliderSize(80, 10);
    auto slider = std::make_shared<TGameGUISlider>()->Create(&sliderPosition, &sliderSize, "50", "");
    EXPECT_EQ(slider->GetHandleSpriteName(), "gui.slider.handle");
    EXPECT_EQ(slider->GetGaugeOffsetX(), 0);
    EXPECT_EQ(slider->GetGaugeOffsetY(), 1);
}

} // namespace
