/*
 * Checks how TMyApp turns the global configuration and command-line arguments into the window
 * size, full-screen flag, renderer, sound volumes and the settings file written at shutdown. Each
 * test works in a temporary directory of its own, so anything written lands there and is deleted
 * afterwards. ApplyAppArguments runs before ApplyConfig, so a window switch beats the stored
 * settings. After graphics open, TakeOpenedMode copies the mode that actually opened back into the
 * app and, unless a switch set it, into the configuration.
 */
#include "app/TMyApp.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/settings/TGameConfig.h"
#include "framework/sound/TSoundManager.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The application's use of the settings, in an empty working directory of
// its own; the global configuration and the full-screen flag are reset
// around every test.
class TMyAppSettingsTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        previous = std::filesystem::current_path();
        // The directory is named after the test so tests never share files. remove_all first
        // clears whatever an earlier run left.
        directory = std::filesystem::temp_directory_path() /
                    ("orbivane_app_settings_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
        GameConfig() = TGameConfig();
        TGraphicsManager::GetInstance().SetFullscreen(0, 0);
    }
    void TearDown() override {
        GameConfig() = TGameConfig();
        TGraphicsManager::GetInstance().SetFullscreen(0, 0);
        // The old working directory is restored before the temporary one is deleted, so the
        // process never sits in a removed directory.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
        NullPlatformFixture::TearDown();
    }
    std::filesystem::path previous, directory;
};

TEST_F(TMyAppSettingsTest, TheConfiguredSizeAndFullScreenAreApplied) {
    GameConfig().screenWidth = 960;
    GameConfig().screenHeight = 600;
    GameConfig().fullscreen = 1;
    TMyApp app;
    app.ApplyConfig();
    EXPECT_EQ(app.resolutionX, 960);
    EXPECT_EQ(app.resolutionY, 600);
    EXPECT_EQ(TGraphicsManager::GetInstance().GetFullscreen(), 1);
}

// Each dimension falls back on its own: a zero width takes windowW, while the height of 700 is
// kept.
TEST_F(TMyAppSettingsTest, SizesOfZeroUseTheBuiltInWindow) {
    GameConfig().screenWidth = 0;
    GameConfig().screenHeight = 700;
    TMyApp app;
    app.ApplyConfig();
    EXPECT_EQ(app.resolutionX, TMyApp::windowW);
    EXPECT_EQ(app.resolutionY, 700);
    EXPECT_EQ(TGraphicsManager::GetInstance().GetFullscreen(), 0);
}

TEST_F(TMyAppSettingsTest, TheWindowSwitchOverridesTheSettings) {
    GameConfig().screenWidth = 960;
    GameConfig().screenHeight = 600;
    GameConfig().fullscreen = 1;
    null->appArgs = {"--window", "800x500"};
    TMyApp app;
    // Run first, the "--window 800x500" switch sets the size and windowed mode, overriding the
    // configured 960 x 600 full screen.
    app.ApplyAppArguments();
    app.ApplyConfig();
    EXPECT_EQ(app.resolutionX, 800);
    EXPECT_EQ(app.resolutionY, 500);
    EXPECT_EQ(TGraphicsManager::GetInstance().GetFullscreen(), 0);
}

// At start-up the application and the configuration take the mode that
// opened: kept within 320 x 200 and the desktop, or the window that opened
// when full screen was refused; a size from "--window" is never stored.
TEST_F(TMyAppSettingsTest, TheModeThatOpenedIsKept) {
    struct Case {
        std::string name;
        int32_t width, height, fullscreen;
        std::vector<std::string> args;
        int32_t appW, appH;
        int32_t storedW, storedH, storedFullscreen;
    };
    // A 1 x 1 request is raised to 320 x 200 and stored. 16384 squared is cut to the 1920 x 1080
    // desktop. A refused full screen leaves the app in the built-in 640 x 400 window, and the
    // configuration keeps zeros. With the window switch, the app gets 320 x 200 but the
    // configuration keeps its own 1 x 1.
    const std::vector<Case> cases = {
        {"1 x 1", 1, 1, 0, {}, 320, 200, 320, 200, 0},
        {"beyond the desktop", 16384, 16384, 0, {}, 1920, 1080, 1920, 1080, 0},
        {"full screen refused", 0, 0, 1, {}, 640, 400, 0, 0, 0},
        {"window switch", 1, 1, 0, {"--window", "100x100"}, 320, 200, 1, 1, 0},
    };
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // The null platform refuses any mode asked for with a positive depth, which is how the
    // full-screen case is made to fail.
    null->refuseMode = [](int, int, int depth) { return depth > 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last window that opened is the built-in one.
        graphics.SetFullscreen(0, 0);
        graphics.SetResolution(TMyApp::windowW, TMyApp::windowH);
        graphics.InitGraphics();
        // Closing after opening makes the built-in window the last one that opened, while the next
        // InitGraphics still opens anew.
        null->CloseGraphics();
        GameConfig().screenWidth = c.width;
        GameConfig().screenHeight = c.height;
        GameConfig().fullscreen = c.fullscreen;
        null->appArgs = c.args;
        TMyApp app;
        app.ApplyAppArguments();
        app.ApplyConfig();
        // The order follows start-up: arguments, configuration, opening the graphics, then taking
        // the opened mode.
        graphics.SetResolution(app.resolutionX, app.resolutionY);
        graphics.InitGraphics();
        app.TakeOpenedMode();
        EXPECT_EQ(app.resolutionX, c.appW);
        EXPECT_EQ(app.resolutionY, c.appH);
        EXPECT_EQ(GameConfig().screenWidth, c.storedW);
        EXPECT_EQ(GameConfig().screenHeight, c.storedH);
        EXPECT_EQ(GameConfig().fullscreen, c.storedFullscreen);
    }
}

TEST_F(TMyAppSettingsTest, ARendererSwitchIsNotedInTheConfiguration) {
    null->appArgs = {"-bufferedopengl"};
    TMyApp app;
    app.ApplyAppArguments();
    // The "-bufferedopengl" switch stores renderer 4 in the configuration.
    EXPECT_EQ(GameConfig().renderer, 4);
}

TEST_F(TMyAppSettingsTest, SoundVolumesComeFromTheSettingsAndZeroMutes) {
    struct Case {
        int32_t sfx, music;
        float sfxVolume, musicVolume;
        bool sfxMuted, musicMuted;
    };
    // Settings are percentages divided by 100, so 80 becomes 0.8. A setting of 0 mutes that
    // channel, and the default music volume follows the music volume.
    const Case cases[] = {{80, 60, 0.8f, 0.6f, false, false},
                          {0, 35, 0.0f, 0.35f, true, false},
                          {100, 0, 1.0f, 0.0f, false, true}};
    for (const Case& c : cases) {
        // Shutting the sound singleton down makes each case start from a fresh instance.
        TSoundManager::Shutdown();
        GameConfig().volumeSFX = c.sfx;
        GameConfig().volumeMusic = c.music;
        TMyApp app;
        app.ApplySoundSettings();
        const TSoundManager& sound = TSoundManager::GetInstance();
        EXPECT_FLOAT_EQ(sound.sfxVolume, c.sfxVolume);
        EXPECT_FLOAT_EQ(sound.musicVolume, c.musicVolume);
        EXPECT_FLOAT_EQ(sound.defaultMusicVolume, c.musicVolume);
        EXPECT_EQ(sound.HasMutedSfx(), c.sfxMuted);
        EXPECT_EQ(sound.HasMutedMusic(), c.musicMuted);
        // Nothing is loaded yet: the in-game playlist is asked for and not found.
        EXPECT_FALSE(sound.IsPlaying());
        // A music title is forced next unless music is muted.
        EXPECT_EQ(sound.forceNextMusicTitle, c.musicMuted ? 0 : 1);
    }
}

TEST_F(TMyAppSettingsTest, ShutDownWritesTheSettingsFile) {
    // Loading from the settings path in the empty directory gives ShutDown a file path to write,
    // namely config/settings.xml under the temporary directory.
    GameConfig().LoadFromFile(TGameConfig::SETTINGS_FILE);
    GameConfig().volumeMusic = 35;
    TMyApp app;
    testing::internal::CaptureStdout();
    app.ShutDown();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Storing configuration"), std::string::npos);
    std::ifstream in("config/settings.xml");
    std::ostringstream text;
    text << in.rdbuf();
    // The file must hold the changed music volume and the current profile name.
    EXPECT_NE(text.str().find("<volume_music value=\"35\" />"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("<currentProfile value=\"" + GameConfig().GetPlayerName() + "\" />"),
              std::string::npos);
}

} // namespace
