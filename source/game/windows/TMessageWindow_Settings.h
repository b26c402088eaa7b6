#pragma once

#include "game/windows/TMessageWindow.h"

#include <array>

class TGUIPanel;
class TGameGUICheckbox;
class TGameGUIInput;
class TGameGUISlider;

// The settings: sound effect and music volumes (applied while the sliders
// move), the window size with four presets (320 x 200 times 1 to 4) and
// full screen, and the colour-blind palette (applied at once, to a running
// match too). Closing applies the display settings: the display reopens
// once when the size or the full-screen flag changed. A side of 0 or less
// (or no number) keeps the current size; a mode the display refuses leaves
// the last mode that opened, and the configuration keeps that one.
class TMessageWindow_Settings : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_Settings, TMessageWindow)
public:
    static constexpr const char* GUI_STATE = "MessageWindowSettings";

    TMessageWindow_Settings();

    void Destroy() override;
    void Open() override;
    void Close() override;
    int32_t Update() override;
    void Render(float x, float y) override;

    // The label of a volume: "muted" for 0, else the value and " %".
    static std::string VolumeText(int32_t value);

    std::shared_ptr<TGameGUICheckbox> checkboxFullscreen;
    std::shared_ptr<TGameGUICheckbox> checkboxColourVision;
    std::shared_ptr<TGameGUISlider> sliderSFXVolume;
    std::shared_ptr<TGameGUISlider> sliderMusicVolume;
    std::shared_ptr<TGameGUIInput> inputResolutionX;
    std::shared_ptr<TGameGUIInput> inputResolutionY;
    std::array<std::shared_ptr<TGameGUIButton>, 4> buttonPresets;
    std::shared_ptr<TGameGUIButton> buttonDone;
    std::shared_ptr<TGUIPanel> container;
    int32_t startY = 10;
    int32_t startX = 0;
    int32_t firstRender = 1;

private:
    // The container and the palette box at their places in the window.
    void placeContainer();
    // The configuration and the match take the palette the box shows.
    void applyColourVision();
    // The widgets the window owns, the container last.
    std::vector<std::shared_ptr<TGUIobject>> widgets() const;
};
