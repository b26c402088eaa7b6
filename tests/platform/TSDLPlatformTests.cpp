/*
 * Tests TSDLPlatform, first by mapping pairs of SDL keycode and scancode to virtual key codes,
 * then by rendering through a real OpenGL context on SDL's offscreen video driver. Every window
 * test runs twice, once with a core and once with a legacy context. The fixture opens a 640 x 400
 * window that shows a 320 x 200 virtual screen, so each virtual pixel covers 2 x 2 window pixels.
 * Each test draws, reads the window back with GrabPixmap, and counts ARGB pixels inside window
 * rectangles. Other tests cover batch counters, SDL events reaching the input state, reopening and
 * closing the window, bad sizes, and a driver without OpenGL.
 */
#include "platform/TImageFont.h"
#include "platform/TSDLPlatform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// --- key codes ---

struct KeyCase {
    // An SDL keycode, its scancode, and the virtual key code expected for the pair.
    int keycode, scancode, expected;
};

class SDLKeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SDLKeyMapping, GivesTheVirtualKeyCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(TSDLPlatform::VirtualKey(c.keycode, c.scancode), c.expected);
}

// Letters and digits map to their uppercase ASCII codes, F1..F12 to 112..123 and the arrows to
// 37..40. Keypad Enter shares 13 with Return, and unknown keys give 0. A foreign keycode on the A
// scancode still yields 65, so letter keys are resolved by their scancode.
INSTANTIATE_TEST_SUITE_P(
    Keys, SDLKeyMapping,
    ::testing::Values(
        KeyCase{SDLK_a, SDL_SCANCODE_A, 65}, KeyCase{SDLK_z, SDL_SCANCODE_Z, 90},
        KeyCase{SDLK_0, SDL_SCANCODE_0, 48}, KeyCase{SDLK_9, SDL_SCANCODE_9, 57},
        KeyCase{SDLK_F1, SDL_SCANCODE_F1, 112}, KeyCase{SDLK_F12, SDL_SCANCODE_F12, 123},
        KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, 37}, KeyCase{SDLK_UP, SDL_SCANCODE_UP, 38},
        KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39}, KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, 9},
        KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, 32}, KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, 36},
        KeyCase{SDLK_END, SDL_SCANCODE_END, 35}, KeyCase{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        KeyCase{SDLK_INSERT, SDL_SCANCODE_INSERT, 45}, KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
        KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 161}, KeyCase{SDLK_LCTRL, SDL_SCANCODE_LCTRL, 162},
        KeyCase{SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163}, KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        KeyCase{SDLK_KP_9, SDL_SCANCODE_KP_9, 105}, KeyCase{SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
        KeyCase{SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
        // Another layout's letter on the A key still reads as A.
        KeyCase{0x0444, SDL_SCANCODE_A, 65}, KeyCase{0xFC, SDL_SCANCODE_LEFTBRACKET, 186},
        KeyCase{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0}));

// --- a real window on the offscreen driver ---

constexpr uint32_t BLACK = 0xFF000000u;
// Opaque ARGB values; BLACK is what the fixture's Cls leaves behind.
constexpr uint32_t RED = 0xFFFF0000u;

// Opens a 640 x 400 window showing a 320 x 200 virtual screen, with a core
// or a legacy (2.1) context.
class SDLWindowBase : public ::testing::Test {
protected:
    // The driver variable must be set before the platform is created. Message boxes are turned off
    // so that a failure cannot block the run. Without a context the test is skipped, unless
    // ORBIVANE_REQUIRE_GL is set, in which case it fails; either result is recorded from inside
    // SetUp, so the test body does not run.
    void open(bool legacy) {
        // EGL on llvmpipe, no X server needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform = std::make_unique<TSDLPlatform>();
        platform->showMessageBoxes = false;
        platform->legacyContext = legacy;
        if (!platform->OpenGraphics(640, 400, 0, 60, GRAPHICS_BACKBUFFER)) {
            const std::string reason =
                std::string("no OpenGL context from the offscreen driver: ") + SDL_GetError();
            if (std::getenv("ORBIVANE_REQUIRE_GL") != nullptr) {
                FAIL() << reason;
            }
            GTEST_SKIP() << reason;
        }
        // 320 x 200 virtual pixels on 640 x 400 window pixels gives a factor of 2 on both axes,
        // which every later coordinate check relies on.
        platform->SetVirtualResolution(320, 200);
        platform->SetViewport(0, 0, 320, 200);
        platform->SetClsColor(0, 0, 0);
        platform->Cls();
        ASSERT_EQ(platform->CoreProfile(), !legacy);
    }

    // If the grab fails, the expectation records the error and a blank 640 x 400 pixmap comes
    // back, so later ReadPixel calls stay in range instead of going through a null pointer.
    std::shared_ptr<TPixmap> grab() {
        auto pixmap = platform->GrabPixmap(0, 0, 640, 400);
        EXPECT_TRUE(pixmap);
        return pixmap ? pixmap : TPixmap::Create(640, 400);
    }

    // Number of pixels of the colour inside the window rectangle.
    static int count(const TPixmap& pixmap, uint32_t argb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += pixmap.ReadPixel(x, y) == argb;
            }
        }
        return n;
    }

    std::unique_ptr<TSDLPlatform> platform;
};

// The parameter is true for the legacy context.
class SDLWindow : public SDLWindowBase, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { open(GetParam()); }
};

// Names the instances Core and Legacy instead of by index.
std::string contextName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Legacy" : "Core";
}

INSTANTIATE_TEST_SUITE_P(Contexts, SDLWindow, ::testing::Values(false, true), contextName);

// The window position is halved: 101 becomes 50.5 and 399 becomes 199.5.
TEST_P(SDLWindow, OpensACoreOrLegacyContextOfTheRequestedSize) {
    EXPECT_TRUE(platform->HasGraphics());
    EXPECT_EQ(platform->GraphicsWidth(), 640);
    EXPECT_EQ(platform->GraphicsHeight(), 400);
    EXPECT_FALSE(platform->GLDescription().empty());
    // The virtual resolution maps two window pixels to each virtual pixel.
    platform->InjectMouseMove(101, 399);
    EXPECT_FLOAT_EQ(platform->VirtualMouseX(), 50.5f);
    EXPECT_FLOAT_EQ(platform->VirtualMouseY(), 199.5f);
}

// Counting the whole window as well shows that nothing is drawn outside the rectangle. The eight
// edge reads show that no side grows or shrinks by a window pixel.
TEST_P(SDLWindow, RedRectangleLandsWhereTheVirtualCoordinatesSay) {
    platform->SetColor(255, 0, 0);
    platform->DrawRect(10, 20, 30, 40); // window (20, 40) to (80, 120)
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, RED, 20, 40, 80, 120), 60 * 80);
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 60 * 80);
    EXPECT_EQ(pixels->ReadPixel(20, 40), RED);
    EXPECT_EQ(pixels->ReadPixel(79, 119), RED);
    EXPECT_EQ(pixels->ReadPixel(19, 40), BLACK);
    EXPECT_EQ(pixels->ReadPixel(20, 39), BLACK);
    EXPECT_EQ(pixels->ReadPixel(80, 119), BLACK);
    EXPECT_EQ(pixels->ReadPixel(79, 120), BLACK);
}

// Pixels equal to the mask colour are skipped. Alpha 0x80 and above is drawn fully opaque, while
// 0x7F is skipped. The image's 4 x 2 source pixels cover window x 200..208 and y 100..104, so the
// two green columns fill 4 x 4 = 16 pixels and the masked column 2 x 4 = 8. The background
// 0xFF000050 is the clear colour (0, 0, 80).
TEST_P(SDLWindow, MaskBlendSkipsTransparentPixelsAndDrawsTheRestOpaque) {
    platform->SetClsColor(0, 0, 80);
    platform->Cls();
    // 4 x 2: two green columns, a column of the mask colour, one of alpha 0x80 / 0x7F.
    auto pixmap = TPixmap::Create(4, 2);
    for (int y = 0; y < 2; ++y) {
        pixmap->WritePixel(0, y, 0xFF00FF00u);
        pixmap->WritePixel(1, y, 0xFF00FF00u);
        pixmap->WritePixel(2, y, 0xFFFF00FFu);
    }
    pixmap->WritePixel(3, 0, 0x80FFFFFFu);
    pixmap->WritePixel(3, 1, 0x7FFFFFFFu);
    platform->SetMaskColor(255, 0, 255);
    auto image = platform->LoadImage(*pixmap, MASKEDIMAGE);
    ASSERT_TRUE(image);
    platform->SetBlend(MASKBLEND);
    platform->SetColor(255, 255, 255);
    platform->DrawImage(*image, 100, 50); // window (200, 100), 8 x 4
    auto pixels = grab();
    const uint32_t background = 0xFF000050u;
    EXPECT_EQ(count(*pixels, 0xFF00FF00u, 200, 100, 204, 104), 16);
    EXPECT_EQ(count(*pixels, background, 204, 100, 206, 104), 8);  // masked column
    EXPECT_EQ(count(*pixels, 0xFFFFFFFFu, 206, 100, 208, 102), 4); // alpha 0x80: drawn, opaque
    EXPECT_EQ(count(*pixels, background, 206, 102, 208, 104), 4);  // alpha 0x7F: skipped
    EXPECT_EQ(pixels->ReadPixel(199, 100), background);
    EXPECT_EQ(pixels->ReadPixel(208, 100), background);
}

// The origin moves the rectangle to virtual 45, and the viewport clips it to 50..70, leaving 20 x
// 20 virtual, or 40 x 40 window, pixels. Afterwards the origin of 5 still applies, so the 1 x 1
// rectangle lands on window pixels (10, 10) to (11, 11).
TEST_P(SDLWindow, ViewportClipsAndOriginMoves) {
    platform->SetViewport(50, 50, 20, 20); // window (100, 100) to (140, 140)
    platform->SetOrigin(5, 5);
    platform->SetColor(255, 0, 0);
    platform->DrawRect(40, 40, 100, 100); // starts at 45 virtual, clipped at 50
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 40 * 40);
    EXPECT_EQ(count(*pixels, RED, 100, 100, 140, 140), 40 * 40);
    // Without the viewport the origin still moves the rectangle.
    platform->SetViewport(0, 0, 320, 200);
    platform->Cls();
    platform->DrawRect(0, 0, 1, 1);
    pixels = grab();
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 4);
    EXPECT_EQ(pixels->ReadPixel(10, 10), RED);
    EXPECT_EQ(pixels->ReadPixel(11, 11), RED);
}

// A 10 x 10 virtual viewport is 20 x 20 window pixels, so the pixel at x 19 is cleared and the one
// at x 20 is not.
TEST_P(SDLWindow, ClsClearsOnlyTheViewport) {
    platform->SetClsColor(0, 0, 255);
    platform->SetViewport(0, 0, 10, 10);
    platform->Cls();
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, 0xFF0000FFu, 0, 0, 640, 400), 20 * 20);
    EXPECT_EQ(pixels->ReadPixel(19, 19), 0xFF0000FFu);
    EXPECT_EQ(pixels->ReadPixel(20, 19), BLACK);
}

// Worked against a background of 100. ALPHABLEND 0.5 gives 0.5 * 200 + 0.5 * 100 = 150 (0x96).
// LIGHTBLEND adds alpha * colour: 100 + 0.5 * 200 = 200. SHADEBLEND 1.0 multiplies: 100 * 200 /
// 255 = 78 (0x4E). At alpha 0.5 shade gives 100 * (0.5 * 50 / 255 + 0.5) = 60 (0x3C) for green.
// SOLIDBLEND ignores alpha, and MASKBLEND at alpha 0.4 draws nothing.
struct BlendCase {
    int blend;
    float alpha;
    uint32_t expected; // over a background of (100, 100, 100), colour (200, 50, 0)
};

class SDLBlend : public SDLWindowBase, public ::testing::WithParamInterface<std::tuple<bool, BlendCase>> {
protected:
    void SetUp() override { open(std::get<0>(GetParam())); }
};

// The rectangle covers window pixels 2..6 on both axes, so (3, 3) lies inside it and (0, 0)
// outside.
TEST_P(SDLBlend, MixesWithTheBackground) {
    const BlendCase& c = std::get<1>(GetParam());
    platform->SetClsColor(100, 100, 100);
    platform->Cls();
    platform->SetBlend(c.blend);
    platform->SetAlpha(c.alpha);
    platform->SetColor(200, 50, 0);
    platform->DrawRect(1, 1, 2, 2);
    auto pixels = grab();
    const uint32_t got = pixels->ReadPixel(3, 3);
    // Red, green and blue are compared within 2 each, to allow for rounding; the alpha byte is not
    // compared.
    for (int shift : {16, 8, 0}) {
        const int g = static_cast<int>(got >> shift & 0xFF), e = static_cast<int>(c.expected >> shift & 0xFF);
        EXPECT_NEAR(g, e, 2) << "blend " << c.blend << " channel " << shift << " got " << std::hex << got;
    }
    EXPECT_EQ(pixels->ReadPixel(0, 0), 0xFF646464u); // the background is untouched
}

INSTANTIATE_TEST_SUITE_P(Modes, SDLBlend,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(BlendCase{SOLIDBLEND, 0.5f, 0xFFC83200u},
                                                              BlendCase{ALPHABLEND, 0.5f, 0xFF964B32u},
                                                              BlendCase{LIGHTBLEND, 0.5f, 0xFFC87D64u},
                                                              BlendCase{SHADEBLEND, 1.0f, 0xFF4E1300u},
                                                              BlendCase{SHADEBLEND, 0.5f, 0xFF593C32u},
                                                              BlendCase{MASKBLEND, 1.0f, 0xFFC83200u},
                                                              BlendCase{MASKBLEND, 0.4f, 0xFF646464u})));

// Even i draws green and odd i draws red, at virtual (i % 320, i / 320 * 2). The first green lands
// on window (0, 0) and the first red on window (2, 0). The 4000 rectangles do not overlap and
// cover 4 window pixels each. Grabbing does not reset the count. Flip moves the count of 3 (the
// first batch plus one per blend change) to BatchesLastFrame and resets the current count to 0.
TEST_P(SDLWindow, ThousandsOfPixelRectanglesGoOutInOneDrawCall) {
    platform->SetColor(255, 0, 0);
    for (int i = 0; i < 4000; ++i) {
        platform->SetColor(i % 2 ? 255 : 0, i % 2 ? 0 : 255, 0); // colour changes do not split batches
        platform->DrawRect(static_cast<float>(i % 320), static_cast<float>(i / 320 * 2), 1, 1);
    }
    auto pixels = grab();
    EXPECT_EQ(platform->BatchesThisFrame(), 1);
    EXPECT_EQ(pixels->ReadPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(pixels->ReadPixel(2, 0), RED);
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400) + count(*pixels, 0xFF00FF00u, 0, 0, 640, 400), 4000 * 4);
    // Blend changes do split them.
    platform->SetBlend(SOLIDBLEND);
    platform->DrawRect(0, 0, 1, 1);
    platform->SetBlend(ALPHABLEND);
    platform->DrawRect(0, 0, 1, 1);
    platform->Flip(0);
    EXPECT_EQ(platform->BatchesLastFrame(), 3);
    EXPECT_EQ(platform->BatchesThisFrame(), 0);
}

// Pictures wholly outside the viewport draw nothing and do not end the
// batch of the pictures around them; one reaching in by a pixel still draws.
TEST_P(SDLWindow, DrawsOutsideTheViewportDoNotSplitBatches) {
    auto red = TImage::Create(4, 4, 1, 0);
    red->LockFrame(0)->ClearPixels(RED);
    auto green = TImage::Create(4, 4, 1, 0);
    green->LockFrame(0)->ClearPixels(0xFF00FF00u);
    platform->SetBlend(SOLIDBLEND);
    // The viewport spans virtual 10..110. A 4 x 4 image at 6 covers 6..10 and so ends exactly on
    // the edge; together with the draws at 110, 150 and 200 it lies wholly outside. The six red
    // draws come to 6 * 8 * 8 window pixels.
    platform->SetViewport(10, 10, 100, 100);
    const struct {
        const TImage* image;
        float x, y;
    } draws[] = {{red.get(), 20, 20}, {green.get(), 200, 20}, {red.get(), 30, 20}, {green.get(), 20, 150},
                 {red.get(), 40, 20}, {green.get(), 6, 20},   {red.get(), 50, 20}, {green.get(), 20, 6},
                 {red.get(), 60, 20}, {green.get(), 110, 20}, {red.get(), 70, 20}};
    for (const auto& draw : draws) {
        platform->DrawImage(*draw.image, draw.x, draw.y);
    }
    auto pixels = grab();
    EXPECT_EQ(platform->BatchesThisFrame(), 1);
    EXPECT_EQ(count(*pixels, 0xFF00FF00u, 0, 0, 640, 400), 0);
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 6 * 8 * 8);
    // Reaching one virtual pixel into the viewport: drawn, in a batch of its own.
    platform->DrawImage(*green, 7, 40);
    platform->DrawImage(*red, 80, 20);
    pixels = grab();
    EXPECT_EQ(count(*pixels, 0xFF00FF00u, 0, 0, 640, 400), 2 * 8);
    platform->Flip(0);
    EXPECT_EQ(platform->BatchesLastFrame(), 3);
}

// A DYNAMICIMAGE is sent to the GPU again once its frame has been locked. At x 10 the second draw
// covers window x 20..24, so (21, 1) shows the blue drawn after the second lock, while (1, 1)
// keeps the green.
TEST_P(SDLWindow, LockedFramesAreUploadedAgainAtTheNextDraw) {
    auto image = TImage::Create(2, 2, 1, DYNAMICIMAGE);
    image->LockFrame(0)->ClearPixels(RED);
    platform->SetBlend(SOLIDBLEND);
    platform->DrawImage(*image, 0, 0);
    EXPECT_EQ(grab()->ReadPixel(1, 1), RED);
    image->LockFrame(0)->ClearPixels(0xFF00FF00u);
    platform->DrawImage(*image, 0, 0);
    EXPECT_EQ(grab()->ReadPixel(1, 1), 0xFF00FF00u);
    // Drawn twice in one batch: the earlier draw keeps its old pixels.
    platform->Cls();
    platform->DrawImage(*image, 0, 0);
    image->LockFrame(0)->ClearPixels(0xFF0000FFu);
    platform->DrawImage(*image, 10, 0);
    auto pixels = grab();
    EXPECT_EQ(pixels->ReadPixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(pixels->ReadPixel(21, 1), 0xFF0000FFu);
}

// Source pixels 1..2 are stretched over 10 x 5 virtual pixels. Each is 5 x 5 virtual, or 10 x 10
// window, so 100 pixels per colour, and the red source pixel at column 0 is not drawn at all.
TEST_P(SDLWindow, SubImageRectStretchesTheSourceRectangle) {
    auto pixmap = TPixmap::Create(4, 1);
    pixmap->WritePixel(0, 0, RED);
    pixmap->WritePixel(1, 0, 0xFF00FF00u);
    pixmap->WritePixel(2, 0, 0xFF0000FFu);
    pixmap->WritePixel(3, 0, 0xFFFFFFFFu);
    auto image = TImage::FromPixmap(*pixmap, 0);
    platform->SetBlend(SOLIDBLEND);
    platform->DrawSubImageRect(*image, 0, 0, 10, 5, 1, 0, 2, 1); // green and blue, 5 virtual pixels each
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, 0xFF00FF00u, 0, 0, 10, 10), 100);
    EXPECT_EQ(count(*pixels, 0xFF0000FFu, 10, 0, 20, 10), 100);
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 0);
}

// The scale is 10 / 2 = 5 virtual pixels per source pixel. A handle of one source pixel therefore
// shifts the picture 5 virtual pixels left of 10, to window x 10..30.
TEST_P(SDLWindow, SubImageRectPlacesItsHandleStretchedWithTheSource) {
    auto pixmap = TPixmap::Create(2, 1);
    pixmap->WritePixel(0, 0, 0xFF00FF00u);
    pixmap->WritePixel(1, 0, 0xFF0000FFu);
    auto image = TImage::FromPixmap(*pixmap, 0);
    platform->SetBlend(SOLIDBLEND);
    // The handle is one source pixel in: five virtual pixels (ten window
    // pixels) left of x = 10.
    platform->DrawSubImageRect(*image, 10, 0, 10, 5, 0, 0, 2, 1, 0, 1, 0);
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, 0xFF00FF00u, 10, 0, 20, 10), 100);
    EXPECT_EQ(count(*pixels, 0xFF0000FFu, 20, 0, 30, 10), 100);
    EXPECT_EQ(count(*pixels, 0xFF00FF00u, 0, 0, 640, 400), 100);
}

// Both end points are drawn: x 10..20 is 11 virtual pixels, or window x 20..42 on rows 20..22.
TEST_P(SDLWindow, LinesCoverBothEndPoints) {
    platform->SetColor(255, 0, 0);
    platform->DrawLine(10, 10, 20, 10); // 11 virtual pixels of row 10
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 11 * 4);
    EXPECT_EQ(count(*pixels, RED, 20, 20, 42, 22), 11 * 4);
}

// Under the 90 degree matrix (x' = -y, y' = x), the 10-pixel width runs down from y 50 and the
// 2-pixel height runs left from x 100. That is window x 196..200 by y 100..120, 80 pixels.
TEST_P(SDLWindow, RotationTurnsAboutThePosition) {
    platform->SetColor(255, 0, 0);
    platform->SetRotation(90);
    platform->DrawRect(100, 50, 10, 2); // turns clockwise into x 98..100, y 50..60
    auto pixels = grab();
    EXPECT_EQ(count(*pixels, RED, 196, 100, 200, 120), 4 * 20);
    EXPECT_EQ(count(*pixels, RED, 0, 0, 640, 400), 4 * 20);
}

// '-' lights 3 virtual pixels on row 2, which are window rows 4..6. '1' starts after the 4-pixel
// advance, at window x 8, with its 8 lit pixels.
TEST_P(SDLWindow, BuiltinTextDrawsItsGlyphs) {
    platform->SetColor(255, 255, 255);
    platform->DrawText("-1", 0, 0);
    auto pixels = grab();
    // '-' is the middle row of its cell; '1' lights 8 pixels from x 4.
    EXPECT_EQ(count(*pixels, 0xFFFFFFFFu, 0, 0, 8, 12), 3 * 4);
    EXPECT_EQ(count(*pixels, 0xFFFFFFFFu, 0, 4, 6, 6), 3 * 4);
    EXPECT_EQ(count(*pixels, 0xFFFFFFFFu, 8, 0, 16, 12), 8 * 4);
}

TEST_P(SDLWindow, TextInTheImageFontDrawsItsGlyphPictures) {
    // The path is relative, so the test needs the working directory that holds the assets folder.
    auto font = TImageFont::Load("assets/fonts/pzim3x5_fixed.ttf", 10, 0);
    ASSERT_TRUE(font);
    platform->SetImageFont(font);
    platform->SetColor(255, 255, 255);
    platform->DrawText("H", 10, 20);
    auto pixels = grab();
    // The 3 x 5 "H" (11 pixels lit) with its top at the ascent less 5.
    const int top = (20 + font->Ascent() - 5) * 2;
    EXPECT_EQ(count(*pixels, 0xFFFFFFFFu, 0, 0, 640, 400), 11 * 4);
    EXPECT_EQ(count(*pixels, 0xFFFFFFFFu, 20, top, 26, top + 10), 11 * 4);
    platform->SetImageFont(nullptr);
}

// The grab covers window columns 630..650 and rows -5..5. Only pixmap x 0..9 and y 5..9 lie inside
// the window; anything outside reads as 0, fully transparent. A negative width returns no pixmap.
TEST_P(SDLWindow, GrabOutsideTheWindowIsTransparent) {
    platform->SetClsColor(0, 255, 0);
    platform->Cls();
    auto pixels = platform->GrabPixmap(630, -5, 20, 10);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), 20);
    EXPECT_EQ(pixels->ReadPixel(0, 5), 0xFF00FF00u);
    EXPECT_EQ(pixels->ReadPixel(9, 9), 0xFF00FF00u);
    EXPECT_EQ(pixels->ReadPixel(10, 5), 0u);
    EXPECT_EQ(pixels->ReadPixel(0, 4), 0u);
    EXPECT_FALSE(platform->GrabPixmap(0, 0, -1, 1));
}

// The events go into SDL's queue, which keeps its own copy, so reusing the struct for the second
// key is harmless. Then one PollEvents call handles them all. Backspace's keydown puts 8 into the
// character queue ahead of the text event's 0xFC. The right button counts as mouse button 2, and
// the two wheel steps of 2 add up to 4.
TEST_P(SDLWindow, EventsReachTheInputState) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_LSHIFT;
    event.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    SDL_PushEvent(&event);
    event.key.keysym.sym = SDLK_BACKSPACE;
    event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&event);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "\xC3\xBC");
    SDL_PushEvent(&text);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    SDL_PushEvent(&wheel);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    platform->PollEvents();
    EXPECT_EQ(platform->KeyHit(KEY_LSHIFT), 1);
    EXPECT_EQ(platform->KeyHit(16), 1); // the generic Shift follows
    EXPECT_EQ(platform->KeyHit(KEY_BACKSPACE), 1);
    EXPECT_EQ(platform->GetChar(), 8);
    EXPECT_EQ(platform->GetChar(), 0xFC);
    EXPECT_EQ(platform->GetChar(), 0);
    EXPECT_EQ(platform->MouseHit(2), 1);
    EXPECT_EQ(platform->MouseZ(), 4);
    EXPECT_TRUE(platform->AppSuspended());
    EXPECT_FALSE(platform->KeyDown(KEY_LSHIFT)); // released when the focus went
    EXPECT_TRUE(platform->TakeQuitRequest());
    EXPECT_FALSE(platform->TakeQuitRequest());
}

// Reopening resets the drawing state, so the blend goes back to MASKBLEND and the virtual
// resolution to the new 320 x 200 window, which makes one window pixel per virtual pixel. The
// image made for the old context still draws in the new one.
TEST_P(SDLWindow, ReopeningGivesAFreshContextAndImagesStillDraw) {
    auto image = TImage::Create(1, 1, 1, 0);
    image->LockFrame(0)->ClearPixels(RED);
    platform->SetBlend(SOLIDBLEND);
    platform->DrawImage(*image, 0, 0);
    platform->Flip(0);
    ASSERT_TRUE(platform->OpenGraphics(320, 200, 0, 60, 0));
    EXPECT_EQ(platform->GraphicsWidth(), 320);
    EXPECT_EQ(platform->GetBlend(), MASKBLEND); // the state was reset
    platform->SetBlend(SOLIDBLEND);
    platform->DrawImage(*image, 3, 4);
    auto pixels = platform->GrabPixmap(0, 0, 320, 200);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->ReadPixel(3, 4), RED);
    EXPECT_EQ(pixels->ReadPixel(4, 4), BLACK);
    platform->CloseGraphics();
    EXPECT_FALSE(platform->HasGraphics());
    EXPECT_FALSE(platform->GrabPixmap(0, 0, 1, 1));
    platform->DrawRect(0, 0, 1, 1); // ignored without a window, no crash
}

// Depth 32 asks for full screen, so the window takes the desktop size instead of 640 x 400, and
// the viewport is reset to cover it.
TEST_P(SDLWindow, FullScreenCoversTheDesktop) {
    int desktopW = 0, desktopH = 0;
    platform->DesktopSize(desktopW, desktopH);
    ASSERT_GT(desktopW, 0);
    ASSERT_TRUE(platform->OpenGraphics(640, 400, 32, 60, 0));
    EXPECT_EQ(platform->GraphicsWidth(), desktopW);
    EXPECT_EQ(platform->GraphicsHeight(), desktopH);
    EXPECT_EQ(platform->GraphicsDepth(), 32);
    int x, y, w, h;
    platform->GetViewport(x, y, w, h);
    EXPECT_EQ(std::tuple(x, y, w, h), std::tuple(0, 0, desktopW, desktopH));
}

// The dummy driver offers no OpenGL, so opening fails and the drawing, Flip and polling calls that
// follow must do nothing. The inner scope destroys the platform before the variable is reset to
// offscreen, because setenv affects the whole process and later tests depend on it.
TEST(SDLPlatformWithoutWindow, DriverWithoutOpenGLFailsCleanly) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        TSDLPlatform platform;
        platform.showMessageBoxes = false;
        EXPECT_FALSE(platform.OpenGraphics(640, 400, 0, 60, 0));
        EXPECT_FALSE(platform.HasGraphics());
        EXPECT_EQ(platform.GraphicsWidth(), 0);
        platform.DrawRect(0, 0, 1, 1);
        platform.Flip(0);
        platform.PollEvents();
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// Zero and negative sizes are refused before any window exists, and drawing, Flip and grabbing
// afterwards have no effect.
TEST(SDLPlatformWithoutWindow, RefusesBadSizes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TSDLPlatform platform;
    EXPECT_FALSE(platform.OpenGraphics(0, 400, 0, 60, 0));
    EXPECT_FALSE(platform.OpenGraphics(640, -1, 0, 60, 0));
    EXPECT_FALSE(platform.HasGraphics());
    platform.Cls();
    platform.Flip(1);
    EXPECT_FALSE(platform.GrabPixmap(0, 0, 1, 1));
}

} // namespace
