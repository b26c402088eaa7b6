#include "game/windows/TMessageWindow_Settings.h"

#include "framework/graphics/TGraphicsManager.h"
#include "framework/resources/TColorVision.h"
#include "framework/settings/TGameConfig.h"
#include "framework/sound/TSoundManager.h"
#include "game/gui/TGameGUICheckbox.h"
#include "game/gui/TGameGUIInput.h"
#include "game/gui/TGameGUISlider.h"
#include "game/hud/FleetShare.h"
#include "game/rules/TMatchChecksum.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_InGameMenu.h"
#include "support/MatchInputFixture.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The settings window over the running match in a 640 x 400 window opened
// by the graphics manager, on a desktop of 1920 x 1080. Opened at the
// default left edge its area is (44, 20, 171, 150) and its widgets sit in
// a panel at (64, 30): the presets at x 119 + 21 i, y 106 (19 x 14), the
// full-screen box at (119, 122) (20 x 20), the colour-blind palette's box
// at (56, 73) (14 x 14), "DONE" at (92, 142) (80 x 17).
class TMessageWindow_SettingsTest : public MatchInputFixture {
protected:
    void SetUp() override {
        MatchInputFixture::SetUp();
        GameConfig() = TGameConfig();
        const TGraphicsManager& current = TGraphicsManager::GetInstance();
        saved = {current.realWidth, current.realHeight, current.designedWidth, current.designedHeight};
        null->refuseMode = [this](int w, int h, int depth) {
            opened.emplace_back(w, h);
            return refuse && refuse(w, h, depth);
        };
        TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        graphics.SetDesignedResolution(320, 200);
        graphics.SetFullscreen(0, 0);
        graphics.SetResolution(640, 400);
        graphics.InitGraphics();
        opened.clear();
    }
    void TearDown() override {
        GameConfig() = TGameConfig();
        TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        graphics.SetFullscreen(0, 0);
        graphics.SetResolution(saved[0], saved[1]);
        graphics.SetDesignedResolution(saved[2], saved[3]);
        MatchInputFixture::TearDown();
    }
    std::shared_ptr<TMessageWindow_Settings> OpenSettings() {
        MessageWindows().OpenSettings(session, -1);
        return MessageWindows().Find<TMessageWindow_Settings>();
    }
    // A left click released within 250 ms, then a pause so that the next
    // click is no double click.
    void Click(float x, float y) {
        MoveTo(x, y);
        Press();
        Update();
        Release();
        Update(9);
    }
    void ClickPreset(int32_t n) { Click(128.0f + 21.0f * static_cast<float>(n - 1), 113); }
    void ClickDone() { Click(132, 150); }
    void ClickPalette() { Click(57, 74); }
    std::pair<int32_t, int32_t> RealSize() const {
        const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        return {graphics.GetRealWidth(), graphics.GetRealHeight()};
    }

    // Every size the display was asked to open, in order.
    std::vector<std::pair<int, int>> opened;
    std::function<bool(int, int, int)> refuse;
    std::array<int32_t, 4> saved{};
};

TEST_F(TMessageWindow_SettingsTest, OpensWithTheConfigurationAndTheBuiltInSize) {
    GameConfig().fullscreen = 1;
    GameConfig().volumeSFX = 30;
    GameConfig().volumeMusic = 0;
    GameConfig().screenHeight = 720;
    const auto window = OpenSettings();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->area.GetX(), 44.0f);
    EXPECT_TRUE(window->checkboxFullscreen->IsChecked());
    EXPECT_EQ(window->inputResolutionX->GetValue(), "640"); // width 0: the open one
    EXPECT_EQ(window->inputResolutionY->GetValue(), "720");
    EXPECT_EQ(window->sliderSFXVolume->GetValue(), "30");
    EXPECT_EQ(window->sliderMusicVolume->GetValue(), "0");
    // Opened again, it comes to the top and stays the same window.
    MessageWindows().OpenIngameMenu(session);
    EXPECT_EQ(OpenSettings(), window);
    EXPECT_EQ(MessageWindows().windows.back(), window);
}

// A window opened at a size of its own (from the command line) while the
// configuration has none: the window shows that size, and leaving it with
// Escape reopens nothing.
TEST_F(TMessageWindow_SettingsTest, WithoutAConfiguredSizeTheOpenSizeIsShownAndKept) {
    for (const auto& [w, h] : {std::pair{320, 200}, std::pair{1280, 800}}) {
        SCOPED_TRACE(w);
        TGraphicsManager::GetInstance().SetResolution(w, h);
        TGraphicsManager::GetInstance().InitGraphics();
        opened.clear();
        const auto window = OpenSettings();
        EXPECT_EQ(window->inputResolutionX->GetValue(), std::to_string(w));
        EXPECT_EQ(window->inputResolutionY->GetValue(), std::to_string(h));
        Key(KEY_ESCAPE, true); // the pointer's scale is the fixture's 640 x 400
        Update();
        Key(KEY_ESCAPE, false);
        Update();
        EXPECT_TRUE(window->IsDestroyed());
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(RealSize(), std::make_pair(w, h));
        EXPECT_EQ(GameConfig().screenWidth, 0);
        Update(8);
    }
}

// "--window 640x400" while the settings name 960 x 600: the window shows
// the size that is open, leaving it reopens nothing and keeps the stored
// size; a preset chosen there still applies.
TEST_F(TMessageWindow_SettingsTest, ASizeFromTheCommandLineIsShownAndKept) {
    GameConfig().screenWidth = 960;
    GameConfig().screenHeight = 600;
    GameConfig().sizeFromCommandLine = 1;
    auto window = OpenSettings();
    EXPECT_EQ(window->inputResolutionX->GetValue(), "640");
    EXPECT_EQ(window->inputResolutionY->GetValue(), "400");
    ClickDone();
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(RealSize(), std::make_pair(640, 400));
    EXPECT_EQ(std::make_pair(GameConfig().screenWidth, GameConfig().screenHeight), std::make_pair(960, 600));
    Update(8);

    window = OpenSettings();
    ClickPreset(4);
    ClickDone();
    EXPECT_EQ(RealSize(), std::make_pair(1280, 800));
    EXPECT_EQ(std::make_pair(GameConfig().screenWidth, GameConfig().screenHeight), std::make_pair(1280, 800));
}

TEST_F(TMessageWindow_SettingsTest, PresetsFillTheSizeAndOnlyTheLargerOnesLeaveFullScreen) {
    struct Case {
        int32_t preset;
        std::string w, h;
        bool checkedAfter;
    };
    const std::vector<Case> cases = {
        {1, "320", "200", true},
        {2, "640", "400", false},
        {3, "960", "600", false},
        {4, "1280", "800", false},
    };
    const auto window = OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE("x" + std::to_string(c.preset));
        window->checkboxFullscreen->SetChecked(true, false);
        window->inputResolutionX->SetValue("1");
        ClickPreset(c.preset);
        EXPECT_EQ(window->inputResolutionX->GetValue(), c.w);
        EXPECT_EQ(window->inputResolutionY->GetValue(), c.h);
        EXPECT_EQ(window->checkboxFullscreen->IsChecked(), c.checkedAfter);
        EXPECT_FALSE(window->IsDestroyed());
    }
    EXPECT_TRUE(opened.empty()); // nothing reopens before closing
}

// What DONE does with the typed size: the window reopens once when the size
// changed, within 320 x 200 and the desktop; the configuration and the
// graphics keep the size that opened.
TEST_F(TMessageWindow_SettingsTest, DoneAppliesTheSizeOnceWithinTheDesktop) {
    struct Case {
        std::string w, h;
        std::pair<int32_t, int32_t> real;
        std::pair<int32_t, int32_t> stored; // the configuration's sizes
        size_t opens;
    };
    const std::vector<Case> cases = {
        {"960", "600", {960, 600}, {960, 600}, 1}, {"640", "400", {640, 400}, {0, 0}, 0},
        {"640", "600", {640, 600}, {0, 600}, 1},   {"0", "600", {640, 400}, {0, 0}, 0},
        {"-5", "600", {640, 400}, {0, 0}, 0},      {"960", "0", {640, 400}, {0, 0}, 0},
        {"", "", {640, 400}, {0, 0}, 0},           {"abc", "600", {640, 400}, {0, 0}, 0},
        {"1", "1", {320, 200}, {320, 200}, 1},     {"9999", "9999", {1920, 1080}, {1920, 1080}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w + " x " + c.h);
        GameConfig() = TGameConfig();
        TGraphicsManager::GetInstance().SetResolution(640, 400);
        TGraphicsManager::GetInstance().InitGraphics();
        opened.clear();
        const auto window = OpenSettings();
        window->inputResolutionX->SetValue(c.w);
        window->inputResolutionY->SetValue(c.h);
        ClickDone();
        EXPECT_TRUE(window->IsDestroyed());
        EXPECT_EQ(RealSize(), c.real);
        EXPECT_EQ(std::make_pair(null->GraphicsWidth(), null->GraphicsHeight()), c.real);
        EXPECT_EQ(std::make_pair(GameConfig().screenWidth, GameConfig().screenHeight), c.stored);
        EXPECT_EQ(opened.size(), c.opens);
        Update(8); // the closing Escape block and the click pause end
    }
}

// Escape after "x3" applies the size and closes the window; the display
// reopens while Escape is held, and its release never reaches the game (it
// went to the old window). The held Escape must not act a second time (in
// a match it would open the in-game menu, on the main menu end the game).
TEST_F(TMessageWindow_SettingsTest, EscapeHeldWhileTheDisplayReopensActsOnce) {
    const auto window = OpenSettings();
    ClickPreset(3);
    Key(KEY_ESCAPE, true);
    Update();
    EXPECT_TRUE(window->IsDestroyed());
    EXPECT_EQ(opened.size(), 1u);
    // Past the 200 ms block: the held key would open the in-game menu, and
    // the menu would take it to close again.
    int32_t updatesWithAWindow = 0;
    for (int32_t i = 0; i < 20; ++i) {
        Update();
        updatesWithAWindow += MessageWindows().windows.empty() ? 0 : 1;
    }
    EXPECT_EQ(updatesWithAWindow, 0);
    EXPECT_FALSE(match->clock.paused);
}

TEST_F(TMessageWindow_SettingsTest, VolumesReachTheSoundManagerEveryUpdate) {
    GameConfig().volumeSFX = 80;
    GameConfig().volumeMusic = 80;
    const auto window = OpenSettings();
    TSoundManager& sound = TSoundManager::GetInstance();
    struct Step {
        std::string sfx, music;
        float sfxVolume;
        bool sfxMuted, musicMuted;
    };
    const std::vector<Step> steps = {
        {"50", "0", 0.5f, false, true},
        {"0", "20", 0.0f, true, false},
        {"100", "100", 1.0f, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sfx + " / " + step.music);
        window->sliderSFXVolume->SetValue(step.sfx);
        window->sliderMusicVolume->SetValue(step.music);
        Update();
        EXPECT_EQ(GameConfig().volumeSFX, std::stoi(step.sfx));
        EXPECT_EQ(GameConfig().volumeMusic, std::stoi(step.music));
        EXPECT_FLOAT_EQ(sound.sfxVolume, step.sfxVolume);
        EXPECT_EQ(sound.HasMutedSfx(), step.sfxMuted);
        EXPECT_EQ(sound.HasMutedMusic(), step.musicMuted);
    }
    EXPECT_EQ(TMessageWindow_Settings::VolumeText(0), "muted");
    EXPECT_EQ(TMessageWindow_Settings::VolumeText(50), "50 %");
}

// The colour-blind palette box: a click switches the running match's
// colours at once (nobody keeps its grey), the configuration takes the
// choice and a saved settings file keeps it; a second click brings the
// usual colours back.
TEST_F(TMessageWindow_SettingsTest, ThePaletteBoxSwitchesTheRunningMatchAndIsSaved) {
    testsupport::ScratchDirectory scratch;
    const auto folder = scratch.Open();
    using Rgb = std::array<int32_t, 3>;
    const auto colourOf = [this](int32_t player) {
        const auto& colour = game().playerColors.at(static_cast<size_t>(player));
        return Rgb{colour->r, colour->g, colour->b};
    };
    const auto safe = [](int32_t race) {
        const auto& rgb = TColorVision::SafeRaceColours().at(static_cast<size_t>(race - 1));
        return Rgb{rgb.r, rgb.g, rgb.b};
    };
    const Rgb usual1 = colourOf(1), usual2 = colourOf(2), nobody = colourOf(0);
    ASSERT_NE(usual1, safe(1));
    ASSERT_NE(usual2, safe(2));
    const auto window = OpenSettings();
    EXPECT_FALSE(window->checkboxColourVision->IsChecked());
    struct Step {
        bool on;
        Rgb player1, player2;
    };
    const std::vector<Step> steps = {{true, safe(1), safe(2)}, {false, usual1, usual2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.on ? "on" : "off");
        ClickPalette();
        EXPECT_EQ(window->checkboxColourVision->IsChecked(), step.on);
        EXPECT_EQ(GameConfig().colourVision, step.on ? 1 : 0);
        EXPECT_EQ(colourOf(1), step.player1);
        EXPECT_EQ(colourOf(2), step.player2);
        EXPECT_EQ(colourOf(0), nobody);
        const std::string file = (folder / "settings.xml").string();
        ASSERT_EQ(GameConfig().SaveToFile(file), 1);
        TGameConfig saved;
        saved.LoadFromFile(file);
        EXPECT_EQ(saved.colourVision, step.on ? 1 : 0);
    }
    // The other settings stay as they were, and the window is still open.
    EXPECT_FALSE(window->checkboxFullscreen->IsChecked());
    EXPECT_FALSE(window->IsDestroyed());
    scratch.Close();
}

// Over a running match the window is modal like every window: a click on
// an own planet beneath it, Space and a fleet-share key do nothing while it
// is open; after DONE the same inputs select, pause and change the share.
TEST_F(TMessageWindow_SettingsTest, TheMatchBeneathTakesNoInputWhileTheWindowIsOpen) {
    FleetShare::Set(50);
    const auto press = [this](int key) {
        Key(key, true);
        Update();
        Key(key, false);
        Update(9);
    };
    const auto play = [&] {
        Click(50, 50 + VIEW_TOP); // own planet 1, under the window's left part
        press(KEY_0 + 3);
        press(KEY_SPACE);
    };
    const auto window = OpenSettings();
    play();
    EXPECT_FALSE(window->IsDestroyed());
    EXPECT_TRUE(SelectedIDs().empty());
    EXPECT_EQ(FleetShare::Current(), 50);
    EXPECT_EQ(match->clock.paused, 0);
    ClickDone();
    ASSERT_TRUE(window->IsDestroyed());
    play();
    EXPECT_EQ(SelectedIDs(), std::vector<int32_t>{1});
    EXPECT_EQ(FleetShare::Current(), 30);
    EXPECT_NE(match->clock.paused, 0);
    FleetShare::Set(50);
}

// Opened from the in-game menu over a paused match: a mode the display
// refuses leaves the last one that opened, the configuration keeps that
// one, and the match is as it was.
TEST_F(TMessageWindow_SettingsTest, ARefusedModeFallsBackAndTheMatchGoesOn) {
    struct Case {
        std::string name;
        int32_t preset;
        bool fullscreen;
    };
    const std::vector<Case> cases = {
        {"size", 3, false},
        {"full screen", 1, true},
    };
    refuse = [](int w, int, int depth) { return w == 960 || depth > 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageWindows().Reset();
        Update(8);
        match->clock.paused = 0;
        MessageWindows().OpenIngameMenu(session);
        const auto window = OpenSettings();
        const std::string before = TMatchChecksum::OfMatch(*match, nullptr);
        opened.clear();
        ClickPreset(c.preset);
        window->checkboxFullscreen->SetChecked(c.fullscreen, true);
        ClickDone();
        EXPECT_TRUE(window->IsDestroyed());
        EXPECT_EQ(opened.size(), 2u); // the refused mode, then the last one that opened
        EXPECT_EQ(RealSize(), std::make_pair(640, 400));
        EXPECT_EQ(TGraphicsManager::GetInstance().GetFullscreen(), 0);
        EXPECT_EQ(GameConfig().screenWidth, 0);
        EXPECT_EQ(GameConfig().fullscreen, 0);
        EXPECT_EQ(TMatchChecksum::OfMatch(*match, nullptr), before);
        ASSERT_TRUE(MessageWindows().Find<TMessageWindow_InGameMenu>());
        EXPECT_NE(match->clock.paused, 0);
    }
}

} // namespace
