/*
 * Tests how TImage builds frames from a TPixmap. FromPixmap copies one picture, FromStrip cuts a
 * sheet into equal cells taken in row order, and Create makes blank frames. When MASKEDIMAGE is in
 * the flags, pixels whose low 24 colour bits equal the mask colour become zero, whatever their
 * alpha. Frame reads a frame. LockFrame hands out the stored pixmap itself and changes that
 * frame's version number, so anything holding a version can tell the frame has changed.
 */
#include "platform/TImage.h"

#include <gtest/gtest.h>

namespace {

// The mask colour as packed ARGB with no alpha; the tests rely on alpha playing no part in the
// match.
constexpr uint32_t MAGENTA = 0x00FF00FFu;

TEST(Image, MaskColourMakesMatchingPixelsTransparent) {
    auto pixmap = TPixmap::Create(3, 1, PF_RGB888);
    pixmap->WritePixel(0, 0, 0xFFFF00FFu); // the mask colour
    pixmap->WritePixel(1, 0, 0xFFFE00FFu); // one step away: kept
    pixmap->WritePixel(2, 0, 0xFF102030u);
    // The source is RGB888 but the masked frame is RGBA8888: a masked pixel must read alpha zero,
    // and a 24-bit pixmap always reads alpha 0xFF.
    auto masked = TImage::FromPixmap(*pixmap, MASKEDIMAGE, MAGENTA);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->Frame(0)->Format(), PF_RGBA8888);
    // The matched pixel becomes all zero, colour as well as alpha.
    EXPECT_EQ(masked->Frame(0)->ReadPixel(0, 0), 0u);
    // This pixel differs from the mask only in the red byte (FE against FF), so it is kept
    // exactly.
    EXPECT_EQ(masked->Frame(0)->ReadPixel(1, 0), 0xFFFE00FFu);
    EXPECT_EQ(masked->Frame(0)->ReadPixel(2, 0), 0xFF102030u);
    // Without the flag nothing is masked.
    auto plain = TImage::FromPixmap(*pixmap, FILTEREDIMAGE, MAGENTA);
    EXPECT_EQ(plain->Frame(0)->ReadPixel(0, 0), 0xFFFF00FFu);
    // Flags other than -1 are kept as given.
    EXPECT_EQ(plain->Flags(), FILTEREDIMAGE);
}

TEST(Image, MaskIgnoresAlphaAndDefaultFlagsMask) {
    auto pixmap = TPixmap::Create(2, 1);
    pixmap->WritePixel(0, 0, 0x40000000u); // half-transparent black
    pixmap->WritePixel(1, 0, 0xFF000001u);
    // A flags value of -1 comes back as MASKEDIMAGE | FILTEREDIMAGE, and a mask of 0 means black.
    auto image = TImage::FromPixmap(*pixmap, -1, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Flags(), MASKEDIMAGE | FILTEREDIMAGE);
    // 0x40000000 has colour bits 000000, the black mask, so its 0x40 alpha is ignored and it is
    // cleared; 0xFF000001 is one blue step away and stays.
    EXPECT_EQ(image->Frame(0)->ReadPixel(0, 0), 0u);
    EXPECT_EQ(image->Frame(0)->ReadPixel(1, 0), 0xFF000001u);
}

TEST(Image, FromPixmapCopiesThePixels) {
    auto pixmap = TPixmap::Create(2, 2);
    pixmap->ClearPixels(0xFF0000FFu);
    auto image = TImage::FromPixmap(*pixmap, 0);
    // The source is cleared again after FromPixmap, so a frame that shared its pixels would read
    // the new colour below.
    pixmap->ClearPixels(0xFFFF0000u);
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_EQ(image->FrameCount(), 1);
    EXPECT_EQ(image->Frame(0)->ReadPixel(1, 1), 0xFF0000FFu);
    // A zero-width source gives no image.
    EXPECT_FALSE(TImage::FromPixmap(*TPixmap::Create(0, 2), 0));
}

// A 3 x 2 sheet of 2 x 2 cells; every cell is filled with its number.
std::shared_ptr<TPixmap> sheet() {
    auto pixmap = TPixmap::Create(6, 4);
    for (int cell = 0; cell < 6; ++cell) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                pixmap->WritePixel(cell % 3 * 2 + x, cell / 3 * 2 + y,
                                   0xFF000000u | static_cast<uint32_t>(cell + 1));
            }
        }
    }
    return pixmap;
}

TEST(Image, StripCutsCellsRowByRowFromFirst) {
    // Arguments are cell width, cell height, first cell, count and flags. Cells 2, 3 and 4 are
    // taken, and with 3 cells per row cell 3 wraps to the second row.
    auto image = TImage::FromStrip(*sheet(), 2, 2, 2, 3, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(image->Height(), 2);
    ASSERT_EQ(image->FrameCount(), 3);
    for (int frame = 0; frame < 3; ++frame) {
        // Frame f is cell f + 2, which holds the value f + 3.
        const uint32_t expected = 0xFF000000u | static_cast<uint32_t>(frame + 3);
        EXPECT_EQ(image->Frame(frame)->ReadPixel(0, 0), expected) << frame;
        EXPECT_EQ(image->Frame(frame)->ReadPixel(1, 1), expected) << frame;
    }
}

TEST(Image, StripCellsBeyondTheSheetAreTransparent) {
    // Cells 5 and 6 are asked for, but the sheet has only cells 0 to 5, so frame 1 lies wholly
    // outside it.
    auto image = TImage::FromStrip(*sheet(), 2, 2, 5, 2, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Frame(0)->ReadPixel(0, 0), 0xFF000006u);
    EXPECT_EQ(image->Frame(1)->ReadPixel(0, 0), 0u);
    // A cell wider than the sheet still gives a (clipped) frame.
    auto wide = TImage::FromStrip(*sheet(), 8, 2, 0, 1, 0);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Frame(0)->ReadPixel(0, 0), 0xFF000001u);
    EXPECT_EQ(wide->Frame(0)->ReadPixel(7, 0), 0u);
}

TEST(Image, StripMasksEveryFrame) {
    auto pixmap = sheet();
    // Pixel (3, 0) is column 1 of cell 1, which is frame 1's pixel (1, 0).
    pixmap->WritePixel(3, 0, 0xFFFF00FFu); // in cell 1
    auto image = TImage::FromStrip(*pixmap, 2, 2, 0, 2, MASKEDIMAGE, MAGENTA);
    EXPECT_EQ(image->Frame(1)->ReadPixel(1, 0), 0u);
    EXPECT_EQ(image->Frame(1)->ReadPixel(0, 0), 0xFF000002u);
}

TEST(Image, StripRefusesBadArguments) {
    auto pixmap = sheet();
    // Each tuple is width, height, first cell and count. Zero or negative sizes, a zero count, a
    // negative first cell and the very large last request each give null.
    for (auto [w, h, first, count] : {std::tuple{0, 2, 0, 1},
                                      {2, 0, 0, 1},
                                      {-2, 2, 0, 1},
                                      {2, 2, 0, 0},
                                      {2, 2, -1, 1},
                                      {8192, 8192, 0, 100}}) {
        EXPECT_FALSE(TImage::FromStrip(*pixmap, w, h, first, count, 0))
            << w << " " << h << " " << first << " " << count;
    }
}

TEST(Image, CreateGivesTransparentFrames) {
    auto image = TImage::Create(4, 3, 2, DYNAMICIMAGE);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->FrameCount(), 2);
    EXPECT_EQ(image->Flags(), DYNAMICIMAGE);
    EXPECT_EQ(image->Frame(1)->Width(), 4);
    EXPECT_EQ(image->Frame(1)->ReadPixel(3, 2), 0u);
    // A frame count of 0 still gives one frame.
    EXPECT_EQ(TImage::Create(4, 3, 0, 0)->FrameCount(), 1);
    EXPECT_FALSE(TImage::Create(0, 3, 1, 0));
    // Frame height is bounded by TPixmap::MAX_SIDE, as a pixmap's is.
    EXPECT_FALSE(TImage::Create(3, TPixmap::MAX_SIDE + 1, 1, 0));
}

TEST(Image, LockFrameSharesPixelsAndBumpsTheVersion) {
    auto image = TImage::Create(2, 2, 2, 0);
    const uint64_t before0 = image->FrameVersion(0), before1 = image->FrameVersion(1);
    // Locking frame 0 changes only frame 0's version.
    auto pixels = image->LockFrame(0);
    ASSERT_TRUE(pixels);
    EXPECT_NE(image->FrameVersion(0), before0);
    EXPECT_EQ(image->FrameVersion(1), before1);
    pixels->WritePixel(1, 0, 0xFFABCDEFu);
    // The locked pixmap is the stored frame, so writes through it show in Frame(0).
    EXPECT_EQ(image->Frame(0)->ReadPixel(1, 0), 0xFFABCDEFu);
    const uint64_t afterFirst = image->FrameVersion(0);
    // Every lock changes the version again, even without a write in between.
    image->LockFrame(0);
    EXPECT_NE(image->FrameVersion(0), afterFirst);
}

TEST(Image, FramesOutsideTheImageAreNull) {
    auto image = TImage::Create(2, 2, 1, 0);
    EXPECT_FALSE(image->LockFrame(1));
    EXPECT_FALSE(image->LockFrame(-1));
    EXPECT_FALSE(image->Frame(1));
    // An out-of-range index gives version 0 rather than failing.
    EXPECT_EQ(image->FrameVersion(5), 0u);
}

} // namespace
