/*
 * Tests the platform state that TNullPlatform keeps without any real window, and the built-in
 * bitmap font. Input is fed in through the Inject* calls and read back through the same queries a
 * game would use: held keys, hit counters that reset when read, a character queue, mouse buttons
 * and wheel, and the quit and suspend flags. Further tests cover the mapping of window pixels
 * through a virtual resolution, how the drawing-state setters clamp their values, and the
 * rotation-and-scale matrix. The rest check the range of Rand and the font's measuring, glyph
 * lookup, pixel-run layout and UTF-8 decoding.
 */
#include "platform/BuiltinFont.h"
#include "platform/TNullPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A hit is counted only on an up-to-down change, so the repeated press while held adds nothing and
// the two presses give 2. Codes -1, 256 and 1000 are ignored rather than stored, so only codes 0
// to 255 are tracked.
TEST(PlatformInput, KeyHitCountsPressesAndIsClearedWhenRead) {
    TNullPlatform p;
    p.InjectKey(KEY_A, true);
    p.InjectKey(KEY_A, true); // still held: no new press
    p.InjectKey(KEY_A, false);
    p.InjectKey(KEY_A, true);
    EXPECT_TRUE(p.KeyDown(KEY_A));
    EXPECT_EQ(p.KeyHit(KEY_A), 2);
    EXPECT_EQ(p.KeyHit(KEY_A), 0);
    EXPECT_TRUE(p.KeyDown(KEY_A)); // reading hits leaves the down state
    p.InjectKey(KEY_A, false);
    EXPECT_FALSE(p.KeyDown(KEY_A));
    for (int key : {-1, 256, 1000}) {
        p.InjectKey(key, true);
        EXPECT_FALSE(p.KeyDown(key));
        EXPECT_EQ(p.KeyHit(key), 0);
    }
}

TEST(PlatformInput, TypedCharactersComeOutInOrder) {
    TNullPlatform p;
    // 0x00FC lies above ASCII and 13 is a control code; both go into the queue unchanged as ints.
    for (int c : {int{'a'}, 0x00FC, 13}) {
        p.InjectChar(c);
    }
    // A zero is dropped rather than queued, because GetChar returning 0 is how an empty queue is
    // reported.
    p.InjectChar(0); // not a character
    EXPECT_EQ(p.GetChar(), 'a');
    EXPECT_EQ(p.GetChar(), 0x00FC);
    EXPECT_EQ(p.GetChar(), 13);
    EXPECT_EQ(p.GetChar(), 0);
}

TEST(PlatformInput, FlushKeysForgetsEverything) {
    TNullPlatform p;
    p.InjectKey(KEY_ESCAPE, true);
    p.InjectChar('x');
    p.FlushKeys();
    EXPECT_FALSE(p.KeyDown(KEY_ESCAPE));
    EXPECT_EQ(p.KeyHit(KEY_ESCAPE), 0);
    EXPECT_EQ(p.GetChar(), 0);
}

// Button 1 is already released but still reports its one hit. Button 4 is ignored, so only buttons
// 1 to 3 are tracked. Wheel deltas add up: 3 + (-1) = 2. FlushMouse clears held buttons, hits and
// the wheel total.
TEST(PlatformInput, MouseButtonsHitsAndWheel) {
    TNullPlatform p;
    p.InjectMouseButton(1, true);
    p.InjectMouseButton(1, false);
    p.InjectMouseButton(3, true);
    EXPECT_FALSE(p.MouseDown(1));
    EXPECT_TRUE(p.MouseDown(3));
    EXPECT_EQ(p.MouseHit(1), 1);
    EXPECT_EQ(p.MouseHit(1), 0);
    EXPECT_EQ(p.MouseHit(3), 1);
    EXPECT_EQ(p.MouseHit(2), 0);
    p.InjectMouseButton(4, true);
    EXPECT_FALSE(p.MouseDown(4));
    p.InjectMouseWheel(3);
    p.InjectMouseWheel(-1);
    EXPECT_EQ(p.MouseZ(), 2);
    p.InjectMouseMove(12, 34);
    EXPECT_EQ(std::pair(p.MouseX(), p.MouseY()), std::pair(12, 34));
    p.FlushMouse();
    EXPECT_FALSE(p.MouseDown(3));
    EXPECT_EQ(p.MouseHit(3), 0);
    EXPECT_EQ(p.MouseZ(), 0);
}

// TakeQuitRequest returns the flag and clears it, so one request is seen exactly once.
TEST(PlatformInput, QuitRequestIsReadOnce) {
    TNullPlatform p;
    EXPECT_FALSE(p.TakeQuitRequest());
    p.RequestQuit();
    EXPECT_TRUE(p.TakeQuitRequest());
    EXPECT_FALSE(p.TakeQuitRequest());
}

TEST(PlatformInput, SuspensionFollowsInjection) {
    TNullPlatform p;
    EXPECT_FALSE(p.AppSuspended());
    p.InjectSuspended(true);
    EXPECT_TRUE(p.AppSuspended());
    p.InjectSuspended(false);
    EXPECT_FALSE(p.AppSuspended());
}

// One case: window size, virtual resolution, mouse position in window pixels, and the expected
// virtual position.
struct MouseCase {
    int windowW, windowH;
    float virtualW, virtualH;
    int mouseX, mouseY;
    float expectX, expectY;
};

class VirtualMouse : public ::testing::TestWithParam<MouseCase> {};

// The expected value is mouse * virtual / window on each axis. First case: 51 * 200 / 400 = 25.5.
// Second: 300 * 239 / 600 = 119.5. Last case: a 0 x 0 virtual resolution is rejected, the window
// size applies, and the position passes through unchanged as 17, 23.
TEST_P(VirtualMouse, MapsWindowPixelsThroughTheVirtualResolution) {
    const MouseCase& c = GetParam();
    TNullPlatform p;
    ASSERT_TRUE(p.OpenGraphics(c.windowW, c.windowH, 0, 60, 0));
    p.SetVirtualResolution(c.virtualW, c.virtualH);
    p.InjectMouseMove(c.mouseX, c.mouseY);
    EXPECT_FLOAT_EQ(p.VirtualMouseX(), c.expectX);
    EXPECT_FLOAT_EQ(p.VirtualMouseY(), c.expectY);
}

INSTANTIATE_TEST_SUITE_P(Cases, VirtualMouse,
                         ::testing::Values(MouseCase{640, 400, 320, 200, 100, 51, 50, 25.5f},
                                           MouseCase{800, 600, 320, 239, 400, 300, 160, 119.5f},
                                           MouseCase{1280, 720, 355, 200, 1280, 0, 355, 0},
                                           MouseCase{640, 400, 0, 0, 17, 23, 17, 23}));

// A rejected size does not keep the previous 320 x 240. It falls back to the window's 800 x 600,
// and zero, negative, NaN and infinite values are all rejected this way.
TEST(PlatformState, VirtualResolutionDefaultsToTheWindow) {
    TNullPlatform p;
    ASSERT_TRUE(p.OpenGraphics(800, 600, 0, 60, 0));
    EXPECT_EQ(p.VirtualResolutionWidth(), 800.0f);
    p.SetVirtualResolution(320, 240);
    EXPECT_EQ(p.VirtualResolutionWidth(), 320.0f);
    EXPECT_EQ(p.VirtualResolutionHeight(), 240.0f);
    for (float bad : {0.0f, -5.0f, NAN, INFINITY}) {
        p.SetVirtualResolution(bad, bad);
        EXPECT_EQ(p.VirtualResolutionWidth(), 800.0f) << bad;
        EXPECT_EQ(p.VirtualResolutionHeight(), 600.0f) << bad;
    }
}

// Colour channels clamp to 0..255, and the clear alpha clamps to 1.0. The mask colour comes back
// packed as 0xRRGGBB, so 255, 0, 300 gives 0xFF00FF. A negative viewport width clamps to 0, while
// negative positions, negative scales and fractional origins are kept as given.
TEST(PlatformState, SettersClampAndGettersAnswer) {
    TNullPlatform p;
    int r, g, b;
    p.SetColor(300, -4, 128);
    p.GetColor(r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(255, 0, 128));
    p.SetClsColor(-1, 256, 7, 2.0f);
    p.GetClsColor(r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(0, 255, 7));
    EXPECT_EQ(p.GetClsAlpha(), 1.0f);
    p.SetMaskColor(255, 0, 300);
    EXPECT_EQ(p.GetMaskColor(), 0xFF00FFu);
    int x, y, w, h;
    p.SetViewport(-3, 4, -5, 6);
    p.GetViewport(x, y, w, h);
    EXPECT_EQ(std::tuple(x, y, w, h), std::tuple(-3, 4, 0, 6));
    float sx, sy;
    p.SetScale(2, -1);
    p.GetScale(sx, sy);
    EXPECT_EQ(std::pair(sx, sy), std::pair(2.0f, -1.0f));
    p.SetOrigin(1.5f, -2.5f);
    p.GetOrigin(sx, sy);
    EXPECT_EQ(std::pair(sx, sy), std::pair(1.5f, -2.5f));
}

struct TransformCase {
    float rotation, scaleX, scaleY;
    float ix, iy, jx, jy;
};

class PlatformTransform : public ::testing::TestWithParam<TransformCase> {};

// The matrix is rotation applied after scale. For -90 degrees with scale (1, 2), cos is 0 and sin
// is -1, which gives ix = 0, iy = -(-1) * 2 = 2, jx = -1 * 1 = -1 and jy = 0.
TEST_P(PlatformTransform, CombinesRotationAndScale) {
    const TransformCase& c = GetParam();
    TNullPlatform p;
    p.SetRotation(c.rotation);
    p.SetScale(c.scaleX, c.scaleY);
    float ix, iy, jx, jy;
    p.GetTransform(ix, iy, jx, jy);
    EXPECT_NEAR(ix, c.ix, 1e-6);
    EXPECT_NEAR(iy, c.iy, 1e-6);
    EXPECT_NEAR(jx, c.jx, 1e-6);
    EXPECT_NEAR(jy, c.jy, 1e-6);
}

// x' = ix x + iy y, y' = jx x + jy y; positive angles turn clockwise on screen.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformTransform,
                         ::testing::Values(TransformCase{0, 1, 1, 1, 0, 0, 1},
                                           TransformCase{0, 2, 3, 2, 0, 0, 3},
                                           TransformCase{90, 1, 1, 0, -1, 1, 0},
                                           TransformCase{180, 2, 1, -2, 0, 0, -1},
                                           TransformCase{-90, 1, 2, 0, 2, -1, 0}));

// Bounds given high-first still yield the inclusive range -2..3. Equal bounds return that one
// value, and the full int32 span, wider than int can hold as a difference, must still return.
TEST(PlatformRand, StaysInsideTheRangeInEitherOrder) {
    TNullPlatform p;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = p.Rand(3, -2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u); // 500 draws reach all six values
    EXPECT_EQ(p.Rand(7, 7), 7);
    const int wide = p.Rand(INT32_MIN, INT32_MAX);
    EXPECT_GE(static_cast<int64_t>(wide), INT32_MIN);
}

// Width is 4 pixels per character of the widest line: "Score" is 5 * 4 = 20, and "longer" (6
// characters) sets 24 for the three-line string. Height is 6 per line, so 3 lines give 18.
TEST(BuiltinFont, MeasuresWithFourPixelAdvanceAndSixPixelLines) {
    TNullPlatform p;
    EXPECT_EQ(p.TextWidth(""), 0.0f);
    EXPECT_EQ(p.TextWidth("Score"), 20.0f);
    EXPECT_EQ(p.TextWidth("ab\nlonger\nc"), 24.0f);
    EXPECT_EQ(p.TextHeight("one line"), 6.0f);
    EXPECT_EQ(p.TextHeight("a\nb\nc"), 18.0f);
    EXPECT_EQ(p.TextWidth("\xC3\xBC"), 4.0f); // one character of two bytes
}

// A glyph is 5 row bytes whose low 3 bits are the lit columns. '-' lights all three columns of row
// 2, and '1' has 8 pixels in all. Code points without a glyph return the very pointer used for
// '?'.
TEST(BuiltinFont, GlyphsCoverThePrintableRange) {
    const uint8_t* minus = builtinfont::Glyph('-');
    EXPECT_EQ(std::vector<uint8_t>(minus, minus + 5), (std::vector<uint8_t>{0, 0, 7, 0, 0}));
    const uint8_t* one = builtinfont::Glyph('1');
    EXPECT_EQ(std::vector<uint8_t>(one, one + 5), (std::vector<uint8_t>{2, 6, 2, 2, 7}));
    // Every printable character but the space lights a pixel; all differ.
    std::set<std::vector<uint8_t>> shapes;
    for (int c = 33; c <= 126; ++c) {
        const uint8_t* rows = builtinfont::Glyph(c);
        const std::vector<uint8_t> shape(rows, rows + 5);
        EXPECT_NE(shape, std::vector<uint8_t>(5, 0)) << static_cast<char>(c);
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 94u);
    EXPECT_EQ(builtinfont::Glyph(0x263A), builtinfont::Glyph('?'));
}

// Layout turns the lit pixels into horizontal runs. The '-' on the second line sits at y 8, which
// is the line height of 6 plus row 2. After the space's 4-pixel advance, the '.' is one pixel at x
// 5 on row 4.
TEST(BuiltinFont, LayoutGivesRunsPerLine) {
    const auto runs = builtinfont::Layout("-\n-");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(std::tuple(runs[0].x, runs[0].y, runs[0].length), std::tuple(0, 2, 3));
    EXPECT_EQ(std::tuple(runs[1].x, runs[1].y, runs[1].length), std::tuple(0, 8, 3));
    const auto second = builtinfont::Layout(" .");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(std::tuple(second[0].x, second[0].y, second[0].length), std::tuple(5, 4, 1));
}

// A truncated two-byte sequence becomes a single U+FFFD. The invalid byte 0xFF also becomes
// U+FFFD, and decoding picks up again at the next byte.
TEST(BuiltinFont, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(builtinfont::DecodeUTF8("A\xC3\xA4\xE2\x82\xAC"), (std::vector<int>{'A', 0xE4, 0x20AC}));
    EXPECT_EQ(builtinfont::DecodeUTF8("\xC3"), (std::vector<int>{0xFFFD}));
    EXPECT_EQ(builtinfont::DecodeUTF8("\xFFx"), (std::vector<int>{0xFFFD, 'x'}));
}

} // namespace
