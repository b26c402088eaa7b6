#include "game/windows/TMessageWindow_Settings.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIPanel.h"
#include "framework/log/TLogger.h"
#include "framework/settings/TGameConfig.h"
#include "game/GameSounds.h"
#include "game/gui/TGameGUIButton.h"
#include "game/gui/TGameGUICheckbox.h"
#include "game/gui/TGameGUIInput.h"
#include "game/gui/TGameGUISlider.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TMessageWindow_Settings, [](TClassBuilder<TMessageWindow_Settings>& c) {
    c.Field("startY", &TMessageWindow_Settings::startY);
    c.Field("startX", &TMessageWindow_Settings::startX);
    c.Field("firstRender", &TMessageWindow_Settings::firstRender);
})

namespace {
// The presets: the designed 320 x 200 area times 1 to 4.
constexpr int32_t PRESET_COUNT = 4;
constexpr int32_t DESIGNED_W = 320;
constexpr int32_t DESIGNED_H = 200;
// The colour-blind palette's box in the window: at the labels' left edge,
// between the music volume row and the resolution row.
constexpr float PALETTE_BOX_X = 12.0f;
constexpr float PALETTE_BOX_Y = 53.0f;

// A volume slider of 0 to 100 at a place of the container.
std::shared_ptr<TGameGUISlider> VolumeSlider(float x, float y) {
    const TVec2D position(x, y), dimension(50, 10);
    auto slider = std::make_shared<TGameGUISlider>()->Create(&position, &dimension, "10",
                                                             TMessageWindow_Settings::GUI_STATE);
    slider->SetValueRange(0, 100);
    return slider;
}

std::shared_ptr<TGameGUIInput> SizeInput(float x, float y, const std::string& value) {
    const TVec2D position(x, y), dimension(35, 14);
    return std::static_pointer_cast<TGameGUIInput>(std::make_shared<TGameGUIInput>()->Create(
        &position, &dimension, value, 4, TMessageWindow_Settings::GUI_STATE));
}

// The whole number a widget shows: 0 for no number, clamped to the Int range.
int32_t IntValue(const TGUIobject& widget) {
    return TNumber::ParseInt(widget.GetValue());
}

std::string SizeText(int32_t w, int32_t h) {
    return std::to_string(w) + "x" + std::to_string(h);
}
} // namespace

TMessageWindow_Settings::TMessageWindow_Settings() {
    caption = "Settings";
    const TVec2D origin(0, 0), size(300, 300);
    container = std::make_shared<TGUIPanel>()->Create(&origin, &size, GUI_STATE);
    const float s = static_cast<float>(startY);
    sliderSFXVolume = VolumeSlider(55, s);
    sliderMusicVolume = VolumeSlider(55, s + 20);
    inputResolutionX = SizeInput(55, s + 50, "640");
    inputResolutionY = SizeInput(102, s + 50, "400");
    for (int32_t i = 0; i < PRESET_COUNT; ++i) {
        buttonPresets[static_cast<size_t>(i)] = MakeButton(55.0f + 21.0f * static_cast<float>(i), s + 66, 19,
                                                           14, "x" + std::to_string(i + 1), GUI_STATE);
    }
    const TVec2D boxPosition(55, s + 82), boxSize(120, 12);
    checkboxFullscreen =
        std::make_shared<TGameGUICheckbox>()->Create(&boxPosition, &boxSize, "Fullscreen", GUI_STATE);
    // In the label column, left of the panel (which would clip it), so it is
    // placed with the panel rather than inside it; a box of 14 x 14 keeps
    // the free row between the music volume and the resolution airy.
    const TVec2D paletteBox(14, 14);
    checkboxColourVision =
        std::make_shared<TGameGUICheckbox>()->Create(&origin, &boxSize, "Colour-blind palette", GUI_STATE);
    checkboxColourVision->SetCheckboxDimension(&paletteBox);
    buttonDone = MakeButton(28, s + 102, 80, 17, "DONE", GUI_STATE);
    for (const auto& widget : widgets()) {
        if (widget != container && widget != checkboxColourVision) {
            container->AddChild(widget);
        }
    }
}

std::vector<std::shared_ptr<TGUIobject>> TMessageWindow_Settings::widgets() const {
    std::vector<std::shared_ptr<TGUIobject>> all = {sliderSFXVolume, sliderMusicVolume, inputResolutionX,
                                                    inputResolutionY};
    all.insert(all.end(), buttonPresets.begin(), buttonPresets.end());
    all.push_back(checkboxFullscreen);
    all.push_back(checkboxColourVision);
    all.push_back(buttonDone);
    all.push_back(container);
    return all;
}

void TMessageWindow_Settings::Destroy() {
    for (const auto& widget : widgets()) {
        if (widget && !widget->IsRemoved()) {
            widget->Remove();
        }
    }
    TMessageWindow::Destroy();
}

void TMessageWindow_Settings::Open() {
    const TGameConfig& config = GameConfig();
    checkboxFullscreen->SetChecked(config.fullscreen != 0, true);
    checkboxColourVision->SetChecked(config.colourVision != 0, true);
    // Without a size of the configuration the window shows the size that is
    // open (the built-in one, or one given on the command line), so that
    // closing without a change keeps it.
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // A size given on the command line wins for this run: the window shows
    // it too, or leaving it would reopen the display at the stored size.
    const bool openWins = config.sizeFromCommandLine != 0;
    const auto shown = [openWins](int32_t configured, int32_t open, int32_t builtIn) {
        if (openWins && open >= 1) {
            return std::to_string(open);
        }
        return std::to_string(configured >= 1 ? configured : open >= 1 ? open : builtIn);
    };
    inputResolutionX->SetValue(
        shown(config.screenWidth, graphics.GetRealWidth(), TGameConfig::DEFAULT_SCREEN_WIDTH));
    inputResolutionY->SetValue(
        shown(config.screenHeight, graphics.GetRealHeight(), TGameConfig::DEFAULT_SCREEN_HEIGHT));
    sliderMusicVolume->SetValue(std::to_string(config.volumeMusic));
    sliderSFXVolume->SetValue(std::to_string(config.volumeSFX));
}

void TMessageWindow_Settings::Close() {
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    TGameConfig& config = GameConfig();
    const int32_t currentW = graphics.GetRealWidth();
    const int32_t currentH = graphics.GetRealHeight();
    // A side that is no positive number keeps the current size.
    int32_t w = IntValue(*inputResolutionX);
    int32_t h = IntValue(*inputResolutionY);
    if (w <= 0 || h <= 0) {
        w = currentW;
        h = currentH;
    }
    const bool sizeChanged = w != currentW || h != currentH;
    const int32_t fullscreen = checkboxFullscreen->IsChecked() ? 1 : 0;
    const bool fullscreenChanged = fullscreen != config.fullscreen;
    if (!sizeChanged && !fullscreenChanged) {
        return;
    }
    graphics.SetResolution(w, h);
    graphics.SetFullscreen(fullscreen, 0);
    // On the main thread in the middle of an update: textures come back as
    // they are drawn next, and the mouse follows the new mapping.
    graphics.InitGraphics();
    // The configuration and the application keep what opened: a size kept
    // within the desktop, or the last mode when the display refused this one.
    const int32_t openedW = graphics.GetRealWidth();
    const int32_t openedH = graphics.GetRealHeight();
    const int32_t openedFullscreen = graphics.GetFullscreen();
    if (openedW != w || openedH != h || openedFullscreen != fullscreen) {
        TLogger::Log("TMessageWindow_Settings.Close",
                     "The display opened " + SizeText(openedW, openedH) +
                         (openedFullscreen ? " full screen" : "") + " instead of " + SizeText(w, h) +
                         (fullscreen ? " full screen" : "") + ".",
                     LOG_WARNING);
    }
    if (sizeChanged || openedW != w || openedH != h) {
        config.TakeScreenSize(openedW, openedH);
    }
    config.fullscreen = openedFullscreen;
}

void TMessageWindow_Settings::applyColourVision() {
    TGameConfig& config = GameConfig();
    const int32_t wanted = checkboxColourVision->IsChecked() ? 1 : 0;
    if (wanted == config.colourVision) {
        return;
    }
    config.colourVision = wanted;
    if (TMatch* match = Match()) {
        match->game->ApplyRaceColours(wanted != 0);
    }
    TLogger::Log("TMessageWindow_Settings.Update",
                 std::string("Colour-blind palette ") + (wanted ? "on." : "off."), LOG_INFO);
}

void TMessageWindow_Settings::placeContainer() {
    container->SetPosition(area.GetX() + 20.0f, area.GetY() + 10.0f);
    checkboxColourVision->SetPosition(area.GetX() + PALETTE_BOX_X, area.GetY() + PALETTE_BOX_Y);
}

int32_t TMessageWindow_Settings::Update() {
    placeContainer();
    checkboxFullscreen->Resize(-1, -1);
    checkboxColourVision->Resize(-1, -1);
    GUIManager().Update(GUI_STATE, -1000, -1000, 3);
    TGameConfig& config = GameConfig();
    config.volumeMusic = std::clamp(IntValue(*sliderMusicVolume), 0, 100);
    config.volumeSFX = std::clamp(IntValue(*sliderSFXVolume), 0, 100);
    GameSounds::ApplySoundSettings();
    applyColourVision();
    for (int32_t i = 0; i < PRESET_COUNT; ++i) {
        if (!TakeClick(buttonPresets[static_cast<size_t>(i)])) {
            continue;
        }
        inputResolutionX->SetValue(std::to_string(DESIGNED_W * (i + 1)));
        inputResolutionY->SetValue(std::to_string(DESIGNED_H * (i + 1)));
        // Only the larger sizes leave full screen.
        if (i > 0) {
            checkboxFullscreen->SetChecked(false, true);
        }
    }
    if (TakeClick(buttonDone) || RightOrEscapeHit()) {
        ResetClosingInput();
        CloseAndDestroy();
    }
    return 1;
}

std::string TMessageWindow_Settings::VolumeText(int32_t value) {
    return value == 0 ? std::string("muted") : std::to_string(value) + " %";
}

void TMessageWindow_Settings::Render(float x, float y) {
    if (firstRender) {
        checkboxFullscreen->Resize(-1, -1);
        checkboxColourVision->Resize(-1, -1);
        firstRender = 0;
    }
    startY = TNumber::TruncInt(area.GetY()) + 20;
    startX = TNumber::TruncInt(area.GetX()) + 12;
    TMessageWindow::Render(x, y);
    placeContainer();
    GUIManager().Draw(GUI_STATE, -1000, -1000, 3);
    const auto font = GetBitmapFont("small");
    if (!font) {
        return;
    }
    const float left = static_cast<float>(startX);
    const float top = static_cast<float>(startY);
    font->draw("SFX Volume:", left, top + 1);
    font->draw(VolumeText(IntValue(*sliderSFXVolume)), left + 116, top + 1);
    font->draw("Music Volume:", left, top + 21);
    font->draw(VolumeText(IntValue(*sliderMusicVolume)), left + 116, top + 21);
    font->draw("Resolution:", left, top + 53);
    font->draw("x", left + 101, top + 53);
}
