/*
 * Tests TPixmap in memory. Pixels go in and out as packed ARGB through WritePixel and ReadPixel,
 * while the bytes stored depend on the format: one for A8 and I8, three for the 24-bit formats,
 * four for RGBA8888 and BGRA8888. Creation, copying, conversion, windows and pastes are checked
 * for how they clip and what they keep. CountColourDifferences compares two pictures by colour
 * alone.
 */
#include "platform/TPixmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FormatCase {
    int format;
    int bytesPerPixel;
    uint32_t written;  // packed ARGB handed to WritePixel
    uint32_t readBack; // what ReadPixel gives for it
    // The bytes expected in memory for the written pixel, in memory order.
    std::vector<uint8_t> stored;
};

class PixmapFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixmapFormat, StoresAndReadsPackedARGB) {
    const FormatCase& c = GetParam();
    auto pixmap = TPixmap::Create(3, 2, c.format);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->BytesPerPixel(), c.bytesPerPixel);
    EXPECT_EQ(pixmap->Pitch(), 3 * c.bytesPerPixel);
    pixmap->WritePixel(2, 1, c.written);
    EXPECT_EQ(pixmap->ReadPixel(2, 1), c.readBack);
    // Pixel (2, 1) of a 3-wide pixmap starts at byte (1 * 3 + 2) * bytesPerPixel, since the pitch
    // is width times bytes per pixel with no row padding.
    const uint8_t* p = pixmap->Pixels() + (1 * 3 + 2) * c.bytesPerPixel;
    EXPECT_EQ(std::vector<uint8_t>(p, p + c.bytesPerPixel), c.stored);
    // Neighbours stay untouched (all bytes zero).
    const uint8_t* before = pixmap->Pixels() + (1 * 3 + 1) * c.bytesPerPixel;
    EXPECT_EQ(std::vector<uint8_t>(before, before + c.bytesPerPixel),
              std::vector<uint8_t>(c.bytesPerPixel, 0));
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, PixmapFormat,
    ::testing::Values(FormatCase{PF_RGBA8888, 4, 0x80102030u, 0x80102030u, {0x10, 0x20, 0x30, 0x80}},
                      FormatCase{PF_BGRA8888, 4, 0x80102030u, 0x80102030u, {0x30, 0x20, 0x10, 0x80}},
                      FormatCase{PF_RGB888, 3, 0x80102030u, 0xFF102030u, {0x10, 0x20, 0x30}},
                      FormatCase{PF_BGR888, 3, 0x80102030u, 0xFF102030u, {0x30, 0x20, 0x10}},
                      FormatCase{PF_A8, 1, 0x80102030u, 0x80FFFFFFu, {0x80}},
                      // Grey stays exact; a colour becomes its luminance.
                      FormatCase{PF_I8, 1, 0xFF5A5A5Au, 0xFF5A5A5Au, {0x5A}},
                      FormatCase{PF_I8, 1, 0xFFFF0000u, 0xFF4C4C4Cu, {0x4C}}));

TEST(Pixmap, CreateRefusesBadSizesAndFormats) {
    EXPECT_FALSE(TPixmap::Create(-1, 4));
    EXPECT_FALSE(TPixmap::Create(4, -1));
    EXPECT_FALSE(TPixmap::Create(TPixmap::MAX_SIDE + 1, 1));
    // Formats 0 and 7 are refused.
    EXPECT_FALSE(TPixmap::Create(4, 4, 0));
    EXPECT_FALSE(TPixmap::Create(4, 4, 7));
    // A 0 by 0 pixmap is allowed.
    auto empty = TPixmap::Create(0, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Width(), 0);
    auto fresh = TPixmap::Create(2, 2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Format(), PF_RGBA8888);
    // A new pixmap is RGBA8888 by default, with all pixels zero.
    EXPECT_EQ(fresh->ReadPixel(1, 1), 0u);
}

TEST(Pixmap, OutsideReadsZeroAndWritesNothing) {
    auto pixmap = TPixmap::Create(2, 2);
    pixmap->ClearPixels(0xFFABCDEFu);
    // Each point lies one step outside the 2 by 2 pixmap.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(pixmap->ReadPixel(x, y), 0u) << x << "," << y;
        pixmap->WritePixel(x, y, 0x11111111u);
    }
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(pixmap->ReadPixel(x, y), 0xFFABCDEFu);
        }
    }
}

TEST(Pixmap, CopyIsIndependent) {
    auto original = TPixmap::Create(2, 1);
    original->WritePixel(0, 0, 0xFF010203u);
    auto copy = original->Copy();
    copy->WritePixel(0, 0, 0xFF040506u);
    EXPECT_EQ(original->ReadPixel(0, 0), 0xFF010203u);
    EXPECT_EQ(copy->ReadPixel(0, 0), 0xFF040506u);
}

TEST(Pixmap, ConvertKeepsColoursAndDropsAlphaIn24Bit) {
    auto rgba = TPixmap::Create(2, 1);
    rgba->WritePixel(0, 0, 0x40112233u);
    rgba->WritePixel(1, 0, 0xFFFFFFFFu);
    auto rgb = rgba->Convert(PF_RGB888);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->Format(), PF_RGB888);
    EXPECT_EQ(rgb->ReadPixel(0, 0), 0xFF112233u);
    auto bgra = rgba->Convert(PF_BGRA8888);
    EXPECT_EQ(bgra->ReadPixel(0, 0), 0x40112233u);
    EXPECT_EQ(bgra->Convert(PF_RGBA8888)->ReadPixel(1, 0), 0xFFFFFFFFu);
    auto alpha = rgba->Convert(PF_A8);
    // Converting to A8 keeps the alpha and reads back white colour.
    EXPECT_EQ(alpha->ReadPixel(0, 0), 0x40FFFFFFu);
    // An unknown format gives null.
    EXPECT_FALSE(rgba->Convert(99));
    EXPECT_EQ(rgba->ReadPixel(0, 0), 0x40112233u); // the source is unchanged
}

// Fills a pixmap so that every pixel tells its own position.
std::shared_ptr<TPixmap> numbered(int w, int h) {
    auto pixmap = TPixmap::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // x goes in the second byte and y in the lowest, so pixel (3, 2) holds 0xFF000302.
            pixmap->WritePixel(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8 | y));
        }
    }
    return pixmap;
}

struct WindowCase {
    int x, y, w, h;
    int expectX, expectY, expectW, expectH;
};

class PixmapWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PixmapWindow, ClipsToThePixmap) {
    const WindowCase& c = GetParam();
    auto source = numbered(6, 4);
    auto window = source->Window(c.x, c.y, c.w, c.h);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Width(), c.expectW);
    ASSERT_EQ(window->Height(), c.expectH);
    for (int y = 0; y < c.expectH; ++y) {
        for (int x = 0; x < c.expectW; ++x) {
            EXPECT_EQ(window->ReadPixel(x, y), source->ReadPixel(c.expectX + x, c.expectY + y));
        }
    }
}

// Each case gives the requested x, y, w, h, then the expected clipped rectangle. For example, (-2,
// -1, 4, 3) keeps columns 0 to 1 and rows 0 to 1 of the 6 by 4 source. A start beyond the edge, a
// negative width, or huge values whose sums would overflow int all give a 0 by 0 window, not null.
INSTANTIATE_TEST_SUITE_P(Cases, PixmapWindow,
                         ::testing::Values(WindowCase{1, 1, 3, 2, 1, 1, 3, 2},
                                           WindowCase{-2, -1, 4, 3, 0, 0, 2, 2},
                                           WindowCase{4, 2, 10, 10, 4, 2, 2, 2},
                                           WindowCase{7, 0, 2, 2, 0, 0, 0, 0},
                                           WindowCase{0, 0, -3, 2, 0, 0, 0, 0},
                                           WindowCase{2000000000, 2000000000, 2000000000, 5, 0, 0, 0, 0}));

struct PasteCase {
    int x, y;
};

class PixmapPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PixmapPaste, CopiesTheOverlapWithoutBlending) {
    const PasteCase& c = GetParam();
    auto target = TPixmap::Create(5, 4);
    target->ClearPixels(0xFF777777u);
    auto source = numbered(3, 2);
    // Paste copies pixels as they are, so this zero pixel replaces the target's grey.
    source->WritePixel(1, 1, 0x00000000u); // transparent pixels are copied too
    target->Paste(*source, c.x, c.y);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int sx = x - c.x, sy = y - c.y;
            const bool covered = sx >= 0 && sy >= 0 && sx < 3 && sy < 2;
            const uint32_t expected = covered ? source->ReadPixel(sx, sy) : 0xFF777777u;
            EXPECT_EQ(target->ReadPixel(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PixmapPaste,
                         ::testing::Values(PasteCase{1, 1}, PasteCase{-1, -1}, PasteCase{3, 3},
                                           PasteCase{5, 0}, PasteCase{-3, 0}, PasteCase{0, 0}));

TEST(Pixmap, PasteConvertsBetweenFormats) {
    auto target = TPixmap::Create(2, 1, PF_BGR888);
    auto source = TPixmap::Create(1, 1, PF_RGBA8888);
    source->WritePixel(0, 0, 0x80102030u);
    target->Paste(*source, 1, 0);
    EXPECT_EQ(target->ReadPixel(1, 0), 0xFF102030u);
    // The unpasted pixel reads opaque black because a 24-bit format always reads alpha 0xFF.
    EXPECT_EQ(target->ReadPixel(0, 0), 0xFF000000u);
}

TEST(Pixmap, PasteOntoItselfReadsTheOriginal) {
    auto pixmap = numbered(4, 1);
    const auto before = pixmap->Copy();
    // The pixmap is pasted onto itself one step right; reading as it writes would spread pixel 0
    // across the row, so the result must come from the original pixels.
    pixmap->Paste(*pixmap, 1, 0);
    EXPECT_EQ(pixmap->ReadPixel(0, 0), before->ReadPixel(0, 0));
    for (int x = 1; x < 4; ++x) {
        EXPECT_EQ(pixmap->ReadPixel(x, 0), before->ReadPixel(x - 1, 0));
    }
}

TEST(Pixmap, ClearPixelsFillsEveryFormat) {
    for (int format : {PF_I8, PF_A8, PF_BGR888, PF_RGB888, PF_BGRA8888, PF_RGBA8888}) {
        auto pixmap = TPixmap::Create(3, 3, format);
        pixmap->ClearPixels(0xC0808080u);
        auto expected = TPixmap::Create(1, 1, format);
        // The expected value comes from writing the same colour to a 1 by 1 pixmap, since each
        // format stores it differently.
        expected->WritePixel(0, 0, 0xC0808080u);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(pixmap->ReadPixel(x, y), expected->ReadPixel(0, 0)) << "format " << format;
            }
        }
    }
}

// A drawn frame is compared with a stored picture by colour: alpha and the
// storage format play no part, each differing pixel counts once, and a
// picture of another size differs everywhere.
TEST(Pixmap, CountColourDifferences) {
    auto frame = TPixmap::Create(3, 2);
    frame->ClearPixels(0xFF102030u);
    auto stored = frame->Convert(PF_RGB888);
    // Storage as RGB888 does not count as a difference.
    EXPECT_EQ(frame->CountColourDifferences(*stored), 0);
    frame->WritePixel(0, 0, 0x00102030u); // alpha only
    EXPECT_EQ(frame->CountColourDifferences(*stored), 0);
    frame->WritePixel(2, 1, 0xFF102031u); // one blue step
    frame->WritePixel(1, 0, 0xFF000000u);
    EXPECT_EQ(frame->CountColourDifferences(*stored), 2);
    EXPECT_EQ(stored->CountColourDifferences(*frame), 2);
    // Both size mismatches give 7, one more than the frame's six pixels, which no comparison of
    // equal sizes can reach.
    EXPECT_EQ(frame->CountColourDifferences(*TPixmap::Create(2, 3)), 7);
    EXPECT_EQ(frame->CountColourDifferences(*TPixmap::Create(3, 3)), 7);
}

} // namespace
