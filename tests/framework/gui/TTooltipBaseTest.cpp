#include "framework/gui/TTooltipBase.h"

#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUITooltipBase.h"
#include "framework/gui/TTooltipBaseGroup.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TTooltipBaseTest : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
        // The tooltips' face, as the game's font file declares it.
        GetBitmapFontManager().Add("default", "assets/fonts/orbivane_5x7.ttf", 10, 0, true, -1, 1.0f);
    }
    // A tooltip over the parent area (100, 100, 40, 20).
    static std::shared_ptr<TTooltipBase> MakeTooltip() {
        auto tooltip = std::make_shared<TTooltipBase>();
        tooltip->Initialize("Title", "Some text", nullptr);
        tooltip->parentArea = std::make_shared<TRectangle>(100.0f, 100.0f, 40.0f, 20.0f);
        return tooltip;
    }
    // Updates for `ms` with the tooltip updated after the input of each.
    void Run(TTooltipBase& tooltip, int32_t ms) {
        const int32_t until = Now() + ms;
        while (Now() < until) {
            Update();
            tooltip.Update();
        }
    }
    static bool Shown(const TTooltipBase& tooltip) {
        return tooltip.IsStep(TTooltipBase::STEP_ACTIVE) || tooltip.IsStep(TTooltipBase::STEP_FADING_OUT);
    }
};

// A tooltip shows after 1250 ms of hovering (its own 250 ms and the shared
// second); leaving it starts a fade of 100 ms.
TEST_F(TTooltipBaseTest, ShowsAfterTheDwellAndFadesWhenLeft) {
    struct Case {
        int32_t hoverMs;
        bool shown;
    };
    for (const Case& c : {Case{1200, false}, Case{1300, true}}) {
        ResetGUI();
        TTooltipBase::ResetClassGlobals();
        auto tooltip = MakeTooltip();
        MoveTo(120, 110);
        Run(*tooltip, c.hoverMs);
        MoveTo(10, 10);
        Run(*tooltip, 40);
        EXPECT_EQ(tooltip->IsFadingOut(), c.shown) << c.hoverMs;
        Run(*tooltip, 300);
        EXPECT_FALSE(Shown(*tooltip)) << c.hoverMs;
        EXPECT_TRUE(tooltip->IsStep(TTooltipBase::STEP_INACTIVE));
    }
}

// Less than a second after a tooltip was showing, the next one needs only
// its own 250 ms.
TEST_F(TTooltipBaseTest, SharedDwellIsSkippedRightAfterATooltip) {
    auto first = MakeTooltip();
    auto second = MakeTooltip();
    second->parentArea = std::make_shared<TRectangle>(200.0f, 100.0f, 40.0f, 20.0f);
    MoveTo(120, 110);
    Run(*first, 1400);
    ASSERT_TRUE(Shown(*first));
    MoveTo(220, 110);
    Run(*second, 330);
    EXPECT_TRUE(Shown(*second));
    // Long after, the full dwell applies again.
    MoveTo(10, 10);
    Run(*second, 1500);
    MoveTo(220, 110);
    Run(*second, 330);
    EXPECT_FALSE(Shown(*second));
}

// With a lifetime the tooltip fades after it even while hovered.
TEST_F(TTooltipBaseTest, LifetimeEndsTheTooltipWhileHovered) {
    auto tooltip = MakeTooltip();
    tooltip->SetActiveTime(2000);
    MoveTo(120, 110);
    Run(*tooltip, 1300);
    ASSERT_TRUE(tooltip->IsStep(TTooltipBase::STEP_ACTIVE));
    Run(*tooltip, 1900);
    EXPECT_TRUE(tooltip->IsStep(TTooltipBase::STEP_ACTIVE));
    Run(*tooltip, 200);
    EXPECT_FALSE(tooltip->IsStep(TTooltipBase::STEP_ACTIVE));
}

// The presets put an anchor of the box `distance` away from the matching
// anchor of the parent area.
TEST_F(TTooltipBaseTest, OrientationPresetsPlaceTheBox) {
    struct Case {
        std::string direction;
        float anchorX, anchorY; // point of the box, in box sizes
        float parentX, parentY; // point of the parent
        int32_t arrow;
    };
    const Case cases[] = {
        {"left", 1, 0.5f, 100 - 4, 110, TGUITooltipBase::ARROW_RIGHT},
        {"Right", 0, 0.5f, 140 + 4, 110, TGUITooltipBase::ARROW_LEFT},
        {"BOTTOM", 0.5f, 0, 120, 120 + 4, TGUITooltipBase::ARROW_UP},
        {"top", 0.5f, 1, 120, 100 - 4, TGUITooltipBase::ARROW_DOWN},
    };
    for (const Case& c : cases) {
        auto tooltip = std::make_shared<TGUITooltipBase>();
        tooltip->Initialize("Title", "Some text", nullptr);
        tooltip->parentArea = std::make_shared<TRectangle>(100.0f, 100.0f, 40.0f, 20.0f);
        tooltip->SetOrientationPreset(c.direction, 4);
        const float w = tooltip->GetWidth(), h = tooltip->GetHeight();
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        EXPECT_FLOAT_EQ(tooltip->GetScreenX() + c.anchorX * w, c.parentX) << c.direction;
        EXPECT_FLOAT_EQ(tooltip->GetScreenY() + c.anchorY * h, c.parentY) << c.direction;
        EXPECT_EQ(tooltip->_arrowType, c.arrow) << c.direction;
    }
}

// Drawn near a corner the box is shifted into the designed area, keeping
// its size; while fading it is drawn ever fainter.
TEST_F(TTooltipBaseTest, RenderStaysOnScreenAndFades) {
    auto tooltip = MakeTooltip();
    tooltip->parentArea = std::make_shared<TRectangle>(300.0f, 2.0f, 20.0f, 10.0f);
    tooltip->SetContent("A somewhat longer text");
    MoveTo(310, 5);
    Run(*tooltip, 1300);
    ASSERT_TRUE(Shown(*tooltip));
    null->calls.clear();
    tooltip->Render(0, 0);
    const auto rects = Rects();
    ASSERT_FALSE(rects.empty());
    const TDrawCall& box = rects[2];
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, 320);
    EXPECT_LE(box.y + box.h, 200);
    EXPECT_FLOAT_EQ(box.w, tooltip->GetWidth());
    MoveTo(10, 150);
    Run(*tooltip, 40);
    ASSERT_TRUE(tooltip->IsFadingOut());
    null->calls.clear();
    tooltip->Render(0, 0);
    const float left = 1.0f - tooltip->GetStepProgress();
    EXPECT_FLOAT_EQ(Rects()[2].state.alpha, left * left);
}

// Zero times, a huge text, a one-pixel text box and a group of tooltips:
// sane steps and sizes, no hang, no NaN.
TEST_F(TTooltipBaseTest, HostileTimesAndTexts) {
    auto tooltip = MakeTooltip();
    tooltip->dwellTime = 0;
    tooltip->fadeTime = 0;
    TTooltipBase::sharedDwellTime = 0;
    tooltip->SetActiveTime(0);
    MoveTo(120, 110);
    for (int i = 0; i < 10; ++i) {
        Update();
        tooltip->Update();
        EXPECT_FALSE(std::isnan(tooltip->GetStepProgress()));
        tooltip->Render(0, 0);
    }
    tooltip->SetStep(TTooltipBase::STEP_FADING_OUT);
    EXPECT_EQ(tooltip->GetStepProgress(), 1.0f);

    auto huge = MakeTooltip();
    huge->SetContent(std::string(100000, 'x'));
    EXPECT_TRUE(std::isfinite(huge->GetHeight()));
    EXPECT_GT(huge->GetContentWidth(), 1000.0f);
    huge->SetStep(TTooltipBase::STEP_ACTIVE);
    huge->Render(0, 0);
    EXPECT_EQ(huge->GetScreenX(), 0.0f);

    auto narrow = MakeTooltip();
    narrow->_maxContentDim = std::make_shared<TVec2D>(1.0f, 0.0f);
    narrow->SetContent("wide glyphs");
    EXPECT_GT(narrow->GetHeight(), MakeTooltip()->GetHeight());

    TTooltipBaseGroup group;
    group.Add("Help", tooltip);
    EXPECT_EQ(group.Get("HELP"), tooltip);
    EXPECT_EQ(group.Get("other"), nullptr);
    group.Update();
    group.Render(0, 0);
}

} // namespace
