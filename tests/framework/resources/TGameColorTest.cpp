/*
 * Checks TGameColor, a TColor that can carry up to two base colours. It covers creation, base and
 * effective colour access, ActivateColor's choice of the shown RGBA value, and copying. Copying
 * deep-copies the base colours. The helper builds a pair that already shows base colour 1.
 */
#include "framework/resources/TGameColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string rgb(const TColor& c) {
    return c.ToRGBString(",");
}

// A paired colour of two base colours, showing base colour 1.
std::shared_ptr<TGameColor> paired(std::shared_ptr<TColor> first, std::shared_ptr<TColor> second) {
    auto color = std::make_shared<TGameColor>();
    color->baseColor1 = std::move(first);
    color->baseColor2 = std::move(second);
    // Mode 1 makes the shown value start as base colour 1.
    color->ActivateColor(1);
    return color;
}

TEST(TGameColor, CreatedWithoutBaseColours) {
    const auto c = TGameColor::Create(1, 2, 3, 0.5f);
    EXPECT_EQ(c->ToString(), "1, 2, 3, 0.500000000");
    EXPECT_EQ(c->baseColor1, nullptr);
    EXPECT_EQ(TGameColor::CreateGrey(9)->ToString(), "9, 9, 9, 1.00000000");
    EXPECT_TRUE(c->IsA(TColor::StaticClass()));
}

TEST(TGameColor, BaseAndEffectiveColours) {
    const auto black = TColor::Create(0, 0, 0);
    const auto white = TColor::Create(255, 255, 255);
    auto pair = paired(black, white);
    EXPECT_EQ(pair->GetBaseColor(1), black);
    EXPECT_EQ(pair->GetBaseColor(2), white);
    // Indices other than 1 and 2 return the colour itself, as does index 2 when there is no second
    // base.
    EXPECT_EQ(pair->GetBaseColor(0), pair);
    EXPECT_EQ(pair->GetBaseColor(3), pair);
    const auto effective = pair->GetEffectiveColor();
    // Each channel is the truncated average of the two bases: (0 + 255) / 2 = 127; alpha is 1.
    EXPECT_EQ(rgb(*effective), "127,127,127");
    EXPECT_EQ(effective->a, 1.0f);
    // The effective colour is built on the first call and the same pointer is returned afterwards.
    EXPECT_EQ(pair->GetEffectiveColor(), effective); // computed once

    auto plain = paired(black, nullptr);
    EXPECT_EQ(plain->GetBaseColor(2), plain);
    EXPECT_EQ(plain->GetEffectiveColor(), plain);

    // A colour on the stack answers with itself too, without owning itself.
    TGameColor local(4, 5, 6);
    // A stack object answers with a raw pointer to itself, not with shared ownership of itself.
    EXPECT_EQ(local.GetEffectiveColor().get(), &local);
}

TEST(TGameColor, ActivateColorPicksTheShownValues) {
    const auto first = TColor::Create(10, 20, 30, 0.5f);
    const auto second = TColor::Create(50, 60, 70, 1.0f);
    struct Case {
        int32_t mode;
        const char* pairShows;
        const char* plainShows;
    };
    // Mode 1 shows base 1 and mode 2 shows base 2. Mode 0 shows the average, e.g. (10 + 50) / 2 =
    // 30. Any other mode keeps the values set by InitRGBA. A single-base colour shows base 1 for
    // every mode.
    for (const Case& c : {Case{1, "10,20,30", "10,20,30"}, Case{2, "50,60,70", "10,20,30"},
                          Case{0, "30,40,50", "10,20,30"}, Case{7, "1,1,1", "10,20,30"}}) {
        auto pair = paired(first, second);
        pair->InitRGBA(1, 1, 1, 1.0f);
        pair->ActivateColor(c.mode);
        EXPECT_EQ(rgb(*pair), c.pairShows) << c.mode;
        auto plain = paired(first, nullptr);
        plain->InitRGBA(1, 1, 1, 1.0f);
        plain->ActivateColor(c.mode);
        EXPECT_EQ(rgb(*plain), c.plainShows) << c.mode;
    }
    auto pair = paired(first, second);
    pair->ActivateColor(1);
    // Mode 1 takes base 1's alpha of 0.5. Mode 0 gives 1.0, not the 0.75 average of the two
    // alphas.
    EXPECT_EQ(pair->a, 0.5f);
    pair->ActivateColor(0);
    EXPECT_EQ(pair->a, 1.0f);

    TGameColor none(7, 7, 7);
    // With no base colours, activating a mode leaves the values unchanged.
    none.ActivateColor(1);
    EXPECT_EQ(rgb(none), "7,7,7");
}

TEST(TGameColor, CopiesCarryCopiesOfTheBaseColours) {
    auto pair = paired(TColor::Create(0, 0, 0), TColor::Create(100, 100, 100));
    pair->GetEffectiveColor();
    // Copy keeps the shown value, gives the copy its own base colour objects with the same values,
    // and carries the already computed effective colour (0 + 100) / 2 = 50.
    const auto copy = std::dynamic_pointer_cast<TGameColor>(pair->Copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(rgb(*copy), "0,0,0");
    ASSERT_TRUE(copy->baseColor1 && copy->baseColor2 && copy->effectiveColor);
    EXPECT_NE(copy->baseColor2, pair->baseColor2);
    EXPECT_EQ(rgb(*copy->baseColor2), "100,100,100");
    EXPECT_EQ(rgb(*copy->effectiveColor), "50,50,50");

    TGameColor target(1, 2, 3);
    // CopyFrom a TGameColor also deep-copies the bases, so switching the target to mode 2 shows
    // the copied second base.
    target.CopyFrom(pair.get());
    EXPECT_EQ(rgb(target), "0,0,0");
    ASSERT_TRUE(target.baseColor2);
    EXPECT_NE(target.baseColor2, pair->baseColor2);
    target.ActivateColor(2);
    EXPECT_EQ(rgb(target), "100,100,100");

    // From a plain colour only the values come over.
    const TColor red(255, 0, 0, 0.5f);
    // The base colours kept from the earlier copy survive; only RGBA changes.
    target.CopyFrom(&red);
    EXPECT_EQ(rgb(target), "255,0,0");
    EXPECT_EQ(target.a, 0.5f);
    EXPECT_TRUE(target.baseColor2);
    // A null source leaves the values unchanged.
    target.CopyFrom(nullptr);
    EXPECT_EQ(rgb(target), "255,0,0");
}

} // namespace
