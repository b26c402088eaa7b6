/*
 * GUI tests cover buttons and the widgets built on them, checkboxes and arrow buttons, with a
 * slider for contrast. The GUI fixture supplies a font, the sprite registry, scripted mouse input
 * and a recording `null` backend. Tests move the mouse, step updates, render a frame and then
 * compare the recorded sub-image draws. Helpers split those draws into the background picture and
 * the rest, so sprite and caption offsets can be measured separately. Cases cover auto sizing,
 * pressed and disabled looks, class-limited listeners, toggling, arrow directions, code-point
 * captions and hostile input.
 */
#include "framework/gui/TGUIButton.h"
#include "framework/data/TText.h"
#include "framework/gui/TGUIArrowButton.h"
#include "framework/gui/TGUICheckBox.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUISlider.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TGUIButtonTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        // Assets are loaded after the fixture's own setup; the font and sprite lookups below
        // depend on them.
        LoadAssets();
    }
    static std::shared_ptr<TGUIButton> MakeButton(float x, float y, float w, float h,
                                                  const std::string& text) {
        const TVec2D position(x, y), dimension(w, h);
        return std::make_shared<TGUIButton>()->Create(&position, &dimension, text, "");
    }
    static std::shared_ptr<TGUICheckBox> MakeCheckBox(float x, float y, const std::string& text) {
        const TVec2D position(x, y), dimension(80, 20);
        return std::make_shared<TGUICheckBox>()->Create(&position, &dimension, text, "");
    }
    // Sprite and glyph draws of the last frame, split by image: the
    // background's picture (drawn first) and everything else.
    std::pair<std::vector<TDrawCall>, std::vector<TDrawCall>> BackgroundAndRest() const {
        const auto calls = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT);
        std::vector<TDrawCall> background, rest;
        for (const TDrawCall& call : calls) {
            (call.image == calls.front().image ? background : rest).push_back(call);
        }
        return {background, rest};
    }
    static float MinX(const std::vector<TDrawCall>& calls) {
        // An empty list yields the 1e9 start value, which is why the pressed test first asserts
        // that the caption draws are not empty.
        float x = 1e9f;
        for (const TDrawCall& call : calls) {
            x = std::min(x, call.x);
        }
        return x;
    }
    static float MinY(const std::vector<TDrawCall>& calls) {
        float y = 1e9f;
        for (const TDrawCall& call : calls) {
            y = std::min(y, call.y);
        }
        return y;
    }
};

// Auto sizes: a button of (-1, -1) keeps width -1 and takes the sprite's
// height; the text mode makes the width the caption's text width + 8.
TEST_F(TGUIButtonTest, SizeFollowsDimensionAndAutoSizeModes) {
    const auto sprite = GetSpriteFromRegistry("gfx_gui_button.default");
    const float spriteW = static_cast<float>(sprite->GetWidth(false));
    const float spriteH = static_cast<float>(sprite->GetHeight(false));
    ASSERT_GT(spriteH, 0);
    const float textW = font->GetWidth("Play");
    ASSERT_GT(textW, 0);
    const float charH = static_cast<float>(font->GetMaxCharHeight(1));
    struct Case {
        float w, h;
        int32_t widthMode, heightMode;
        float expectedW, expectedH;
    };
    // In the last case the text height mode takes the larger of the font's tallest character and
    // the sprite's height, so the requested height of 3 grows.
    const Case cases[] = {
        {-1, -1, TGUIButton::AUTO_SIZE_MODE_NONE, TGUIButton::AUTO_SIZE_MODE_NONE, -1, spriteH},
        {-1, -1, TGUIButton::AUTO_SIZE_MODE_TEXT, TGUIButton::AUTO_SIZE_MODE_NONE, textW + 8, spriteH},
        {40, 15, TGUIButton::AUTO_SIZE_MODE_NONE, TGUIButton::AUTO_SIZE_MODE_NONE, 40, 15},
        {40, 15, TGUIButton::AUTO_SIZE_MODE_SPRITE, TGUIButton::AUTO_SIZE_MODE_NONE, spriteW, 15},
        {40, 3, TGUIButton::AUTO_SIZE_MODE_NONE, TGUIButton::AUTO_SIZE_MODE_TEXT, 40,
         std::max(charH, spriteH)},
    };
    for (const Case& c : cases) {
        auto button = MakeButton(0, 0, c.w, c.h, "Play");
        // Both modes at NONE (zero) skip the call, so those cases cover construction with no mode
        // set.
        if (c.widthMode || c.heightMode) {
            button->SetAutoSizeMode(c.widthMode, c.heightMode);
        }
        EXPECT_EQ(button->rect->GetW(), c.expectedW) << c.widthMode << " " << c.heightMode;
        EXPECT_EQ(button->rect->GetH(), c.expectedH) << c.widthMode << " " << c.heightMode;
        // The caption fills the button.
        EXPECT_EQ(button->caption->rect->GetW(), button->rect->GetW());
    }
}

// Held down, a button without its own ".active" sprite draws its sprite one
// pixel right and down; with one, only the caption moves.
TEST_F(TGUIButtonTest, PressedButtonShiftsByOnePixelWithoutAnActiveSprite) {
    struct Case {
        std::string sprite;
        float backgroundShift;
    };
    // The first sprite name lacks an ".active" variant and the second has one. The background
    // therefore moves by 1 and 0, while the caption moves by 1 in both.
    for (const Case& c : {Case{"gfx_gui_button.default", 1}, Case{"gui.button.small", 0}}) {
        ResetGUI();
        auto button = MakeButton(20, 20, 60, 15, "Go");
        button->spriteName = c.sprite;
        // (40, 25) lies inside the button spanning 20..80 by 20..35, so the mouse hovers over it
        // before the press.
        MoveTo(40, 25);
        Update();
        Frame();
        const auto [restBackground, restCaption] = BackgroundAndRest();
        ASSERT_FALSE(restCaption.empty());
        Press();
        // Two updates let the press take effect before the state is checked for "active".
        Update(2);
        ASSERT_EQ(button->GetState(), "active");
        Frame();
        const auto [heldBackground, heldCaption] = BackgroundAndRest();
        EXPECT_EQ(MinX(heldBackground) - MinX(restBackground), c.backgroundShift) << c.sprite;
        EXPECT_EQ(MinY(heldBackground) - MinY(restBackground), c.backgroundShift) << c.sprite;
        EXPECT_EQ(MinX(heldCaption) - MinX(restCaption), 1) << c.sprite;
        EXPECT_EQ(MinY(heldCaption) - MinY(restCaption), 1) << c.sprite;
        // Releasing and updating brings the button back up before the next case resets the GUI.
        Release();
        Update(2);
    }
}

// A disabled button uses its ".disabled" sprite when the registry has one
// and draws at half alpha.
TEST_F(TGUIButtonTest, DisabledButtonUsesTheDisabledSpriteWhenThereIsOne) {
    struct Case {
        std::string sprite, drawnLike;
    };
    // "button" has a ".disabled" sprite in the registry and must draw like it; the default sprite
    // has none and draws its own image.
    for (const Case& c :
         {Case{"button", "button.disabled"}, Case{"gfx_gui_button.default", "gfx_gui_button.default"}}) {
        ResetGUI();
        auto reference = MakeButton(20, 20, 60, 15, "");
        reference->spriteName = c.drawnLike;
        Frame();
        // The reference is drawn with the expected sprite and only its first draw is kept; it is
        // then removed so it does not show in the next frame.
        const TDrawCall expected = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT).front();
        reference->Remove();
        auto button = MakeButton(20, 20, 60, 15, "");
        button->spriteName = c.sprite;
        button->disable();
        Frame();
        const TDrawCall drawn = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT).front();
        // The source coordinates sx, sy identify which sprite frame was drawn, whatever its
        // position.
        EXPECT_EQ(std::make_pair(drawn.sx, drawn.sy), std::make_pair(expected.sx, expected.sy)) << c.sprite;
        EXPECT_FLOAT_EQ(drawn.state.alpha, 0.5f);
    }
}

// Listeners limited to a class name hear that class and the classes
// derived from it (a checkbox is a button; a slider is not).
TEST_F(TGUIButtonTest, ClickEventsAndListenersLimitedToAClass) {
    auto button = MakeButton(10, 10, 60, 15, "Ok");
    auto checkBox = MakeCheckBox(10, 40, "Sound");
    const TVec2D position(10, 80), dimension(100, 14);
    auto slider = std::make_shared<TGUISlider>()->Create(&position, &dimension, "0", "");
    slider->SetValueRange(0, 100);
    std::vector<int64_t> heardByButtonListener;
    // Passing a TText holding a class name limits this listener: it hears the button and the
    // derived checkbox but not the slider.
    EventManager().registerListenerFunction(
        "guiobject.OnClick",
        [&heardByButtonListener](const std::shared_ptr<TEventBase>& event) {
            heardByButtonListener.push_back(ObjectAs<TGUIobject>(event->GetSender())->_id);
            return 0;
        },
        std::make_shared<TText>("TGUIButton"));
    // Listen records event names lower-cased, followed by the sender id, as the expected strings
    // below show.
    Listen({"guibutton.OnClick", "guiCheckBox.onSetChecked"});
    for (const auto& widget : std::vector<TGUIobjectPtr>{button, checkBox, slider}) {
        MoveTo(widget->GetScreenX() + 5, widget->GetScreenY() + 5);
        Update();
        // Each click is aimed 5 pixels inside the widget's top-left corner and given
        // UpdateFor(400) to finish.
        null->ScriptClick(Now(), 1, 60);
        UpdateFor(400);
    }
    EXPECT_EQ(heardByButtonListener, (std::vector<int64_t>{button->_id, checkBox->_id}));
    // The checkbox click is recorded only as its onsetchecked event, while the button's onclick
    // carries a trailing ":1".
    EXPECT_EQ(events,
              (std::vector<std::string>{"guibutton.onclick:" + std::to_string(button->_id) + ":1",
                                        "guicheckbox.onsetchecked:" + std::to_string(checkBox->_id)}));
}

// A checkbox toggles on the left button only and tells each real change.
TEST_F(TGUIButtonTest, CheckBoxTogglesOnTheLeftButtonOnly) {
    auto box = MakeCheckBox(10, 10, "Music");
    std::vector<int32_t> told;
    EventManager().registerListenerFunction("guiCheckBox.onSetChecked", [&told](const auto& event) {
        told.push_back(event->GetData()->GetInt("checked"));
        return 0;
    });
    MoveTo(15, 15);
    Update();
    struct Step {
        int button;
        bool checkedAfter;
    };
    // Buttons 3 and 2 leave the box checked after the first left click, and only the second left
    // click clears it. Two events are therefore told, 1 then 0.
    for (const Step& step : {Step{1, true}, Step{3, true}, Step{2, true}, Step{1, false}}) {
        null->ScriptClick(Now(), step.button, 60);
        UpdateFor(400);
        EXPECT_EQ(box->IsChecked(), step.checkedAfter) << "button " << step.button;
    }
    EXPECT_EQ(told, (std::vector<int32_t>{1, 0}));
    // SetChecked returns whether the value changed: false on the already clear box returns 0, and
    // true returns 1 even with informing turned off.
    EXPECT_EQ(box->SetChecked(false, true), 0);
    EXPECT_EQ(box->SetChecked(true, false), 1);
    EXPECT_EQ(told.size(), 2u) << "no event for no change or when not asked to inform";
    // The first caption text serves both states; the width covers box, gap and text.
    EXPECT_EQ(box->GetValue(), "Music");
    box->SetCaptionValues("On", "Off");
    EXPECT_EQ(box->GetValue(), "On");
    EXPECT_EQ(box->GetScreenWidth(), box->GetCheckboxDimension().x + 5 + font->GetWidth("On"));
    EXPECT_EQ(box->GetCheckboxDimension().x, 20) << "never smaller than the class minimum";
}

TEST_F(TGUIButtonTest, ArrowDirectionsInAnyLetterCase) {
    const TVec2D position(0, 0), dimension(15, 15);
    auto arrow = std::make_shared<TGUIArrowButton>()->Create(&position, &dimension, "left", "");
    struct Case {
        std::string word, sprite;
    };
    // Direction words match in any letter case; an unknown word, the empty one included, falls
    // back to the left arrow.
    const Case cases[] = {{"up", "gfx_gui_icon_arrowUp"},         {"UP", "gfx_gui_icon_arrowUp"},
                          {"dOwN", "gfx_gui_icon_arrowDown"},     {"Right", "gfx_gui_icon_arrowRight"},
                          {"sideways", "gfx_gui_icon_arrowLeft"}, {"", "gfx_gui_icon_arrowLeft"}};
    for (const Case& c : cases) {
        arrow->SetDirection(c.word);
        ASSERT_NE(arrow->_GetSprite(), nullptr);
        EXPECT_EQ(arrow->_GetSprite()->GetName(), c.sprite) << c.word;
    }
}

// Captions are measured and drawn by code point; a character the font
// lacks shows as "?".
TEST_F(TGUIButtonTest, CaptionsAreMeasuredAndDrawnByCodePoint) {
    struct Case {
        std::string caption, sameAs;
        size_t glyphs;
    };
    // Each caption is paired with an ASCII one that must measure the same width. The third holds
    // "A" and a three-byte sequence counted as one code point, which draws as "?".
    const Case cases[] = {{"Größe", "Grooe", 5}, {"€", "x", 1}, {"A\xE4\xB8\xAD", "A?", 2}};
    // Captions are embossed: two draws per glyph.
    const size_t drawsPerGlyph = 2;
    for (const Case& c : cases) {
        ResetGUI();
        // With text auto sizing the width follows the caption, so equal widths mean equal
        // measurement.
        auto button = MakeButton(0, 0, -1, -1, c.caption);
        button->SetAutoSizeMode(TGUIButton::AUTO_SIZE_MODE_TEXT, TGUIButton::AUTO_SIZE_MODE_NONE);
        auto reference = MakeButton(0, 100, -1, -1, c.sameAs);
        reference->SetAutoSizeMode(TGUIButton::AUTO_SIZE_MODE_TEXT, TGUIButton::AUTO_SIZE_MODE_NONE);
        EXPECT_EQ(button->rect->GetW(), reference->rect->GetW()) << c.caption;
        // The calls are cleared before each caption draw so that only that caption's draws are
        // counted.
        null->calls.clear();
        button->caption->Draw();
        const auto drawn = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT);
        null->calls.clear();
        reference->caption->Draw();
        const auto expected = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT);
        EXPECT_EQ(drawn.size(), c.glyphs * drawsPerGlyph) << c.caption;
        // Only the fallback case compares the glyph drawn last, which must use the same source
        // rectangle as a literal "?".
        if (c.sameAs.find('?') != std::string::npos) {
            ASSERT_EQ(drawn.size(), expected.size());
            EXPECT_EQ(std::make_pair(drawn.back().sx, drawn.back().sy),
                      std::make_pair(expected.back().sx, expected.back().sy))
                << c.caption;
        }
    }
}

// Hostile sizes and captions: nothing crashes, hangs or divides by zero.
TEST_F(TGUIButtonTest, HostileRectanglesAndCaptionsAreSurvived) {
    const float nan = std::nanf("");
    const float huge = 3e38f;
    const std::string longCaption(10000, 'W');
    struct Case {
        float x, y, w, h;
        std::string caption;
    };
    // Each case, whether NaN, huge, negative sizes, a 10000-character caption or a raw byte
    // caption, builds a button with both text modes and a checkbox at the same place.
    const Case cases[] = {{nan, nan, nan, nan, "x"},
                          {-huge, -huge, huge, huge, "x"},
                          {10, 10, -5, -5, "x"},
                          {10, 10, 60, 15, longCaption},
                          {10, 10, 60, 15, "\xC3\x28\xFF"}};
    for (const Case& c : cases) {
        auto button = MakeButton(c.x, c.y, c.w, c.h, c.caption);
        button->SetAutoSizeMode(TGUIButton::AUTO_SIZE_MODE_TEXT, TGUIButton::AUTO_SIZE_MODE_TEXT);
        auto box = MakeCheckBox(c.x, c.y, c.caption);
        EXPECT_TRUE(std::isfinite(button->rect->GetW()));
        EXPECT_TRUE(std::isfinite(box->GetScreenWidth()));
    }
    // A click, updates and a frame then run input and drawing over all of them, and the backend
    // must still have recorded draws.
    MoveTo(30, 15);
    Update();
    null->ScriptClick(Now(), 1, 60);
    UpdateFor(300);
    Frame();
    EXPECT_FALSE(null->calls.empty());
}

} // namespace
