/*
 * Checks the packed-pixel helpers of ImageHelper: ARGB packing and unpacking, the grey test,
 * colourising in three modes, drawing one image or pixmap onto another, and colourising a whole
 * image into one frame or a strip of frames. Pixels are 32-bit values with alpha in the top byte,
 * then red, green and blue, as the first test shows. Most tests write exact pixels into tiny
 * pixmaps and compare exact results, so they depend on the rounding of the integer arithmetic.
 * Only the colourise-image test uses the null platform fixture.
 */
#include "framework/image/ImageHelper.h"
#include "framework/geometry/TColor.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

using IH = ImageHelper;

// A pixmap of w x h filled with one packed colour.
std::shared_ptr<TPixmap> filled(int w, int h, uint32_t argb) {
    // ClearPixels sets every pixel to argb, giving a uniform image for one-pixel and clipping
    // checks.
    auto pixmap = TPixmap::Create(w, h);
    pixmap->ClearPixels(argb);
    return pixmap;
}

TEST(ImageHelper, PackedPixelBytes) {
    const uint32_t argb = IH::ARGB_Color(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(argb, 0x12345678u);
    EXPECT_EQ(IH::ARGB_Alpha(argb), 0x12);
    EXPECT_EQ(IH::ARGB_Red(argb), 0x34);
    EXPECT_EQ(IH::ARGB_Green(argb), 0x56);
    EXPECT_EQ(IH::ARGB_Blue(argb), 0x78);
    // A full alpha byte reads back as 255, so the top byte is not read as a negative value.
    EXPECT_EQ(IH::ARGB_Alpha(0xFF000000u), 255);
    // Out-of-range bytes are clamped instead of spilling into their neighbours.
    EXPECT_EQ(IH::ARGB_Color(300, -1, 128, 256), 0xFF0080FFu);
}

TEST(ImageHelper, MonochromeTestOfPackedPixels) {
    struct Case {
        uint32_t argb;
        bool tolerant, ignoreAlpha;
        int32_t result;
    };
    // IsMonochromeARGB returns the grey level (128 here) or -1. The tolerant check accepts
    // 0x80817F but not 0x81807F or 0x828080, and a zero alpha fails unless ignoreAlpha is set.
    for (const Case& c : {Case{0xFF808080u, false, false, 128}, Case{0xFF80817Fu, true, false, 128},
                          Case{0xFF80817Fu, false, false, -1}, Case{0xFF81807Fu, true, false, -1},
                          Case{0xFF828080u, true, false, -1}, Case{0x00808080u, true, false, -1},
                          Case{0x00808080u, true, true, 128}, Case{0xFF0000FFu, true, false, -1}}) {
        EXPECT_EQ(IH::IsMonochromeARGB(c.argb, c.tolerant, c.ignoreAlpha), c.result) << std::hex << c.argb;
    }
}

TEST(ImageHelper, ColorizeMultiplyTintsGreyAndKeepsColouredPixels) {
    auto pixmap = TPixmap::Create(5, 1);
    pixmap->WritePixel(0, 0, 0xFF808080u); // mid-grey
    pixmap->WritePixel(1, 0, 0xFF0000FFu); // blue
    pixmap->WritePixel(2, 0, 0x00808080u); // transparent grey
    pixmap->WritePixel(3, 0, 0xFF000000u); // opaque black
    pixmap->WritePixel(4, 0, 0x80000000u); // translucent black
    const TColor red(255, 0, 0);
    // Mode 0 under pure red: mid-grey 0x80 keeps 0x80 in red and loses green and blue, while the
    // blue pixel is not grey and stays as it is.
    const auto result = IH::ColorizePixmap(pixmap.get(), &red, 0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ReadPixel(0, 0), 0xFF800000u);
    EXPECT_EQ(result->ReadPixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(result->ReadPixel(2, 0), 0x00808080u);
    EXPECT_EQ(result->ReadPixel(3, 0), 0xFF000001u);
    EXPECT_EQ(result->ReadPixel(4, 0), 0x80000000u);
    // The original is left alone.
    EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xFF808080u);
}

TEST(ImageHelper, ColorizeModesUseIntegerArithmetic) {
    const TColor color(200, 100, 0);
    struct Case {
        uint32_t pixel;
        int32_t mode;
        uint32_t result;
    };
    // The expected values agree with truncating integer formulas. Mode 0 multiplies: 0x40·200/255
    // = 50 (0x32). Mode 1 screens: 255 − 55·191/255 = 214 (0xD6). Mode 2 overlays: a dark channel
    // gives 2·64·200/255 = 100 (0x64), a light one 255 − 2·55·55/255 = 232 (0xE8). Alpha 0x64
    // passes through.
    for (const Case& c : {Case{0xFF404040u, 0, 0xFF321900u}, Case{0x64404040u, 0, 0x64321900u},
                          Case{0xFF404040u, 1, 0xFFD68B40u}, Case{0xFF404040u, 2, 0xFF643200u},
                          Case{0xFFC8C8C8u, 2, 0xFFE8BD91u}, Case{0xFF000000u, 1, 0xFFC86400u},
                          Case{0xFF000000u, 2, 0xFF000001u}, Case{0xFFFFFFFFu, 0, 0xFFC86400u}}) {
        const auto pixmap = filled(1, 1, c.pixel);
        const auto result = IH::ColorizePixmap(pixmap.get(), &color, c.mode);
        EXPECT_EQ(result->ReadPixel(0, 0), c.result) << std::hex << c.pixel << " mode " << c.mode;
    }
}

TEST(ImageHelper, ColorizeClampsTheColourAndToleratesMissingInput) {
    const auto white = filled(1, 1, 0xFFFFFFFFu);
    const TColor wild(400, -20, 128);
    // The colour is clamped per channel first, so 400 becomes 255 and −20 becomes 0, and white
    // multiplied by it gives 0xFF0080.
    EXPECT_EQ(IH::ColorizePixmap(white.get(), &wild, 0)->ReadPixel(0, 0), 0xFFFF0080u);
    // A missing pixmap gives nullptr; a missing colour, or the unknown mode 7, gives a result
    // whose grey pixel is unchanged.
    EXPECT_EQ(IH::ColorizePixmap(nullptr, &wild, 0), nullptr);
    const auto grey = filled(1, 1, 0xFF808080u);
    EXPECT_EQ(IH::ColorizePixmap(grey.get(), nullptr, 0)->ReadPixel(0, 0), 0xFF808080u);
    EXPECT_EQ(IH::ColorizePixmap(grey.get(), &wild, 7)->ReadPixel(0, 0), 0xFF808080u);
}

TEST(ImageHelper, DrawOntoTransparentPixelsCopiesTheSource) {
    auto source = TPixmap::Create(2, 1);
    source->WritePixel(0, 0, 0x80C86432u);
    source->WritePixel(1, 0, 0x00123456u);
    auto target = TPixmap::Create(2, 1);
    // Returns 1 on success. Onto a fully transparent target the source is copied as it is, even a
    // zero-alpha pixel with its colour bytes.
    EXPECT_EQ(IH::DrawImageOnImage(source.get(), target.get(), 0, 0), 1);
    EXPECT_EQ(target->ReadPixel(0, 0), 0x80C86432u);
    EXPECT_EQ(target->ReadPixel(1, 0), 0x00123456u);

    // With a tint the channels are multiplied and the alpha scaled.
    auto tinted = TPixmap::Create(2, 1);
    // Tint alpha 0.5 scales source alpha 255 down to 127. Red stays 200·255/255 = 200, green
    // becomes 100·128/255, truncated to 50, and blue becomes 0.
    const TColor tint(255, 128, 0, 0.5f);
    source->WritePixel(0, 0, 0xFFC86432u);
    IH::DrawImageOnImage(source.get(), tinted.get(), 0, 0, &tint);
    EXPECT_EQ(tinted->ReadPixel(0, 0), IH::ARGB_Color(127, 200, 50, 0));
}

TEST(ImageHelper, DrawBlendsOverOpaqueTargets) {
    auto target = TPixmap::Create(3, 1);
    target->ClearPixels(0xFF0000FFu);
    auto source = TPixmap::Create(3, 1);
    // Half-alpha red over opaque blue lands about halfway on each channel while the target stays
    // opaque.
    source->WritePixel(0, 0, 0xFFFF0000u); // opaque: replaces
    source->WritePixel(1, 0, 0x00FF0000u); // invisible: keeps
    source->WritePixel(2, 0, 0x80FF0000u); // half: blends
    IH::DrawImageOnImage(source.get(), target.get(), 0, 0);
    EXPECT_EQ(target->ReadPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(target->ReadPixel(1, 0), 0xFF0000FFu);
    const uint32_t blended = target->ReadPixel(2, 0);
    EXPECT_EQ(IH::ARGB_Alpha(blended), 255);
    EXPECT_NEAR(IH::ARGB_Red(blended), 128, 1);
    EXPECT_EQ(IH::ARGB_Green(blended), 0);
    EXPECT_NEAR(IH::ARGB_Blue(blended), 127, 1);
}

TEST(ImageHelper, DrawCombinesTranslucentAlphas) {
    auto target = filled(1, 1, 0x80000000u);
    const auto source = filled(1, 1, 0x80FFFFFFu);
    IH::DrawImageOnImage(source.get(), target.get(), 0, 0);
    const uint32_t pixel = target->ReadPixel(0, 0);
    // oa = 1 - (1 - 0.5)(1 - 0.5); the source covers two thirds of it.
    EXPECT_NEAR(IH::ARGB_Alpha(pixel), 191, 1);
    // Red is the source 255 weighted by 0.5/0.75 over a black target, about 170.
    EXPECT_NEAR(IH::ARGB_Red(pixel), 170, 1);
}

TEST(ImageHelper, DrawClipsToTheTarget) {
    const auto source = filled(4, 4, 0xFF00FF00u);
    struct Case {
        int32_t x, y;
        int changed;
    };
    // A 4×4 source on a 4×4 target: at (−2, −2) a 2×2 corner overlaps, and at (1, 0) a 3×4 block
    // does. Positions at the int32 limits must clip to nothing without overflow. The call returns
    // 1 even when nothing is drawn.
    for (const Case& c :
         {Case{-2, -2, 4}, Case{3, 3, 1}, Case{4, 0, 0}, Case{0, -4, 0}, Case{1, 0, 12},
          Case{std::numeric_limits<int32_t>::max(), 0, 0},
          Case{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), 0}}) {
        auto target = TPixmap::Create(4, 4);
        EXPECT_EQ(IH::DrawImageOnImage(source.get(), target.get(), c.x, c.y), 1);
        int changed = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                changed += target->ReadPixel(x, y) == 0xFF00FF00u;
            }
        }
        EXPECT_EQ(changed, c.changed) << c.x << "," << c.y;
    }
}

TEST(ImageHelper, DrawAcceptsImagesAndPixmapsAndRefusesMissingOnes) {
    const auto sourcePixmap = filled(2, 2, 0xFF112233u);
    const auto sourceImage = TImage::FromPixmap(*sourcePixmap, 0);
    auto targetImage = TImage::Create(4, 4, 1, 0);
    ASSERT_TRUE(sourceImage && targetImage);
    // The version is sampled before drawing; drawing into frame 0 must change it.
    const uint64_t version = targetImage->FrameVersion(0);
    EXPECT_EQ(IH::DrawImageOnImage(sourceImage.get(), targetImage.get(), 1, 1), 1);
    EXPECT_NE(targetImage->FrameVersion(0), version);
    EXPECT_EQ(targetImage->Frame(0)->ReadPixel(1, 1), 0xFF112233u);
    EXPECT_EQ(targetImage->Frame(0)->ReadPixel(0, 0), 0u);

    auto targetPixmap = TPixmap::Create(2, 2);
    // Image and pixmap overloads mix: an image onto a pixmap, and a pixmap onto an image.
    EXPECT_EQ(IH::DrawImageOnImage(sourceImage.get(), targetPixmap.get(), 0, 0), 1);
    EXPECT_EQ(targetPixmap->ReadPixel(1, 1), 0xFF112233u);
    auto otherImage = TImage::Create(2, 2, 1, 0);
    EXPECT_EQ(IH::DrawImageOnImage(sourcePixmap.get(), otherImage.get(), 0, 0), 1);
    EXPECT_EQ(otherImage->Frame(0)->ReadPixel(0, 1), 0xFF112233u);

    // Each overload returns 0 when either side is null; the casts select the overload.
    EXPECT_EQ(IH::DrawImageOnImage(static_cast<const TPixmap*>(nullptr), targetPixmap.get(), 0, 0), 0);
    EXPECT_EQ(IH::DrawImageOnImage(sourcePixmap.get(), static_cast<TPixmap*>(nullptr), 0, 0), 0);
    EXPECT_EQ(IH::DrawImageOnImage(static_cast<const TImage*>(nullptr), targetImage.get(), 0, 0), 0);
    EXPECT_EQ(IH::DrawImageOnImage(sourceImage.get(), static_cast<TImage*>(nullptr), 0, 0), 0);
}

// Only ColorizeImage runs on the null platform fixture.
class ImageHelperImages : public NullPlatformFixture {};

TEST_F(ImageHelperImages, ColorizeImageMakesAPlainImageOrAStrip) {
    auto pixmap = TPixmap::Create(4, 2);
    pixmap->ClearPixels(0xFF808080u);
    pixmap->WritePixel(3, 1, 0xFF00FF00u);
    const auto image = TImage::FromPixmap(*pixmap, 0);
    const TColor red(255, 0, 0);

    // With all frame arguments zero, the result is one colourised frame carrying MASKEDIMAGE and
    // FILTEREDIMAGE.
    const auto plain = IH::ColorizeImage(image.get(), &red, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->FrameCount(), 1);
    EXPECT_EQ(plain->Flags(), MASKEDIMAGE | FILTEREDIMAGE);
    EXPECT_EQ(plain->Frame(0)->ReadPixel(0, 0), 0xFF800000u);
    EXPECT_EQ(plain->Frame(0)->ReadPixel(3, 1), 0xFF00FF00u);

    // 2×2 frames cut from the 4×2 source give two frames. Frame 1 covers source columns 2 to 3, so
    // the green pixel at (3, 1) lands at (1, 1). With these arguments the flags are 0, while the
    // -1 call below yields the default pair.
    const auto strip = IH::ColorizeImage(image.get(), &red, 2, 2, 0, 2, 0, 0);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->FrameCount(), 2);
    EXPECT_EQ(strip->Width(), 2);
    EXPECT_EQ(strip->Flags(), 0);
    EXPECT_EQ(strip->Frame(1)->ReadPixel(0, 0), 0xFF800000u);
    EXPECT_EQ(strip->Frame(1)->ReadPixel(1, 1), 0xFF00FF00u);
    const auto defaults = IH::ColorizeImage(image.get(), &red, 2, 2, 1, 1, -1, 0);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Flags(), MASKEDIMAGE | FILTEREDIMAGE);

    EXPECT_EQ(IH::ColorizeImage(nullptr, &red, 0, 0, 0, 0, -1, 0), nullptr);
    // The source image keeps its pixels.
    EXPECT_EQ(image->Frame(0)->ReadPixel(0, 0), 0xFF808080u);
}

} // namespace
