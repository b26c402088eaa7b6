/*
 * These tests check how the graphics manager fits a designed 320 x 200 area into a real window.
 * The area gets a uniform scale, black bars as virtual offsets, and a viewport and mouse clipped
 * to it, and a grab maps it back to real pixels. They run against the fixture's `null` backend,
 * which records viewports and can refuse modes or report a desktop size. The manager is a
 * singleton, so SetUp saves its five size and mode fields and TearDown writes them back. This
 * keeps each test's resolution from leaking into the next.
 */
#include "framework/graphics/TGraphicsManager.h"
#include "framework/graphics/TVirtualGfx.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class TGraphicsManagerTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        saved = std::array<int, 5>{graphics.realWidth, graphics.realHeight, graphics.designedWidth,
                                   graphics.designedHeight, graphics.fullscreen};
    }
    void TearDown() override {
        TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        graphics.realWidth = saved[0];
        graphics.realHeight = saved[1];
        graphics.designedWidth = saved[2];
        graphics.designedHeight = saved[3];
        graphics.fullscreen = saved[4];
        NullPlatformFixture::TearDown();
    }
    // Opens a window of w x h showing the designed 320 x 200 area.
    TVirtualGfx& Open(int w, int h) {
        TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        // The designed size is set before the resolution and InitGraphics, so the window opens
        // with it in effect.
        graphics.SetDesignedResolution(320, 200);
        graphics.SetResolution(w, h);
        graphics.InitGraphics();
        return TVirtualGfx::getInstance();
    }
    std::array<int, 5> saved{};
};

TEST_F(TGraphicsManagerTest, DesignedAreaIsScaledUniformlyWithBars) {
    struct Case {
        int w, h;
        float scale;
        int effectiveW, effectiveH, xoff, yoff;
    } cases[] = {{800, 600, 2.5f, 320, 239, 0, 20},
                 {1280, 720, 3.6f, 355, 200, 18, 0},
                 {640, 400, 2.0f, 320, 200, 0, 0},
                 {320, 200, 1.0f, 320, 200, 0, 0}};
    // The scale is the smaller ratio: 800/320 = 2.5 against 600/200 = 3 picks 2.5, and 1280 x 720
    // picks 720/200 = 3.6 over 4. Each bar offset is half the spare virtual size, rounded: (355 −
    // 320) / 2 = 17.5 gives 18, and (239 − 200) / 2 = 19.5 gives 20.
    for (const Case& c : cases) {
        TVirtualGfx& gfx = Open(c.w, c.h);
        EXPECT_FLOAT_EQ(gfx.vscale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(gfx.effectiveVWidth, c.effectiveW) << c.w << "x" << c.h;
        EXPECT_EQ(gfx.effectiveVHeight, c.effectiveH) << c.w << "x" << c.h;
        EXPECT_EQ(gfx.vxoff, c.xoff) << c.w << "x" << c.h;
        EXPECT_EQ(gfx.vyoff, c.yoff) << c.w << "x" << c.h;
        // Drawing goes to the designed area only.
        int x = 0, y = 0, w = 0, h = 0;
        // The backend viewport starts at the bar offset and spans only the designed 320 x 200, and
        // its origin is shifted by the same x offset.
        null->GetViewport(x, y, w, h);
        EXPECT_EQ(x, c.xoff);
        EXPECT_EQ(y, c.yoff);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        float ox = 0, oy = 0;
        null->GetOrigin(ox, oy);
        EXPECT_EQ(ox, static_cast<float>(c.xoff));
        EXPECT_EQ(null->VirtualResolutionWidth(), static_cast<float>(c.effectiveW));
    }
}

TEST_F(TGraphicsManagerTest, ViewportIsClippedToTheDesignedArea) {
    Open(1280, 720);
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // A viewport reaching past the designed area is clipped to it, then shifted by the 18-pixel
    // bar before it reaches the backend.
    graphics.SetViewport(-10, -10, 400, 300);
    int x = 0, y = 0, w = 0, h = 0;
    null->GetViewport(x, y, w, h);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    graphics.SetViewport(10, 20, 30, 40);
    // The manager reports the viewport in designed coordinates, as given, without the bar offset.
    graphics.GetViewport(x, y, w, h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 40);
}

TEST_F(TGraphicsManagerTest, MouseStaysInsideTheDesignedArea) {
    TVirtualGfx& gfx = Open(1280, 720);
    null->InjectMouseMove(0, 0); // over the left bar
    EXPECT_EQ(gfx.VMouseX(), 0.0f);
    null->InjectMouseMove(1279, 719); // over the right bar
    EXPECT_EQ(gfx.VMouseX(), 319.0f);
    EXPECT_EQ(gfx.VMouseY(), 199.0f);
    null->InjectMouseMove(640, 360);
    // 640 real pixels are 640 · 355 / 1280 = 177.5 virtual ones; minus the 18-pixel bar this gives
    // 159.5.
    EXPECT_NEAR(gfx.VMouseX(), 640.0f * 355.0f / 1280.0f - 18.0f, 1e-3);
}

TEST_F(TGraphicsManagerTest, GrabCoversTheDesignedAreaWithoutBars) {
    TVirtualGfx& gfx = Open(1280, 720);
    auto grabbed = gfx.VirtualGrabPixmap(0, 0, 320, 200);
    ASSERT_TRUE(grabbed);
    // 18 to 338 virtual pixels of 355 across 1280 real ones.
    EXPECT_EQ(grabbed->Width(), 1219 - 65);
    EXPECT_EQ(grabbed->Height(), 720);
    TVirtualGfx& bars = Open(800, 600);
    auto tall = bars.VirtualGrabPixmap(0, 0, 320, 200);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->Width(), 800);
    // 20 · 600 / 239 ≈ 50.2 and 220 · 600 / 239 ≈ 552.3 round to 50 and 552.
    EXPECT_EQ(tall->Height(), 552 - 50); // 20 to 220 of 239 rows across 600
}

TEST_F(TGraphicsManagerTest, NamesSizesAndBars) {
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // Renderer indices outside the known range, negative ones included, are named "UNKNOWN".
    EXPECT_EQ(graphics.GetRendererName(5), "GL2SDL");
    EXPECT_EQ(graphics.GetRendererName(7), "UNKNOWN");
    EXPECT_EQ(graphics.GetRendererName(-2), "UNKNOWN");
    // A designed size of -1 means none: GetWidth then reports the real width and there are no
    // bars. Once a designed size is set, GetWidth reports it instead.
    graphics.SetDesignedResolution(-1, -1);
    graphics.SetResolution(800, 600);
    EXPECT_EQ(graphics.GetWidth(), 800);
    EXPECT_EQ(graphics.HasBlackBars(), 0);
    graphics.SetDesignedResolution(320, 200);
    EXPECT_EQ(graphics.GetWidth(), 320);
    EXPECT_EQ(graphics.HasBlackBars(), 1);
    // SetResolution returns 1 only when the size changes; asking again for the current 800 x 600
    // returns 0.
    EXPECT_EQ(graphics.SetResolution(800, 600), 0);
    EXPECT_EQ(graphics.SetResolution(640, 400), 1);
}

TEST_F(TGraphicsManagerTest, AModeThatCannotOpenFallsBackToTheLastGoodOne) {
    Open(640, 400);
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // The backend refuses any 1280-wide mode and any mode with a depth above zero, so both
    // requests below fail and the manager must reopen the last mode that worked.
    null->refuseMode = [](int w, int, int depth) { return w == 1280 || depth > 0; };
    graphics.SetResolution(1280, 800);
    EXPECT_EQ(graphics.InitGraphics(), 1);
    EXPECT_EQ(null->GraphicsWidth(), 640);
    EXPECT_EQ(graphics.GetRealWidth(), 640);
    // Full screen refused: back to the window.
    EXPECT_EQ(graphics.SetFullscreen(1, 1), 1);
    // The flag and the depth both return to 0, and the height stays at the last good 400.
    EXPECT_EQ(graphics.GetFullscreen(), 0);
    EXPECT_EQ(null->GraphicsDepth(), 0);
    EXPECT_EQ(graphics.GetRealHeight(), 400);
}

// Every opening keeps the window within 320 x 200 and the desktop.
TEST_F(TGraphicsManagerTest, TheWindowKeepsWithinTheSmallestSizeAndTheDesktop) {
    struct Case {
        int w, h;
        int desktopW, desktopH;
        int openedW, openedH;
    };
    const Case cases[] = {
        {800, 600, 1920, 1080, 800, 600},   {1, 1, 1920, 1080, 320, 200},
        {-5, 0, 1920, 1080, 320, 200},      {16384, 16384, 1920, 1080, 1920, 1080},
        {9999, 300, 1280, 800, 1280, 300},  {800, 600, 0, 0, 800, 600}, // desktop unknown
        {16384, 16384, 0, 0, 16384, 16384}, {640, 400, 200, 100, 320, 200},
    };
    for (const Case& c : cases) {
        // Each case names its requested size and desktop in the failure trace.
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.desktopW) +
                     "x" + std::to_string(c.desktopH));
        null->desktopWidth = c.desktopW;
        null->desktopHeight = c.desktopH;
        // The size is raised to at least 320 x 200 and lowered to at most the desktop. A 0 x 0
        // desktop is unknown and sets no upper limit. When the desktop is smaller than the
        // minimum, the minimum wins, so 640 x 400 on 200 x 100 opens 320 x 200.
        Open(c.w, c.h);
        EXPECT_EQ(TGraphicsManager::GetInstance().GetRealWidth(), c.openedW);
        EXPECT_EQ(TGraphicsManager::GetInstance().GetRealHeight(), c.openedH);
        EXPECT_EQ(null->GraphicsWidth(), c.openedW);
        EXPECT_EQ(null->GraphicsHeight(), c.openedH);
    }
}

} // namespace
