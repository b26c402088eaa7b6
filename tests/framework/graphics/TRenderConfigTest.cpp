/*
 * These tests check the render configuration stack. Push saves the backend's drawing state:
 * viewport, colours, alpha, blend, rotation, scale and origin. Pop restores the latest entry and
 * returns it, and the stacked viewport is the overlap of all pushed viewports. The stack lives in
 * the static TRenderConfig::list, so SetUp and TearDown clear it to keep tests apart.
 */
#include "framework/graphics/TRenderConfig.h"
#include "framework/geometry/TRectangle.h"
#include "framework/graphics/TGraphicsManager.h"
#include "platform/TPlatform.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// An 800 x 600 window: the designed area sits 20 virtual pixels down.
class TRenderConfigTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        OpenWindow(800, 600);
        TRenderConfig::list.clear();
    }
    void TearDown() override {
        TRenderConfig::list.clear();
        InputFixture::TearDown();
    }
    // The viewport in virtual pixels, as the GUI sees it.
    TRectangle Viewport() const {
        int x = 0, y = 0, w = 0, h = 0;
        null->GetViewport(x, y, w, h);
        // Subtracting 20 removes the bar offset of the 800 x 600 window, so expected rectangles
        // can be written in GUI coordinates.
        return TRectangle(static_cast<float>(x), static_cast<float>(y - 20), static_cast<float>(w),
                          static_cast<float>(h));
    }
    void SetViewport(int x, int y, int w, int h) { TGraphicsManager::GetInstance().SetViewport(x, y, w, h); }
};

TEST_F(TRenderConfigTest, NestedViewportsStackToTheirOverlapAndPopRestoresEachLevel) {
    SetViewport(0, 0, 100, 100);
    TRenderConfig::Push();
    SetViewport(50, 50, 100, 100);
    TRenderConfig::Push();
    SetViewport(60, 0, 10, 10);
    // Only pushed viewports count: (0, 0, 100, 100) overlapped with (50, 50, 100, 100) is (50, 50,
    // 50, 50), and the current (60, 0, 10, 10) is ignored.
    auto stacked = TRenderConfig::GetStackedViewPort();
    ASSERT_NE(stacked, nullptr);
    EXPECT_EQ(stacked->ToString(), TRectangle(50, 50, 50, 50).ToString());
    // SetStackedViewPort applies that overlap to the backend.
    TRenderConfig::SetStackedViewPort();
    EXPECT_EQ(Viewport().ToString(), TRectangle(50, 50, 50, 50).ToString());

    TRenderConfig::Pop();
    EXPECT_EQ(Viewport().ToString(), TRectangle(50, 50, 100, 100).ToString());
    TRenderConfig::Pop();
    EXPECT_EQ(Viewport().ToString(), TRectangle(0, 0, 100, 100).ToString());
    // Popping an empty stack returns null and leaves no stacked viewport.
    EXPECT_EQ(TRenderConfig::Pop(), nullptr);
    EXPECT_EQ(TRenderConfig::GetStackedViewPort(), nullptr);
}

TEST_F(TRenderConfigTest, PopRestoresColourAlphaBlendAndTransform) {
    null->SetColor(10, 20, 30);
    null->SetAlpha(0.25f);
    null->SetClsColor(1, 2, 3);
    null->SetBlend(ALPHABLEND);
    null->SetRotation(30);
    null->SetScale(2, 3);
    const float originX = null->State().originX, originY = null->State().originY;
    const auto pushed = TRenderConfig::Push();
    null->SetColor(200, 200, 200);
    null->SetAlpha(1.0f);
    null->SetClsColor(9, 9, 9);
    null->SetBlend(SOLIDBLEND);
    null->SetRotation(0);
    null->SetScale(1, 1);
    // The origin is saved too: the value read before Push is back after Pop despite this
    // SetOrigin.
    null->SetOrigin(5, 5);

    EXPECT_EQ(TRenderConfig::Pop(), pushed);
    int r = 0, g = 0, b = 0;
    null->GetColor(r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{10, 20, 30}));
    null->GetClsColor(r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{1, 2, 3}));
    EXPECT_FLOAT_EQ(null->GetAlpha(), 0.25f);
    EXPECT_EQ(null->GetBlend(), ALPHABLEND);
    EXPECT_FLOAT_EQ(null->GetRotation(), 30.0f);
    EXPECT_FLOAT_EQ(null->State().scaleY, 3.0f);
    EXPECT_FLOAT_EQ(null->State().originX, originX);
    EXPECT_FLOAT_EQ(null->State().originY, originY);
}

TEST_F(TRenderConfigTest, RemovedStateNoLongerNarrowsTheStack) {
    SetViewport(0, 0, 100, 100);
    TRenderConfig::Push();
    SetViewport(10, 10, 20, 20);
    const auto inner = TRenderConfig::Push();
    // The removed entry drops out of the overlap, leaving only the outer (0, 0, 100, 100).
    TRenderConfig::RemoveConfig(inner);
    EXPECT_EQ(TRenderConfig::GetStackedViewPort()->ToString(), TRectangle(0, 0, 100, 100).ToString());
}

} // namespace
