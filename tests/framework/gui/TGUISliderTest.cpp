#include "framework/gui/TGUISlider.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

class TGUISliderTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
    }
    // A slider at (10, 100) of 200 x 20: its gauge runs from x 13 to 207.
    // Upright ones stand at (10, 10).
    static std::shared_ptr<TGUISlider> MakeSlider(double min, double max, int32_t steps, float w = 200,
                                                  float h = 20) {
        const TVec2D position(10, h > w ? 10 : 100), dimension(w, h);
        auto slider = std::make_shared<TGUISlider>()->Create(&position, &dimension, "0", "");
        slider->SetValueRange(min, max);
        slider->steps = steps;
        return slider;
    }
};

// Values are clamped, rounded to the nearest step (halves down) and kept
// in the limit range; the stored text is the Double form.
TEST_F(TGUISliderTest, ValuesAreSteppedAndLimited) {
    struct Case {
        std::string text;
        bool limited;
        std::string stored, shown;
    };
    const Case cases[] = {
        {"34", false, "30.000000000000000", "30"}, {"35", false, "30.000000000000000", "30"},
        {"36", false, "40.000000000000000", "40"}, {"150", false, "100.00000000000000", "100"},
        {"90", true, "60.000000000000000", "60"},  {"10", true, "20.000000000000000", "20"},
        {"-5", false, "0.0000000000000000", "0"},
    };
    for (const Case& c : cases) {
        auto slider = MakeSlider(0, 100, 10);
        if (c.limited) {
            slider->SetLimitValueRange(20, 60);
        }
        slider->SetValue(c.text);
        EXPECT_EQ(slider->value, c.stored) << c.text;
        EXPECT_EQ(slider->GetValue(), c.shown) << c.text;
    }
    auto slider = MakeSlider(0, 100, 0);
    slider->SetValue("99.9");
    EXPECT_EQ(slider->GetValue(), "99") << "an integer slider truncates";
    slider->valueType = TGUISlider::VALUETYPE_DOUBLE;
    EXPECT_EQ(slider->GetValue(), "99.900000000000006");
}

// Each change of the stored value fires "guiobject.onChangeValue" once.
TEST_F(TGUISliderTest, OnlyChangesAreTold) {
    auto slider = MakeSlider(0, 100, 10);
    Listen({"guiobject.onChangeValue"});
    for (const char* text : {"30", "31", "34", "60", "60"}) {
        slider->SetValue(text);
    }
    EXPECT_EQ(events.size(), 2u);
}

// Broken ranges and texts: a defined value, a relative value of 0 to 1
// and no move by the mouse where the range or the gauge is unusable.
TEST_F(TGUISliderTest, BadRangesStepsAndTextsGiveDefinedValues) {
    struct Case {
        double min, max;
        int32_t steps;
        float width;
        std::string text;
        std::string shown;
        bool mouseMoves;
    };
    const Case cases[] = {
        {0, 0, 0, 200, "50", "0", false},          {100, 0, 10, 200, "50", "0", false},
        {0, 100, -1, 200, "37", "37", true},       {0, 100, 0, 200, "abc", "0", true},
        {0, 100, 0, 200, "1e999", "0", true},      {0, 100, 0, 200, "nan", "0", true},
        {0, 100, 0, 200, "-inf", "0", true},       {0, 100, 0, 10, "40", "40", false},
        {0, 100, 2147483647, 200, "0", "0", true}, {-1e308, 1e308, 3, 200, "5", "5", false},
    };
    for (const Case& c : cases) {
        ResetGUI();
        auto slider = MakeSlider(c.min, c.max, c.steps, c.width);
        slider->SetValue(c.text);
        EXPECT_EQ(slider->GetValue(), c.shown) << c.text << " " << c.min << ".." << c.max;
        const double relative = slider->GetRelativeValue();
        EXPECT_TRUE(relative >= 0.0 && relative <= 1.0) << c.text;
        const std::string before = slider->value;
        MouseManager().x = 200;
        MouseManager().y = 105;
        slider->SetValueByMouse();
        EXPECT_EQ(slider->value != before, c.mouseMoves) << c.text << " " << c.min << ".." << c.max;
        EXPECT_EQ(slider->value.find("nan"), std::string::npos);
        EXPECT_EQ(slider->value.find("inf"), std::string::npos);
        for (int32_t mode : {TGUISlider::RENDERMODE_CONTINUOUS, TGUISlider::RENDERMODE_DISCRETE}) {
            slider->renderMode = mode;
            Frame();
            for (const TDrawCall& call : null->calls) {
                EXPECT_TRUE(std::isfinite(call.x) && std::isfinite(call.w)) << c.text << " mode " << mode;
            }
        }
    }
}

// Clicks at the start and the end of the gauge in each direction.
TEST_F(TGUISliderTest, ClickAtEitherEndOfTheGauge) {
    struct Case {
        int32_t direction;
        float w, h;
        float startX, startY, endX, endY;
        std::string atStart, atEnd;
    };
    const Case cases[] = {
        {TGUISlider::DIRECTION_RIGHT, 200, 20, 13, 105, 207, 105, "0", "100"},
        {TGUISlider::DIRECTION_LEFT, 200, 20, 13, 105, 207, 105, "100", "0"},
        {TGUISlider::DIRECTION_UP, 20, 120, 15, 13, 15, 126, "100", "0"},
        {TGUISlider::DIRECTION_DOWN, 20, 120, 15, 13, 15, 126, "0", "100"},
    };
    for (const Case& c : cases) {
        ResetGUI();
        auto slider = MakeSlider(0, 100, 0, c.w, c.h);
        slider->SetDirection(c.direction);
        slider->SetValue("50");
        for (const auto& [x, y, expected] :
             {std::tuple{c.startX, c.startY, c.atStart}, std::tuple{c.endX, c.endY, c.atEnd}}) {
            MoveTo(x, y);
            Update();
            null->ScriptClick(Now(), 1, 60);
            UpdateFor(300);
            EXPECT_EQ(slider->GetValue(), expected) << "direction " << c.direction << " at " << x << "," << y;
        }
    }
}

// A press held on the slider drags the value along, 0 at one end and 100
// at the other, even beyond the slider; the pointer's long press is no
// right click while dragging.
TEST_F(TGUISliderTest, DraggingEndToEndRunsFrom0To100) {
    auto slider = MakeSlider(0, 100, 0);
    slider->SetValue("50");
    std::vector<int32_t> values;
    EventManager().registerListenerFunction("guiobject.onChangeValue", [&values, slider](const auto&) {
        values.push_back(std::stoi(slider->GetValue()));
        return 0;
    });
    Listen({"guiobject.OnClick"});
    MoveTo(13, 105);
    Update();
    Press();
    Update(2);
    for (float x = 13; x <= 240; x += 10) {
        MoveTo(x, 120);
        Update();
    }
    Release();
    Update(3);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    for (const std::string& line : events) {
        EXPECT_EQ(line.find(":2"), std::string::npos)
            << "a long press while dragging is no right click: " << line;
    }
}

// The filled part of the gauge ends at the truncated fill length, where
// the plain part starts; the handle sits on it.
TEST_F(TGUISliderTest, GaugeSplitsAtTheFillLength) {
    auto slider = MakeSlider(0, 100, 0);
    slider->_handleDim->Init(10, 10);
    struct Case {
        std::string text;
        float split;
    };
    // The gauge is 194 pixels long from x 13: 25 % is 48.5, truncated to 48.
    for (const Case& c : {Case{"25", 13 + 48}, Case{"50", 13 + 97}}) {
        slider->SetValue(c.text);
        Frame();
        // Pieces are told apart by where their sprite lies on the sheet.
        auto within = [](const TDrawCall& call, const char* name) {
            const auto area = GetSpriteFromRegistry(name)->area;
            return call.sx >= area->GetX() && call.sx < area->GetX2();
        };
        float filledEnd = 0, plainStart = 1e9f;
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT)) {
            if (within(call, "gfx_gui_slider.gauge.filled")) {
                filledEnd = std::max(filledEnd, call.x + call.w);
            } else if (within(call, "gfx_gui_slider.gauge")) {
                plainStart = std::min(plainStart, call.x);
            }
        }
        EXPECT_EQ(filledEnd, c.split) << c.text;
        EXPECT_EQ(plainStart, c.split) << c.text;
    }
}

} // namespace
