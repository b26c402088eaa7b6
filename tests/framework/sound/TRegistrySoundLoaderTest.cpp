/*
 * Tests TRegistryLoader feeding sound resources from XML into the TSoundManager singleton. Effects
 * and music land in playlists keyed "SFX_" or "MUSIC_" plus a lowercase list name. Files that fail
 * to load are logged and collected by TRegistryUnloadedResourceCollection. RegistryFixture
 * supplies Write for test files and Audio for the output device.
 */
#include "framework/sound/TRegistrySoundLoader.h"

#include "framework/sound/TSoundManager.h"
#include "platform/TAudio.h"
#include "platform/TAudioSound.h"
#include "support/OggTestFiles.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TRegistrySoundLoaderTest : public RegistryFixture {
protected:
    // Returns 0 for an absent playlist, so an absent list and an empty one look alike.
    size_t Count(const std::string& key) {
        const auto& lists = TSoundManager::GetInstance().playlists;
        const auto found = lists.find(key);
        return found == lists.end() ? 0 : found->second.size();
    }
    // Builds an in-memory Ogg file of a mono 330 Hz tone. At 8000 samples per second, 8 ×
    // milliseconds samples last that long; for example, 800 samples give 100 ms.
    std::string Ogg(int milliseconds) {
        const auto bytes =
            OggTestFiles::Encode(OggTestFiles::Sine(8 * milliseconds, 1, 8000, 330.0f, 0.3f), 1, 8000);
        return std::string(bytes.begin(), bytes.end());
    }
};

// The shipped sounds.xml must load with no failure line. Each effect comes back at the device's
// rate and not looping, and music entries keep the URL they were declared with.
TEST_F(TRegistrySoundLoaderTest, TheGameSoundsLoadIntoTheirPlaylists) {
    TSoundManager::GetInstance(); // made on the main thread first, as the game does
    testing::internal::CaptureStdout();
    TRegistryLoader::Create()->LoadFromXML("config/resources/sounds.xml", 1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("missing or corrupt"), std::string::npos) << log;
    for (const std::string list : {"ship_start", "planet_won", "planet_lost"}) {
        EXPECT_EQ(Count("SFX_" + list), 3u) << list;
        const auto effect = TSoundManager::GetInstance().GetSfx(list, "");
        ASSERT_TRUE(effect) << list;
        EXPECT_EQ(effect->Rate(), Audio().Rate());
        EXPECT_FALSE(effect->Loops());
    }
    EXPECT_EQ(Count("MUSIC_default"), 2u);
    EXPECT_EQ(Count("MUSIC_menu"), 2u);
    EXPECT_EQ(TSoundManager::GetInstance().GetMusicStream("drift_lanes", "")->url,
              "assets/music/drift_lanes.ogg");
}

// Names are looked up in lowercase ("Hit" as "hit"), and playlist names are trimmed and lowercased
// ("menu, Battle"). An effect with no playlists goes to SFX_default. A truncated file, a missing
// file and a path above the base folder each fail once, three in all, and the failed effect is
// added to no list x.
TEST_F(TRegistrySoundLoaderTest, QueuedSoundsLoadOnTheLoaderThreadAndBadOnesFail) {
    TSoundManager& manager = TSoundManager::GetInstance();
    Write("sfx/hit.ogg", Ogg(100));
    Write("sfx/broken.ogg", Ogg(100).substr(0, 50));
    Write("music/theme.ogg", Ogg(300));
    Write("assets.xml", "<assets><file url=\"sounds.xml\"/></assets>");
    Write("sounds.xml",
          "<resources>"
          "<sfx name=\"Hit\" url=\"sfx/hit.ogg\" loop=\"1\"/>"
          "<sfx name=\"broken\" url=\"sfx/broken.ogg\" playlists=\"x\"/>"
          "<sfx name=\"gone\" url=\"sfx/gone.ogg\"/>"
          "<sfx name=\"outside\" url=\"../secret.ogg\"/>"
          "<music name=\"Theme\" url=\"music/theme.ogg\" playlists=\"menu, Battle\" playonload=\"1\"/>"
          "</resources>");
    testing::internal::CaptureStdout();
    // assets.xml only names sounds.xml, so the loader follows one file to the next.
    TRegistryLoader::Create()->LoadFromXML("assets.xml", 1);
    const std::string log = testing::internal::GetCapturedStdout();
    for (const std::string file : {"sfx/broken.ogg", "sfx/gone.ogg", "../secret.ogg"}) {
        EXPECT_NE(log.find("File \"" + file + "\" is missing or corrupt."), std::string::npos) << file << log;
    }
    EXPECT_EQ(TRegistryUnloadedResourceCollection::GetInstance().FailedLog().size(), 3u);
    const auto hit = manager.GetSfx("hit", "");
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->Loops());
    EXPECT_EQ(Count("SFX_default"), 1u); // no playlists given
    EXPECT_EQ(Count("SFX_x"), 0u);
    EXPECT_EQ(Count("MUSIC_menu"), 1u);
    EXPECT_EQ(Count("MUSIC_battle"), 1u);
    // The title asked to play as soon as it loaded starts on the main thread.
    EXPECT_FALSE(manager.IsPlaying());
    manager.Update();
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_EQ(manager.currentMusicStream, manager.GetMusicStream("theme", ""));
}

} // namespace
