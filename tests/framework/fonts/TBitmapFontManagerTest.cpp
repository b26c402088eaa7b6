/*
 * Tests TBitmapFontManager with the FontFixture. Add registers a font under several keys built
 * from its name, size and style. Get finds a font, or makes a variant from the base font's file
 * for a name or size it lacks. The manager also supplies a system font and holds back an image
 * font until it is applied.
 */
#include "support/FontFixture.h"

#include "platform/TImageFont.h"

#include <gtest/gtest.h>

namespace {

using ManagerTest = FontFixture;

// In Get, -1 for size and style asks for any. Lookups ignore the name's case, so "SMOOTH" finds
// Smooth.
TEST_F(ManagerTest, KeysFindFontsBySizeStyleAndName) {
    TBitmapFontManager& manager = GetBitmapFontManager();
    auto first = manager.Add("Default", TINY, 10, 0, true, -1, 1.0f);
    auto smooth = manager.Add("Smooth", TINY, 12, 4, true, -1, 1.0f);
    // Style 5 is also stored under style 1, without the smooth bit 4, and this font becomes
    // baseFontBold.
    auto bold = manager.Add("default", TINY_BOLD, 12, 5, true, -1, 1.0f);
    EXPECT_EQ(manager.Get("", -1, -1), first); // the first font added is the default
    EXPECT_EQ(manager.baseFont, first);
    EXPECT_EQ(manager.baseFontBold, bold);
    EXPECT_EQ(manager.Get("SMOOTH", 12, 0), smooth); // markup never carries the smooth flag
    EXPECT_EQ(manager.Get("smooth", -1, -1), smooth);
    // A bold smooth font answers for its name at size 12 bold, but the bare
    // name stays with the first font of that name.
    for (const char* key : {"default_12_5", "default_-1_5", "default_-1_1", "default_12_1"}) {
        EXPECT_EQ(manager.fonts.at(key), bold) << key;
    }
    EXPECT_EQ(manager.fonts.at("default"), first);
}

// An unknown name or size makes a font from the base font's file at the asked size. It is stored
// as name_size_style in lower case, and later requests return the same font.
TEST_F(ManagerTest, UnknownNamesAndSizesAreMadeFromTheBaseFontsFile) {
    TBitmapFontManager& manager = GetBitmapFontManager();
    auto base = manager.Add("default", TINY, 10, 0, true, -1, 2.0f);
    auto made = manager.Get("Headline", 14, -1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->FFile, TINY);
    EXPECT_EQ(made->FSize, 14);
    EXPECT_EQ(made->FStyle, 0);
    EXPECT_EQ(made->charWidthModifier, 1.0f); // a variant has the default modifiers
    EXPECT_EQ(manager.fonts.at("headline_14_0"), made);
    EXPECT_EQ(manager.Get("headline", 14, 0), made); // made once
    // Copy with -1 keeps the source's size of 10, and its key keeps the name's case: Caption_10_0.
    auto copy = manager.Copy("default", "Caption", -1, -1);
    EXPECT_NE(copy, base);
    EXPECT_EQ(manager.fonts.at("Caption_10_0"), copy);
}

TEST_F(ManagerTest, DefaultFlagsJoinTheStyleUnlessIgnored) {
    TBitmapFontManager& manager = GetBitmapFontManager();
    // _defaultFlags joins the given style unless the ignore argument is true, so style 1 with
    // flags 4 becomes 5.
    TBitmapFontManager::_defaultFlags = 4;
    EXPECT_EQ(manager.Add("a", TINY, 10, 1, false, -1, 1.0f)->FStyle, 5);
    EXPECT_EQ(manager.Add("b", TINY, 10, 1, true, -1, 1.0f)->FStyle, 1);
}

// With no fonts added, GetDefaultFont builds one font named SystemFont on the platform's current
// image font and returns that same font on later calls.
TEST_F(ManagerTest, WithoutFontsTheSystemFontUsesTheCurrentImageFont) {
    auto imageFont = TImageFont::Load(TINY_BOLD, 10, 0);
    Platform().SetImageFont(imageFont);
    auto system = GetBitmapFontManager().GetDefaultFont();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->FName, "SystemFont");
    EXPECT_EQ(system->FImageFont, imageFont);
    EXPECT_EQ(GetBitmapFontManager().GetDefaultFont(), system);
    // Clearing the platform's image font keeps it from reaching later tests.
    Platform().SetImageFont(nullptr);
}

// A pending image font stays off the platform until ApplyPendingImageFont. That call returns true
// once, then false when nothing is pending.
TEST_F(ManagerTest, AFontMadeCurrentWhileLoadingBecomesCurrentWhenApplied) {
    auto imageFont = TImageFont::Load(TINY, 10, 0);
    GetBitmapFontManager().SetPendingImageFont(imageFont);
    EXPECT_NE(Platform().GetImageFont(), imageFont);
    EXPECT_TRUE(GetBitmapFontManager().ApplyPendingImageFont());
    EXPECT_EQ(Platform().GetImageFont(), imageFont);
    EXPECT_FALSE(GetBitmapFontManager().ApplyPendingImageFont());
    Platform().SetImageFont(nullptr);
}

} // namespace
