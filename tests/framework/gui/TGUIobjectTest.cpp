/*
 * Runs every GUI widget class through hostile geometry, plus a missing sprite and a focus loss
 * during a drag, using the GUIFixture's scripted input and recorded draw calls. Makers builds one
 * widget per class from a position and a size, so the first test can loop over all classes with
 * the same rectangles. Each pass of that loop resets the GUI, so the manager's list starts empty.
 * Input is driven by moving the pointer, scripting clicks or focus changes, then updating for a
 * span of time, so a check only sees an effect after the matching Update calls.
 */
#include "framework/gui/TGUIArrowButton.h"
#include "framework/gui/TGUIBackgroundBox.h"
#include "framework/gui/TGUIButton.h"
#include "framework/gui/TGUICheckBox.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUIPanel.h"
#include "framework/gui/TGUISimpleRect.h"
#include "framework/gui/TGUISlider.h"
#include "framework/gui/TGUITextBox.h"
#include "framework/sprites/TSprite.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class TGUIobjectTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        // Assets are loaded after the base setup so named sprites used below, such as
        // gfx_gui_icon_check and gfx_gui_button.default, can be found.
        LoadAssets();
    }
};

using Maker = std::function<TGUIobjectPtr(const TVec2D&, const TVec2D&)>;

// One widget of every class at a position and size.
const std::vector<std::pair<std::string, Maker>>& Makers() {
    // Built once on first use and shared by every test; each entry makes a fresh widget on every
    // call, so the list itself holds no widgets.
    static const std::vector<std::pair<std::string, Maker>> makers = {
        {"button", [](const TVec2D& p,
                      const TVec2D& d) { return std::make_shared<TGUIButton>()->Create(&p, &d, "b", ""); }},
        {"checkbox",
         [](const TVec2D& p, const TVec2D& d) {
             return std::make_shared<TGUICheckBox>()->Create(&p, &d, "c", "");
         }},
        {"arrow",
         [](const TVec2D& p, const TVec2D& d) {
             return std::make_shared<TGUIArrowButton>()->Create(&p, &d, "up", "");
         }},
        {"label",
         [](const TVec2D& p, const TVec2D& d) {
             // Label creation takes only a position, so the size is applied afterwards through
             // Resize.
             auto label = std::make_shared<TGUILabel>()->Create(&p, "l", nullptr, "");
             label->Resize(d.x, d.y);
             label->SetSpriteName("gfx_gui_icon_check");
             label->SetValueSpriteMode(TGUILabel::MODE_SPRITE_ABOVE_TEXT);
             return label;
         }},
        {"slider",
         [](const TVec2D& p, const TVec2D& d) {
             // Range 0 to 100 with 4 discrete steps and the value 50 gives the slider a thumb to
             // place even when its geometry is hostile.
             auto slider = std::make_shared<TGUISlider>()->Create(&p, &d, "0", "");
             slider->SetValueRange(0, 100);
             slider->steps = 4;
             slider->SetRenderMode(TGUISlider::RENDERMODE_DISCRETE);
             slider->SetValue("50");
             return slider;
         }},
        {"text", [](const TVec2D& p,
                    const TVec2D& d) { return std::make_shared<TGUITextBox>()->Create(&p, &d, "t", ""); }},
        {"panel",
         [](const TVec2D& p, const TVec2D& d) {
             auto panel = std::make_shared<TGUIPanel>()->Create(&p, &d, "");
             const TVec2D none(0, 0);
             panel->SetBackground(std::make_shared<TGUIBackgroundBox>()->Create(&none, &d, ""));
             panel->SetValue("p");
             return panel;
         }},
        {"rect", [](const TVec2D& p,
                    const TVec2D& d) { return std::make_shared<TGUISimpleRect>()->Create(&p, &d, ""); }},
    };
    return makers;
}

// NaN, negative and huge positions and sizes for every class: updates with
// clicks and frames run, and nothing is hovered or clicked at a NaN place.
TEST_F(TGUIobjectTest, HostilePositionsAndSizesForEveryClass) {
    const float nan = std::nanf("");
    const float huge = 3e38f;
    // Each pair is a position and a size: all NaN, the whole float range, a negative size,
    // positions beyond the int32 range, a NaN width only, and a huge span on x only.
    const std::pair<TVec2D, TVec2D> rects[] = {
        {TVec2D(nan, nan), TVec2D(nan, nan)}, {TVec2D(-huge, -huge), TVec2D(huge, huge)},
        {TVec2D(10, 10), TVec2D(-50, -50)},   {TVec2D(2e9f, 2e9f), TVec2D(5e9f, 5e9f)},
        {TVec2D(10, 10), TVec2D(nan, 30)},    {TVec2D(-1e12f, 10), TVec2D(1e12f, 20)},
    };
    for (const auto& [name, make] : Makers()) {
        // Starting each class from an empty GUI means the emptiness check at the end concerns only
        // this class's widgets.
        ResetGUI();
        std::vector<TGUIobjectPtr> widgets;
        for (const auto& [position, dimension] : rects) {
            widgets.push_back(make(position, dimension));
        }
        MoveTo(100, 100);
        Update();
        // A scripted click at (100, 100), followed by 300 ms of updates and a frame, reaches every
        // widget; only the NaN widget's state is asserted, and the others must simply get through
        // it.
        null->ScriptClick(Now(), 1, 150);
        UpdateFor(300);
        Frame();
        // widgets[0] is the all-NaN rectangle, the first entry of rects.
        EXPECT_FALSE(widgets[0]->IsHovered()) << name << " at NaN";
        EXPECT_FALSE(widgets[0]->containsXY(100, 100)) << name;
        for (const auto& widget : widgets) {
            widget->Remove();
        }
        // Removing each widget must leave the manager's list empty whatever its geometry, NaN
        // included.
        EXPECT_TRUE(GUIManager().List.empty()) << name;
    }
}

// A sprite the registry lacks: the placeholder is drawn and asked for
// again on every use, and the widget keeps working.
TEST_F(TGUIobjectTest, MissingSpritesDrawThePlaceholderAndKeepWorking) {
    const TVec2D position(10, 10), dimension(60, 15);
    auto button = std::make_shared<TGUIButton>()->Create(&position, &dimension, "Missing", "");
    // An unknown name must still give a sprite: the placeholder named defaultsprite rather than
    // null.
    button->spriteName = "no_such_sprite";
    ASSERT_NE(button->GetSprite(), nullptr);
    EXPECT_EQ(button->GetSprite()->GetName(), "defaultsprite");
    Listen({"guibutton.OnClick"});
    MoveTo(20, 15);
    Update();
    // The pointer at (20, 15) lies inside the button, which spans x 10 to 70 and y 10 to 25, so
    // exactly one OnClick event is expected.
    null->ScriptClick(Now(), 1, 60);
    UpdateFor(300);
    Frame();
    EXPECT_EQ(events.size(), 1u);
    // The button is still drawn, as at least one sub-image-rect call.
    EXPECT_FALSE(CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT).empty());
    // The real sprite, once it is there, is taken and the look recomputed.
    button->spriteName = "gfx_gui_button.default";
    // Clearing the flag first shows that GetSprite itself set it again on finding the real sprite.
    button->SetAppearanceChanged(false);
    EXPECT_EQ(button->GetSprite()->GetName(), "gfx_gui_button.default");
    EXPECT_TRUE(button->IsAppearanceChanged());
}

// The window losing the input focus while a slider is dragged releases the
// button: the drag ends there and later pointer moves change nothing.
TEST_F(TGUIobjectTest, FocusLostMidDragEndsTheDrag) {
    const TVec2D position(10, 100), dimension(200, 20);
    auto slider = std::make_shared<TGUISlider>()->Create(&position, &dimension, "0", "");
    slider->SetValueRange(0, 100);
    // The press at x 13, near the left end of the 200-pixel track, followed by a move to x 110,
    // starts a drag.
    MoveTo(13, 105);
    Update();
    Press();
    Update(2);
    MoveTo(110, 105);
    Update();
    ASSERT_NE(slider->mouseIsDown, nullptr);
    null->ScriptFocus(Now(), false);
    Update(2);
    // The value at the moment of loss is the reference; later moves, even to the track's right end
    // at x 200, must not change it.
    const std::string atLoss = slider->GetValue();
    MoveTo(200, 105);
    Update(3);
    null->ScriptFocus(Now(), true);
    Update(3);
    EXPECT_EQ(slider->mouseIsDown, nullptr);
    EXPECT_EQ(slider->GetValue(), atLoss);
    // Without this check, a drag that had already reached the right end would pass the equality
    // check regardless.
    EXPECT_NE(atLoss, "100");
}

} // namespace
