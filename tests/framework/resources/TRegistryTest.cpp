/*
 * Checks the core registry and loader. Lookups ignore case and fall back to defaults, and there is
 * a built-in default sprite. Same-named data blocks merge, element types match without case, and
 * the directload queue is honoured. Broken includes, loaders that throw, and a missing root file
 * are handled. Load writes assets.xml into the fixture's directory and returns LoadFromXML's
 * result; Captured returns what was printed.
 */
#include "framework/resources/TRegistry.h"
#include "framework/data/TData.h"
#include "framework/data/TText.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TRegistryBaseLoader.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sprites/TSprite.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class TRegistryTest : public RegistryFixture {
protected:
    // Writes the file and reads it as the game reads "config/assets.xml".
    int32_t Load(const std::string& xml, int32_t force = 1) {
        Write("assets.xml", xml);
        return TRegistryLoader::Create()->LoadFromXML("assets.xml", force);
    }
    std::string Captured(const std::string& xml) {
        testing::internal::CaptureStdout();
        Load(xml);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(TRegistryTest, LookupsIgnoreCaseAndFallBackToDefaults) {
    auto text = TText::Create("value");
    GetRegistry().Set("Some.Name", text);
    // Names are compared without case.
    EXPECT_EQ(GetRegistry().Get("SOME.name"), text);
    EXPECT_EQ(GetRegistry().Get("missing"), nullptr);
    // The second argument is returned when the name is missing. A type name in the third argument
    // returns that type's default instead.
    EXPECT_EQ(GetRegistry().Get("missing", text), text);
    EXPECT_EQ(GetRegistry().Get("missing", nullptr, "sprite"), GetRegistry().GetDefault("sprite"));
    EXPECT_NE(GetRegistry().GetDefault("sprite"), nullptr);
    // When the first name is missing, the second name is looked up; if that is missing too, the
    // result is null.
    EXPECT_EQ(GetRegistry().GetWithDefaultName("missing", "some.name"), text);
    EXPECT_EQ(GetRegistry().GetWithDefaultName("missing", "other"), nullptr);
    EXPECT_EQ(GetStringFromRegistry("some.name"), "value");
    EXPECT_EQ(GetRegistry().ToString(), "TRegistry: 1 data elements.");
}

TEST_F(TRegistryTest, DefaultSpriteIsTheNinePatchCross) {
    auto sprite = GetSpriteFromRegistry("nothing by this name");
    ASSERT_NE(sprite, nullptr);
    // With no resource by that name, the built-in nine-patch cross is returned.
    EXPECT_EQ(sprite->name, "defaultsprite");
    ASSERT_EQ(sprite->IsNinePatchEnabled(), 1);
    EXPECT_EQ(sprite->ninePatch_borderDimension->GetLeft(), 11);
    EXPECT_EQ(sprite->ninePatch_borderDimension->GetRight(), 12);
    EXPECT_EQ(sprite->ninePatch_borderDimension->GetTop(), 11);
    EXPECT_EQ(sprite->ninePatch_borderDimension->GetBottom(), 12);
    EXPECT_EQ(sprite->ninePatch_centerDimension->x, 7);
    auto pixels = sprite->GetPixmap(-1);
    EXPECT_EQ(pixels->ReadPixel(5, 5), 0xFFFF0000u);  // red corner
    EXPECT_EQ(pixels->ReadPixel(15, 5), 0xFFFFFFFFu); // white cross
    EXPECT_EQ(pixels->ReadPixel(0, 0), 0u);           // transparent marker frame
    EXPECT_EQ(pixels->ReadPixel(12, 0), 0xFF000000u); // marker
    // The default pixmap shares the default sprite's 32-pixel width.
    EXPECT_EQ(GetPixmapFromRegistry("nothing")->Width(), 32);
}

TEST_F(TRegistryTest, DataBlocksMergeUnlessToldNotTo) {
    // Blocks with the same name merge their keys, and an <entry name=...> text child becomes a key
    // too. merge="false" replaces the earlier block. A block without a name is not stored, so only
    // colours and sizes count.
    Load(R"(<assets>
      <data name="colours"><red value="1"/><entry name="green">2</entry></data>
      <data name="colours"><blue value="3"/></data>
      <data name="sizes"><small value="4"/></data>
      <data name="sizes" merge="false"><large value="5"/></data>
      <data><nameless value="6"/></data>
    </assets>)");
    auto colours = GetDataFromRegistry("COLOURS");
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->GetInt("red"), 1);
    EXPECT_EQ(colours->GetInt("green"), 2);
    EXPECT_EQ(colours->GetInt("blue"), 3);
    auto sizes = GetDataFromRegistry("sizes");
    ASSERT_NE(sizes, nullptr);
    EXPECT_FALSE(sizes->Has("small"));
    EXPECT_EQ(sizes->GetInt("large"), 5);
    EXPECT_EQ(GetRegistry().Count(), 2u);
}

TEST_F(TRegistryTest, ElementTypesIgnoreCaseAndGroupsPassTheirForceFlag) {
    CopyFromRepository("tests/data/bad_assets/good.png", "pic.png");
    // Element names match without case, and a type attribute picks the loader for an unknown
    // element. A resources group passes its directload value to its children, and an element of
    // unknown kind is skipped.
    Load(R"(<assets>
      <Sprite name="capital" url="pic.png"/>
      <thing type="sprite" name="typed" url="pic.png"/>
      <RESOURCES><sprite name="grouped" url="pic.png"/></RESOURCES>
      <resources directload="false"><sprite name="queued.1" url="pic.png"/><sprite name="queued.2" url="pic.png"/></resources>
      <unknownkind name="ignored"/>
    </assets>)");
    for (const char* name : {"capital", "typed", "grouped", "queued.1", "queued.2"}) {
        auto sprite = ObjectAs<TSprite>(GetRegistry().Get(name));
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->area->GetW(), 16) << name;
    }
    // Only the group with directload false went through the queue; the
    // forced load waited for it.
    const auto& collection = TRegistryUnloadedResourceCollection::GetInstance();
    // Only the two queued sprites went through the queue, yet the loaded log keeps document order.
    EXPECT_EQ(collection.ToLoadCount(), 2);
    EXPECT_EQ(collection.LoadedLog(),
              (std::vector<std::string>{"capital", "typed", "grouped", "queued.1", "queued.2"}));
    EXPECT_EQ(GetRegistry().Get("ignored"), nullptr);
}

TEST_F(TRegistryTest, BrokenIncludesAreLoggedAndReadingGoesOn) {
    // a and b include each other: the cycle is reported once, and the data from both files still
    // loads.
    Write("a.xml", R"(<r><file url="b.xml"/><data name="from.a"><x value="1"/></data></r>)");
    Write("b.xml", R"(<r><file url="a.xml"/><data name="from.b"><x value="2"/></data></r>)");
    // Forty nested resources groups exceed the allowed nesting depth, so too.deep is dropped while
    // reading goes on.
    std::string deep = "<r>";
    for (int i = 0; i < 40; ++i) {
        deep += "<resources>";
    }
    deep += R"(<data name="too.deep"><x value="1"/></data>)";
    for (int i = 0; i < 40; ++i) {
        deep += "</resources>";
    }
    Write("deep.xml", deep + "</r>");
    const std::string log = Captured(R"(<assets>
      <file url="missing.xml"/>
      <file url="/etc/hostname"/>
      <file url="../outside.xml"/>
      <file url="a.xml"/>
      <file url="deep.xml"/>
      <file/>
      <data name="after"><x value="3"/></data>
    </assets>)");
    EXPECT_NE(log.find("file 'missing.xml' not found or invalid."), std::string::npos) << log;
    EXPECT_NE(log.find("/etc/hostname"), std::string::npos);
    EXPECT_NE(log.find("../outside.xml"), std::string::npos);
    EXPECT_NE(log.find("file 'a.xml' includes itself"), std::string::npos);
    EXPECT_NE(log.find("'deep.xml' are nested deeper than"), std::string::npos);
    EXPECT_NE(GetDataFromRegistry("from.a"), nullptr);
    EXPECT_NE(GetDataFromRegistry("from.b"), nullptr);
    EXPECT_EQ(GetDataFromRegistry("too.deep"), nullptr);
    EXPECT_NE(GetDataFromRegistry("after"), nullptr);
}

// A kind of resource whose every load throws, as a broken decoder might.
class TExplodingLoader : public TRegistryBaseLoader {
public:
    void Init() override { InitAs("Exploding", "explode"); }
    // The config holds only the name, which GetNameFromConfig reads back so the log and the failed
    // list can name the resource.
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader&, const TxmlNodePtr& node) override {
        auto config = TData::Create();
        config->AddString("name", TXmlHelper::FindValue(node, "name", ""));
        return config;
    }
    std::string GetNameFromConfig(const TData& config) override { return config.GetString("name"); }
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>&, const std::string&) override {
        throw std::runtime_error("decoder gave up");
    }
};

TEST_F(TRegistryTest, AThrowingLoadFailsThatResourceOnlyOnEitherThread) {
    // Static so the loader is registered only once per process, even if the test body runs again.
    static const bool registered = [] {
        std::make_shared<TExplodingLoader>()->Init();
        return true;
    }();
    ASSERT_TRUE(registered);
    const std::string log = Captured(R"(<assets>
      <explode name="boom.direct"/>
      <resources directload="0"><explode name="boom.queued"/><data name="after"><x value="1"/></data></resources>
    </assets>)");
    EXPECT_NE(log.find("Loading \"boom.direct\" of 'assets.xml' failed: decoder gave up"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Loading \"boom.queued\" of 'assets.xml' failed: decoder gave up"), std::string::npos);
    // The direct load is tried once more on the loader thread, then counts as failed.
    EXPECT_EQ(TRegistryUnloadedResourceCollection::GetInstance().FailedLog(),
              (std::vector<std::string>{"boom.direct", "boom.queued"}));
    // A throwing load in a queued group does not stop the data element after it.
    EXPECT_NE(GetDataFromRegistry("after"), nullptr);
}

TEST_F(TRegistryTest, MissingRootFileReturnsZero) {
    testing::internal::CaptureStdout();
    // A missing root file makes LoadFromXML return 0 and log the file as not found.
    EXPECT_EQ(TRegistryLoader::Create()->LoadFromXML("config/no_such_file.xml", 1), 0);
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("file 'config/no_such_file.xml' not found or invalid."),
        std::string::npos);
}

} // namespace
