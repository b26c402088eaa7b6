#include "framework/gui/TGUIPanel.h"
#include "framework/gui/TGUIBackgroundBox.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUITextBox.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

namespace {

class TGUIPanelTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
    }
    static std::shared_ptr<TGUIPanel> MakePanel() {
        const TVec2D position(20, 20), dimension(120, 60);
        return std::make_shared<TGUIPanel>()->Create(&position, &dimension, "");
    }
};

// Text comes and goes: empty text removes the text box, new text makes a
// fresh one centred in the panel's content area, inside the background's
// border.
TEST_F(TGUIPanelTest, TextBoxComesAndGoesAndFitsTheContentArea) {
    auto panel = MakePanel();
    const TVec2D origin(0, 0), size(10, 10);
    panel->SetBackground(std::make_shared<TGUIBackgroundBox>()->Create(&origin, &size, ""));
    const auto border = GetSpriteFromRegistry("gfx_gui_panel")->GetNinePatchContentBorder();
    ASSERT_GT(border->GetLeft() + border->GetTop(), 0) << "the panel sprite has a content border";
    EXPECT_EQ(panel->GetPadding(), border);
    EXPECT_EQ(panel->guiBackground->rect->GetW(), 120) << "the background covers the whole panel";

    panel->SetValue("Hello");
    const auto first = panel->guiTextBox;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), panel);
    EXPECT_EQ(first->rect->GetW(), 120 - border->GetLeft() - border->GetRight());
    EXPECT_EQ(first->GetScreenX(), 20 + border->GetLeft());
    EXPECT_EQ(first->valueAlignment->x, 0.5f);
    EXPECT_EQ(panel->GetValue(), "Hello");

    panel->SetValue("");
    EXPECT_EQ(panel->guiTextBox, nullptr);
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_EQ(panel->GetValue(), "");
    panel->SetValue("Again");
    ASSERT_NE(panel->guiTextBox, nullptr);
    EXPECT_NE(panel->guiTextBox, first);
    EXPECT_EQ(panel->guiTextBox->valueAlignment->y, 0.5f);

    const auto background = panel->guiBackground;
    const auto text = panel->guiTextBox;
    panel->Remove();
    EXPECT_TRUE(background->IsRemoved());
    EXPECT_TRUE(text->IsRemoved());
    EXPECT_TRUE(GUIManager().List.empty());
}

// The panel draws its background under its text and takes no mouse
// itself: its text box, above the background, does.
TEST_F(TGUIPanelTest, PanelTakesNoMouse) {
    auto panel = MakePanel();
    const TVec2D origin(0, 0), size(10, 10);
    panel->SetBackground(std::make_shared<TGUIBackgroundBox>()->Create(&origin, &size, ""));
    panel->SetValue("Text");
    Listen({"guiobject.OnMouseEnter", "guiobject.OnClick"});
    MoveTo(50, 40);
    Update();
    null->ScriptClick(Now(), 1, 60);
    UpdateFor(300);
    ASSERT_FALSE(events.empty());
    for (const std::string& line : events) {
        EXPECT_EQ(Sender(line), panel->guiTextBox->_id) << line;
    }
    Frame();
    const auto calls = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().x, 20) << "the background first, at the panel's corner";
}

// A label measures its text again after every change of text, font or size.
TEST_F(TGUIPanelTest, LabelMeasuresAgainAfterChanges) {
    const TVec2D position(0, 0);
    auto label = std::make_shared<TGUILabel>()->Create(&position, "ab", nullptr, "");
    label->Resize(200, 20);
    const float two = label->GetValueDimension().x;
    EXPECT_EQ(two, font->GetWidth("ab"));
    label->SetValue("abcd");
    EXPECT_EQ(label->GetValueDimension().x, font->GetWidth("abcd"));
    EXPECT_GT(label->GetValueDimension().x, two);
    // Too wide for its box: wrapped into lines no wider than the box.
    label->Resize(9, 40);
    EXPECT_LE(label->GetValueDimension().x, 9);
    EXPECT_GT(label->GetValueDimension().y, font->GetHeight("abcd"));
}

} // namespace
