/*
 * Checks the sprite-related loaders. Each test writes a small XML file into the fixture's
 * directory, loads it forced, and inspects the registry. Covered are image and pixmap naming and
 * tinting, flag parsing, pack urls resolved relative to the XML file, numbered sprite groups, and
 * pack scripts. Also covered are failures from unknown script commands and game sprite packs
 * mapped onto the game palette. SetUp copies a 16 x 16 grey picture to gfx/pic.png, which every
 * test loads.
 */
#include "framework/data/TData.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryImageLoader.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sprites/TGameSprite.h"
#include "framework/sprites/TGameSpritePack.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "framework/xml/TXmlHelper.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// good.png of the bad-asset tree is 16 x 16 of grey 127.
class TRegistrySpriteLoaderTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        CopyFromRepository("tests/data/bad_assets/good.png", "gfx/pic.png");
    }
    // Writes the XML, loads it with force 1, and returns the printed log.
    std::string Load(const std::string& xml, const std::string& file = "assets.xml") {
        Write(file, xml);
        testing::internal::CaptureStdout();
        TRegistryLoader::Create()->LoadFromXML(file, 1);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(TRegistrySpriteLoaderTest, ImagesAndPixmapsAreNamedByNameOrUrl) {
    Load(R"(<assets>
      <image url="gfx/pic.png"/>
      <image name="logo" url="gfx/pic.png"/>
      <pixmap name="grey" url="gfx/pic.png" r="255" g="0"/>
      <pixmap name="red" url="gfx/pic.png" r="255" g="0" b="0"/>
    </assets>)");
    // "image" elements belong to the sprite loader: sprites under the url or the name.
    EXPECT_NE(ObjectAs<TSprite>(GetRegistry().Get("gfx/pic.png")), nullptr);
    EXPECT_NE(ObjectAs<TSprite>(GetRegistry().Get("logo")), nullptr);
    // A pixmap is tinted only when r, g and b are all given. "grey" lacks b and stays at 0x7F.
    // "red" scales each channel by value / 255: 127 * 255 / 255 = 0x7F, and 127 * 0 = 0.
    EXPECT_EQ(GetPixmapFromRegistry("grey")->ReadPixel(0, 0) & 0xFFFFFFu, 0x7F7F7Fu);
    EXPECT_EQ(GetPixmapFromRegistry("red")->ReadPixel(0, 0) & 0xFFFFFFu, 0x7F0000u);
}

TEST_F(TRegistrySpriteLoaderTest, FlagsTextNamesTheImageFlags) {
    struct Case {
        const char* flags;
        int32_t expected;
    };
    // Parts are split on commas, trimmed and matched without case; empty or unknown parts add
    // nothing. The cases imply MASKEDIMAGE = 1, FILTEREDIMAGE = 2 and DYNAMICIMAGE = 8, so the
    // last case gives 1 | 8 = 9.
    for (const Case& c : {Case{"maskedimage , filteredimage", 3}, Case{"DYNAMICIMAGE", 8}, Case{"", 0},
                          Case{"MASKEDIMAGE,bogus,,DynamicImage", 9}}) {
        auto helper = TXmlHelper::CreateFromString(std::string("<image flags=\"") + c.flags + "\"/>");
        EXPECT_EQ(TRegistryImageLoader::GetImageFlags(helper->GetRootNode()), c.expected) << c.flags;
    }
}

TEST_F(TRegistrySpriteLoaderTest, PackUrlsFallBackToTheXmlFilesDirectoryForPlainPacksOnly) {
    // The XML lives in gfx/, so the relative url "pic.png" resolves for the plain pack. The game
    // pack does not get that fallback and becomes the only failed resource.
    const std::string log = Load(R"(<resources>
      <spritepack name="pack.near" url="pic.png"><children><sprite name="near.a" x="0" y="0" w="8" h="8"/></children></spritepack>
      <gamespritepack name="pack.game" url="pic.png"><children><sprite name="game.a" w="8" h="8"/></children></gamespritepack>
    </resources>)",
                                 "gfx/pack.xml");
    auto near = ObjectAs<TSprite>(GetRegistry().Get("near.a"));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->parent, GetRegistry().Get("pack.near"));
    EXPECT_EQ(GetRegistry().Get("pack.game"), nullptr);
    EXPECT_NE(log.find("File \"pic.png\" is missing or corrupt."), std::string::npos) << log;
    EXPECT_EQ(TRegistryUnloadedResourceCollection::GetInstance().FailedLog(),
              (std::vector<std::string>{"pack.game"}));
}

TEST_F(TRegistrySpriteLoaderTest, SpriteGroupsStopAtTheFirstGap) {
    // Sprites star1, star2 and star4: the group stops at the missing star3, giving 2 entries.
    Load(R"(<assets><spritepack name="pack" url="gfx/pic.png"><children>
      <sprite name="star1" w="4" h="4"/><sprite name="star2" x="4" w="4" h="4"/><sprite name="star4" x="8" w="4" h="4"/>
    </children></spritepack></assets>)");
    const auto group = GetSpriteGroupFromRegistry("star");
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[1]->name, "star2");
    // An empty group with a default name yields that named sprite as its first entry.
    EXPECT_EQ(GetSpriteGroupFromRegistry("comet", nullptr, "star4").front()->name, "star4");
    EXPECT_TRUE(GetSpriteGroupFromRegistry("comet").empty());
}

TEST_F(TRegistrySpriteLoaderTest, ScriptsRecolourCopyAndAddSprites) {
    // Scripts scale channels by value / 255 and clamp values above 255, so r = 300 acts as 255.
    // Commands match without case. COLORIZECOPY without src copies the whole pack under dest.
    // COPYSPRITE paints src's pixels into dest's area. ADDCOPYSPRITE makes a new sprite at x, y.
    const std::string log = Load(R"(<assets><spritepack name="pack" url="gfx/pic.png">
      <children><sprite name="a" w="8" h="8"/><sprite name="b" x="8" w="8" h="8"/></children>
      <scripts>
        <script do="colorizecopy" src="a" dest="a.red" r="255" g="0" b="0"/>
        <script do="COLORIZECOPY" dest="pack.blue" r="0" g="0" b="255"/>
        <script do="COPYSPRITE" src="a" dest="b" r="0" g="255" b="0"/>
        <script do="ADDCOPYSPRITE" src="a" dest="c" x="0" y="8" r="300" g="-0" b="0"/>
        <script do="COPYSPRITE" src="a" dest="b" r="0" g="0"/>
      </scripts>
    </spritepack></assets>)");
    EXPECT_EQ(log.find("unknown command"), std::string::npos);
    auto red = GetSpriteFromRegistry("a.red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetPixmap(-1)->ReadPixel(0, 0), 0xFF7F0000u);
    EXPECT_NE(red->parent, GetSpritePackFromRegistry("pack")); // a copy: the pack is unchanged
    EXPECT_EQ(GetSpritePackFromRegistry("pack.blue")->image->Frame(0)->ReadPixel(0, 0), 0xFF00007Fu);
    auto pack = GetSpritePackFromRegistry("pack");
    const auto pixels = pack->image->Frame(0);
    // The last COPYSPRITE lacks b and leaves the earlier green in place.
    EXPECT_EQ(pixels->ReadPixel(8, 0), 0xFF007F00u);   // b now shows a in green
    EXPECT_EQ(pixels->ReadPixel(0, 8), 0xFF7F0000u);   // c: red clamped from 300
    EXPECT_EQ(pixels->ReadPixel(0, 0), 0xFF7F7F7Fu);   // a itself untouched
    EXPECT_EQ(pixels->ReadPixel(12, 12), 0xFF7F7F7Fu); // outside every script
    EXPECT_NE(ObjectAs<TSprite>(GetRegistry().Get("c")), nullptr);
    // The added sprite is registered but not part of the pack.
    EXPECT_FALSE(pack->HasSprite(GetSpriteFromRegistry("c").get()));
}

TEST_F(TRegistrySpriteLoaderTest, UnknownScriptCommandFailsTheResourceOnly) {
    const std::string log = Load(R"(<assets>
      <spritepack name="pack.bad" url="gfx/pic.png"><children><sprite name="x" w="4" h="4"/></children>
        <scripts><script do="EXPLODE" src="x" dest="y" r="1" g="1" b="1"/></scripts></spritepack>
      <sprite name="after" url="gfx/pic.png"/>
    </assets>)");
    // Only the pack with the bad script fails; the log names the XML file, and later elements
    // still load.
    EXPECT_NE(log.find("sprite script contains unknown command: \"EXPLODE\""), std::string::npos) << log;
    EXPECT_NE(log.find("assets.xml"), std::string::npos);
    EXPECT_EQ(TRegistryUnloadedResourceCollection::GetInstance().FailedLog(),
              (std::vector<std::string>{"pack.bad"}));
    EXPECT_NE(ObjectAs<TSprite>(GetRegistry().Get("after")), nullptr);
}

TEST_F(TRegistrySpriteLoaderTest, GameSpritePacksMapToThePaletteAndAlternate) {
    Load(R"(<assets><gamespritepack name="pack.game" url="gfx/pic.png"><children>
      <sprite name="tile" w="16" h="16"/></children></gamespritepack></assets>)");
    auto pack = GetGameSpritePackFromRegistry("pack.game");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(ObjectAs<TGameSprite>(GetRegistry().Get("tile")), nullptr);
    TColor grey(127, 127, 127);
    // The expected pixel is the ARGB packing of the effective colour of the palette entry nearest
    // grey 127.
    auto similar = GameColorCollection().FindSimilar(&grey);
    const auto effective = similar->GetEffectiveColor();
    const uint32_t mapped = pack->image->Frame(0)->ReadPixel(3, 3);
    EXPECT_EQ(mapped, 0xFF000000u | (uint32_t(effective->r) << 16) | (uint32_t(effective->g) << 8) |
                          uint32_t(effective->b));

    // GetImage reads these statics, so they are saved here and restored at the end.
    const int32_t savedAlternate = TGameColorCollection::alternatePalettes;
    const int32_t savedEven = TGameColorCollection::evenFrame;
    TGameColorCollection::alternatePalettes = 1;
    TGameColorCollection::evenFrame = 1;
    // When alternating, evenFrame 1 selects baseImage1 and 0 selects baseImage2. With alternation
    // off, the combined image is returned.
    EXPECT_EQ(pack->GetImage(), pack->baseImage1);
    TGameColorCollection::evenFrame = 0;
    EXPECT_EQ(pack->GetImage(), pack->baseImage2);
    TGameColorCollection::alternatePalettes = 0;
    EXPECT_EQ(pack->GetImage(), pack->image);
    TGameColorCollection::alternatePalettes = savedAlternate;
    TGameColorCollection::evenFrame = savedEven;
}

} // namespace
