/*
 * Exercises TColor as a plain value: named constants and copies, hex and packed-integer text,
 * mixing and channel adjustments, HSL, HSV and CIELAB conversions, distances, the shared static
 * list, its class-registry description, and pushing colours to and reading them from a recording
 * platform. The free tests share only TColor's static constants and its static list, and the list
 * test clears that list on entry and exit so test order cannot leak entries. Only the last fixture
 * needs the platform, whose `null` member exposes the recorded colour state.
 */
#include "framework/geometry/TColor.h"
#include "framework/base/TClassRegistry.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// "r,g,b,a" with alpha as the nearest byte, for compact comparisons.
std::string rgba(const TColor& c) {
    // Channels print as integers, while alpha is scaled to a byte and rounded with lround, so 0.5
    // gives 127.5, which rounds up to 128.
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(static_cast<int>(std::lround(c.a * 255.0f)));
}

// A default TColor is opaque black, CreateGrey puts one value in all three channels with the given
// alpha, and mixing from a null first colour yields null.
TEST(TColor, ConstantsAndNewColours) {
    EXPECT_EQ(rgba(*TColor::clBlack), "0,0,0,255");
    EXPECT_EQ(rgba(*TColor::clWhite), "255,255,255,255");
    EXPECT_EQ(rgba(*TColor::clRed), "255,0,0,255");
    EXPECT_EQ(rgba(*TColor::clGreen), "0,255,0,255");
    EXPECT_EQ(rgba(*TColor::clBlue), "0,0,255,255");
    EXPECT_EQ(rgba(TColor()), "0,0,0,255");
    EXPECT_EQ(rgba(*TColor::CreateGrey(7, 0.0f)), "7,7,7,0");
    EXPECT_EQ(TColor(255, 128, 0).ToString(), "255, 128, 0, 1.00000000");
    EXPECT_EQ(TColor(1, 2, 3).ToRGBString("/"), "1/2/3");
    EXPECT_EQ(TColor::CreateFromMix(nullptr, TColor::clRed.get(), 0.5f), nullptr);
}

// Names match without regard to case, and alpha is scaled as in rgba: 0.25 becomes 63.75, which
// rounds to 64. Unknown or empty names yield opaque white, ignoring the requested alpha.
TEST(TColor, NamedColoursAreCopiesWithTheirAlpha) {
    struct Case {
        const char* name;
        float alpha;
        const char* result;
    };
    for (const Case& c : {Case{"Red", 0.5f, "255,0,0,128"}, Case{"GREEN", 0.0f, "0,255,0,0"},
                          Case{"blue", 1.0f, "0,0,255,255"}, Case{"Black", 0.25f, "0,0,0,64"},
                          Case{"white", 0.5f, "255,255,255,128"}, Case{"purple", 0.5f, "255,255,255,255"},
                          Case{"", 0.1f, "255,255,255,255"}}) {
        const auto color = TColor::FromName(c.name, c.alpha);
        ASSERT_TRUE(color);
        EXPECT_EQ(rgba(*color), c.result) << c.name;
    }
    // FromName hands back a separate object, so writing to it leaves clRed at 255 and its alpha at
    // 1.
    auto red = TColor::FromName("red", 0.5f);
    red->r = 1;
    EXPECT_EQ(TColor::clRed->r, 255);
    EXPECT_EQ(TColor::clRed->a, 1.0f);
    EXPECT_EQ(TColor::FromName("Red", 0.5f)->a, 0.5f);
}

// The alpha byte is written only when alpha is below 1, with 0.5 becoming 80. Out-of-range
// channels keep their low byte: 256 is 0x100 and gives 00, -1 gives FF, and 0x1AB gives AB.
TEST(TColor, HexadecimalTextWithAlphaOnlyBelowFull) {
    EXPECT_EQ(TColor(255, 128, 0, 1.0f).ToHex(), "FF8000");
    EXPECT_EQ(TColor(255, 128, 0, 0.5f).ToHex(), "FF800080");
    EXPECT_EQ(TColor(1, 2, 3, 0.0f).ToHex(), "01020300");
    // The last two figures of each value.
    EXPECT_EQ(TColor(256, -1, 0x1AB).ToHex(), "00FFAB");

    struct Case {
        const char* text;
        const char* result;
    };
    // The start colour 9,9,9 shows which fields each text sets. "12" sets only r to 0x12, which is
    // 18. Digits past the alpha pair are ignored. A pair led by a bad digit reads as 0, while "1G"
    // reads as 1. A lone trailing digit, as the C in "ABC", changes nothing, and "#" alone changes
    // nothing.
    for (const Case& c :
         {Case{"#FF800080", "255,128,0,128"}, Case{"ff8000", "255,128,0,255"}, Case{"12", "18,9,9,255"},
          Case{"#0A0B0C0D0E", "10,11,12,13"}, Case{"#G10000", "0,0,0,255"}, Case{"1G", "1,9,9,255"},
          Case{"#", "9,9,9,255"}, Case{"ABC", "171,9,9,255"}}) {
        TColor color(9, 9, 9, 1.0f);
        color.FromHex(c.text);
        EXPECT_EQ(rgba(color), c.result) << c.text;
    }
}

// The packed layout is 0xAARRGGBB, with each byte clamped to 0..255. An alpha of 2 gives FF, while
// a negative or NaN alpha gives 00.
TEST(TColor, PackedColoursClampEveryByte) {
    EXPECT_EQ(TColor(255, 128, 0, 1.0f).ToInt(), 0xFFFF8000u);
    EXPECT_EQ(TColor(255, 128, 0, 0.5f).ToInt(), 0x80FF8000u); // ceiling(127.5)
    EXPECT_EQ(TColor(300, -5, 128, 2.0f).ToInt(), 0xFFFF0080u);
    EXPECT_EQ(TColor(1, 2, 3, -1.0f).ToInt(), 0x00010203u);
    EXPECT_EQ(TColor(1, 2, 3, std::numeric_limits<float>::quiet_NaN()).ToInt(), 0x00010203u);

    TColor c;
    // Unpacking the same layout gives an alpha of exactly 128/255, so packing it again reproduces
    // 0x80FF8001.
    c.FromInt(0x80FF8001u);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 1);
    EXPECT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(c.ToInt(), 0x80FF8001u);
}

// Mixing black (alpha 1) half-way to white (alpha 0) gives 127.5 per channel, truncated to 127,
// and an alpha of 0.5, shown as 128. Weights at or above 1 give the target exactly. Weights at or
// below 0, and NaN, leave the colour unchanged.
TEST(TColor, MixClampsItsWeight) {
    TColor a(0, 0, 0, 1.0f);
    const TColor white(255, 255, 255, 0.0f);
    a.Mix(&white, 0.5f);
    EXPECT_EQ(rgba(a), "127,127,127,128");
    for (const float weight : {1.0f, 2.0f, 100.0f}) {
        TColor c(10, 20, 30, 1.0f);
        c.Mix(&white, weight);
        EXPECT_EQ(rgba(c), "255,255,255,0") << weight;
    }
    for (const float weight : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        TColor c(10, 20, 30, 1.0f);
        c.Mix(&white, weight);
        EXPECT_EQ(rgba(c), "10,20,30,255") << weight;
    }
    // A quarter of the way from red to blue gives r = 255·0.75 = 191.25 → 191 and b = 255·0.25 =
    // 63.75 → 63. The red constant itself stays untouched.
    const auto mixed = TColor::CreateFromMix(TColor::clRed.get(), TColor::clBlue.get(), 0.25f);
    EXPECT_EQ(rgba(*mixed), "191,0,63,255");
    EXPECT_EQ(TColor::clRed->b, 0);
}

// AdjustRelative(0.5) scales by 1.5, giving 150, 300 clamped to 255, and 75. AdjustFactor(-100)
// subtracts 100, clamped at 0. AdjustRGB with true sets clamped values and with false adds them,
// so 7 + INT32_MAX still ends at 255. AdjustAlpha adds or sets without clamping (0.5 + 1 = 1.5),
// and AdjustFactor(INT32_MIN) takes every channel to 0.
TEST(TColor, AdjustmentsClampChannelsButNotAlpha) {
    TColor c(100, 200, 50, 0.5f);
    c.AdjustRelative(0.5f);
    EXPECT_EQ(rgba(c), "150,255,75,128");
    c.AdjustFactor(-100);
    EXPECT_EQ(rgba(c), "50,155,0,128");
    c.AdjustRGB(300, -1, 7, true);
    EXPECT_EQ(rgba(c), "255,0,7,128");
    c.AdjustRGB(-10, 10, std::numeric_limits<int32_t>::max(), false);
    EXPECT_EQ(rgba(c), "245,10,255,128");
    c.AdjustAlpha(1.0f, false);
    EXPECT_EQ(c.a, 1.5f);
    c.AdjustAlpha(-0.25f, true);
    EXPECT_EQ(c.a, -0.25f);
    c.AdjustFactor(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(c.ToRGBString(","), "0,0,0");
}

// White gives 255 and pure red gives 139.43, which equals 255·√0.299. Saturation -1 pulls each
// channel to that brightness, 0 changes nothing, and +1 pushes channels away from it.
TEST(TColor, BrightnessAndRgbSaturation) {
    EXPECT_NEAR(TColor(255, 255, 255).GetBrightness(), 255.0f, 0.01f);
    EXPECT_NEAR(TColor(255, 0, 0).GetBrightness(), 139.43f, 0.01f);
    TColor red(255, 0, 0);
    red.AdjustSaturationRGB(-1.0f);
    EXPECT_EQ(red.ToRGBString(","), "139,139,139");
    TColor dull(150, 100, 100);
    dull.AdjustSaturationRGB(0.0f);
    EXPECT_EQ(dull.ToRGBString(","), "150,100,100");
    dull.AdjustSaturationRGB(1.0f);
    EXPECT_GT(dull.r, 150);
    EXPECT_LT(dull.g, 100);
}

TEST(TColor, HslConversions) {
    float h = -1, s = -1, l = -1;
    TColor(255, 0, 0).ToHSL(h, s, l);
    EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(l, 0.5f);
    TColor(0, 0, 255).ToHSL(h, s, l);
    EXPECT_FLOAT_EQ(h, 2.0f / 3.0f);
    TColor(51, 51, 51).ToHSL(h, s, l);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(l, 0.2f);

    struct Case {
        float h, s, l;
        const char* rgb;
    };
    for (const Case& c : {Case{0, 1, 0.5f, "255,0,0"}, Case{1.0f / 3.0f, 1, 0.5f, "0,255,0"},
                          Case{2.0f / 3.0f, 1, 0.5f, "0,0,255"}, Case{0.5f, 0.00001f, 0.5f, "127,127,127"},
                          Case{0, 0, 2.0f, "255,255,255"}, Case{0, 0, -1.0f, "0,0,0"}}) {
        TColor color;
        color.FromHSL(c.h, c.s, c.l);
        EXPECT_EQ(color.ToRGBString(","), c.rgb) << c.h << " " << c.s << " " << c.l;
    }

    TColor grey(255, 0, 0);
    grey.AdjustSaturation(-1.0f);
    EXPECT_EQ(grey.ToRGBString(","), "127,127,127");
    TColor dark(255, 0, 0);
    dark.AdjustBrightness(-0.5f);
    EXPECT_EQ(dark.ToRGBString(","), "127,0,0");
}

// Hue is in degrees and is not wrapped: 255,0,128 gives 60·(0−128)/255 ≈ −30.1. Saturation is
// (max−min)/max, so 100,50,50 gives 0.5. Grey and black must give 0 hue and saturation, not NaN.
TEST(TColor, HsvOfGreyAndBlackDoesNotDivideByZero) {
    struct Case {
        int32_t r, g, b;
        float h, s, v;
    };
    for (const Case& c :
         {Case{255, 0, 0, 0, 1, 1}, Case{0, 255, 0, 120, 1, 1}, Case{0, 0, 255, 240, 1, 1},
          Case{255, 255, 0, 60, 1, 1}, Case{255, 0, 255, 300, 1, 1},
          Case{255, 0, 128, 60.0f * -128.0f / 255.0f, 1, 1}, Case{128, 128, 128, 0, 0, 128 / 255.0f},
          Case{0, 0, 0, 0, 0, 0}, Case{100, 50, 50, 0, 0.5f, 100 / 255.0f}}) {
        float h = -1, s = -1, v = -1;
        TColor(c.r, c.g, c.b).ToHSV(h, s, v);
        EXPECT_FALSE(std::isnan(h) || std::isnan(s) || std::isnan(v)) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(h, c.h, 1e-4) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(s, c.s, 1e-6) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(v, c.v, 1e-6) << c.r << "," << c.g << "," << c.b;
    }
}

// Value is taken in 0..255 rather than 0..1. For example 30°,1,200 gives r = 200, with g rising
// half-way to 100. Hue wraps every 360°, so 480 behaves as 120. A negative hue leaves the channels
// alone but still sets alpha.
TEST(TColor, FromHsvTakesValueInChannelUnits) {
    struct Case {
        float h, s, v;
        const char* rgb;
    };
    for (const Case& c :
         {Case{0, 1, 255, "255,0,0"}, Case{60, 1, 255, "255,255,0"}, Case{120, 1, 255, "0,255,0"},
          Case{180, 1, 255, "0,255,255"}, Case{240, 1, 255, "0,0,255"}, Case{300, 1, 255, "255,0,255"},
          Case{30, 1, 200, "200,100,0"}, Case{0, 0, 128, "128,128,128"},
          // A full turn wraps round to red instead of overflowing one sector.
          Case{360, 1, 255, "255,0,0"}, Case{480, 1, 255, "0,255,0"}}) {
        TColor color(1, 2, 3, 1.0f);
        color.FromHSV(c.h, c.s, c.v, 0.5f);
        EXPECT_EQ(color.ToRGBString(","), c.rgb) << c.h;
        EXPECT_EQ(color.a, 0.5f);
    }
    TColor unchanged(1, 2, 3, 1.0f);
    unchanged.FromHSV(-90, 1, 255, 0.25f);
    EXPECT_EQ(unchanged.ToRGBString(","), "1,2,3");
    EXPECT_EQ(unchanged.a, 0.25f);

    // Round trip through the game's HSV scales, within truncation.
    for (const TColor& original : {TColor(146, 74, 64), TColor(72, 58, 170), TColor(179, 236, 145)}) {
        float h = 0, s = 0, v = 0;
        original.ToHSV(h, s, v);
        TColor back;
        back.FromHSV(h, s, v * 255.0f);
        EXPECT_NEAR(back.r, original.r, 1);
        EXPECT_NEAR(back.g, original.g, 1);
        EXPECT_NEAR(back.b, original.b, 1);
    }
}

// White maps to L = 100, and LAB2XYZ of L = 100 returns the D65 reference white 95.047, 100,
// 108.883. The distance from white to black is therefore 100. A null argument to the CIE76
// distance yields 0. The distance from given L, a, b values must match the distance to the colour
// those values came from.
TEST(TColor, CieLabValuesAndDistances) {
    float l = 0, a = 0, b = 0;
    TColor(255, 255, 255).ToLAB(l, a, b);
    EXPECT_NEAR(l, 100.0f, 0.01f);
    EXPECT_NEAR(a, 0.0f, 0.05f);
    EXPECT_NEAR(b, 0.0f, 0.05f);
    TColor(0, 0, 0).ToLAB(l, a, b);
    EXPECT_NEAR(l, 0.0f, 1e-4f);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    TColor(255, 0, 0).ToLAB(l, a, b);
    EXPECT_NEAR(l, 53.24f, 0.05f);
    EXPECT_NEAR(a, 80.09f, 0.1f);
    EXPECT_NEAR(b, 67.20f, 0.1f);

    EXPECT_NEAR(TColor::clWhite->GetCIELABDelta(TColor::clBlack.get()), 100.0f, 0.05f);
    EXPECT_EQ(TColor::clRed->GetCIELABDelta(TColor::clRed.get()), 0.0f);
    EXPECT_EQ(TColor::clRed->GetCIELABDelta_CIE76(nullptr), 0.0f);
    TColor(0, 255, 0).ToLAB(l, a, b);
    EXPECT_EQ(TColor::clGreen->GetCIELABDelta_ByLAB(l, a, b), 0.0f);
    EXPECT_EQ(TColor::clBlue->GetCIELABDelta_ByLAB(l, a, b),
              TColor::clBlue->GetCIELABDelta(TColor::clGreen.get()));

    float x = 0, y = 0, z = 0;
    TColor::LAB2XYZ(x, y, z, 100.0f, 0.0f, 0.0f);
    EXPECT_NEAR(x, 95.047f, 1e-3f);
    EXPECT_NEAR(y, 100.0f, 1e-3f);
    EXPECT_NEAR(z, 108.883f, 1e-3f);
    for (const TColor& original : {TColor(255, 0, 0), TColor(146, 74, 64), TColor(30, 200, 90)}) {
        original.ToLAB(l, a, b);
        TColor back;
        back.FromLab(l, a, b);
        EXPECT_NEAR(back.r, original.r, 1);
        EXPECT_NEAR(back.g, original.g, 1);
        EXPECT_NEAR(back.b, original.b, 1);
    }
}

// The square root is truncated: 3,4,12 gives exactly 13 and 1,1,1 gives √3 → 1. A null argument
// gives 0, and a gap of about 2³² saturates at INT32_MAX.
TEST(TColor, EuclideanDistanceIsTruncated) {
    const TColor black(0, 0, 0);
    EXPECT_EQ(black.GetEuclideanDistance(TColor::Create(3, 4, 12).get()), 13);
    EXPECT_EQ(black.GetEuclideanDistance(TColor::Create(1, 1, 1).get()), 1);
    EXPECT_EQ(black.GetEuclideanDistance(nullptr), 0);
    const TColor extreme(std::numeric_limits<int32_t>::max(), 0, 0);
    const TColor opposite(std::numeric_limits<int32_t>::min(), 0, 0);
    EXPECT_EQ(extreme.GetEuclideanDistance(&opposite), std::numeric_limits<int32_t>::max());
}

// The result is r when the channels match, else -1. The tolerant flag accepts channels within one
// of r, so 10,11,9 passes but 12 does not. A zero alpha fails unless alpha is ignored, while an
// alpha of 0.1 passes.
TEST(TColor, MonochromeTest) {
    struct Case {
        int32_t r, g, b;
        float a;
        bool tolerant, ignoreAlpha;
        int32_t result;
    };
    for (const Case& c : {Case{10, 10, 10, 1, false, false, 10}, Case{10, 11, 9, 1, true, false, 10},
                          Case{10, 11, 9, 1, false, false, -1}, Case{10, 12, 10, 1, true, false, -1},
                          Case{10, 10, 10, 0, false, false, -1}, Case{10, 10, 10, 0, false, true, 10},
                          Case{0, 0, 0, 0.1f, false, false, 0}}) {
        EXPECT_EQ(TColor(c.r, c.g, c.b, c.a).isMonochrome(c.tolerant, c.ignoreAlpha), c.result)
            << c.r << "," << c.g << "," << c.b << " a=" << c.a;
    }
}

// Re-adding `first` moves it behind the others, so a by-value lookup for it finds `second`. The
// RGBA lookup also needs alpha to match. A colour on the stack is not added at all.
TEST(TColor, SharedListFindsColoursByValue) {
    TColor::list.clear();
    auto first = TColor::Create(1, 2, 3, 1.0f);
    auto second = TColor::Create(1, 2, 3, 1.0f);
    auto other = TColor::Create(4, 5, 6, 0.5f);
    first->AddToList();
    second->AddToList();
    other->AddToList();
    first->AddToList(); // moves to the end
    ASSERT_EQ(TColor::list.size(), 3u);
    EXPECT_EQ(TColor::list.back(), first);
    EXPECT_EQ(TColor::getFromList(first.get()), second);
    EXPECT_EQ(TColor::getFromListByRGBA(4, 5, 6, 0.5f), other);
    EXPECT_EQ(TColor::getFromListByRGBA(4, 5, 6, 1.0f), nullptr);
    EXPECT_EQ(TColor::getFromList(nullptr), nullptr);
    TColor unshared(7, 7, 7);
    unshared.AddToList();
    EXPECT_EQ(TColor::list.size(), 3u);
    TColor::list.clear();
}

// CopyFrom(nullptr) changes nothing and still chains, and InitRGBA stores out-of-range values
// without clamping.
TEST(TColor, CopiesAreIndependent) {
    TColor c(1, 2, 3, 0.5f);
    auto copy = c.Copy();
    copy->r = 100;
    EXPECT_EQ(c.r, 1);
    TColor target;
    target.CopyFrom(&c).CopyFrom(nullptr);
    EXPECT_EQ(rgba(target), "1,2,3,128");
    target.InitRGBA(-5, 300, 7, 3.0f);
    EXPECT_EQ(target.ToString(), "-5, 300, 7, 3.00000000");
}

// The class is found under its lower-case name, and its saved fields are r, g and b as Int and a
// as Float, in that order.
TEST(TColor, DescribedForSavingByName) {
    const TClassInfo* info = TClassRegistry::GetInstance().Find("tcolor");
    ASSERT_NE(info, nullptr);
    std::string fields;
    for (const TFieldInfo* f : info->AllFields()) {
        fields += f->name + ":" + f->typeName + " ";
    }
    EXPECT_EQ(fields, "r:Int g:Int b:Int a:Float ");
}

class TColorDrawing : public NullPlatformFixture {};

// setRGB changes only the channels, so the 0.5 alpha from setRGBA stays. setCls likewise leaves
// the earlier clear alpha of 0.75. Both read-backs expect alpha 0.5.
TEST_F(TColorDrawing, SetsAndReadsThePlatformColours) {
    TColor(10, 20, 30, 0.5f).setRGBA();
    EXPECT_EQ(null->State().colorR, 10);
    EXPECT_EQ(null->State().colorB, 30);
    EXPECT_EQ(null->GetAlpha(), 0.5f);
    TColor(40, 50, 60, 0.25f).setRGB();
    EXPECT_EQ(null->State().colorG, 50);
    EXPECT_EQ(null->GetAlpha(), 0.5f);

    TColor read;
    read.get();
    EXPECT_EQ(rgba(read), "40,50,60,128");

    null->SetClsColor(1, 1, 1, 0.75f);
    TColor(70, 80, 90, 0.1f).setCls();
    EXPECT_EQ(null->State().clsR, 70);
    EXPECT_EQ(null->State().clsB, 90);
    EXPECT_EQ(null->GetClsAlpha(), 0.75f);
    TColor cls;
    cls.getFromClsColor();
    EXPECT_EQ(rgba(cls), "70,80,90,128");
}

} // namespace
