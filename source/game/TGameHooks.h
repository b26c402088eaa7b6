#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TColor;
class TVec2D;

// The places where the match calls into parts of the game that sit above
// the simulation: the HUD (its planet slider, its modal windows, the
// player's mouse and keyboard controls), the message windows (level start,
// won, lost, scripted messages), the toast notices, the screens, the sound effects, the
// sprites and bitmap fonts of the resource registry, and the savegames.
// Each hook is empty until the part that answers it is installed at
// start-up; the match checks every hook before calling it, so the rules run
// the same with or without a screen (tests and headless tools leave them
// empty).
class TGameHooks : public TObject {
    ORBIVANE_CLASS(TGameHooks, TObject)
public:
    // HUD: open or close the slider of the planet selection.
    std::function<void(int32_t restart)> openSlider;
    std::function<void(int32_t restart)> closeSlider;
    // HUD: true while a modal message window is open.
    std::function<bool()> hasOpenModalWindow;
    // HUD: the player's mouse and keyboard control of the match, per update and per frame.
    std::function<void()> updatePlayerControls;
    std::function<void()> renderPlayerControls;
    // Message windows: level start, won (x -1: default position), lost.
    std::function<void()> openLevelStartWindow;
    std::function<void(int32_t x)> openGameWonWindow;
    std::function<void(int32_t x)> openGameLostWindow;
    // Toasts: a notice at a spawn point ("TOPLEFT", ...) with caption, text,
    // their bitmap fonts, the caption colour and the life time in seconds.
    std::function<void(const std::string& spawnPoint, const std::string& caption,
                       const std::string& captionFont, const TColor* captionColor, const std::string& text,
                       const std::string& textFont, float lifetime)>
        showToast;
    // Sounds: a random variant of the named effect through the game's sound source.
    std::function<void(const std::string& name)> playSound;
    // Sprites: draws the registry sprite of that name; false when it is not (yet) available.
    std::function<bool(const std::string& name, float x, float y, const TVec2D& alignment, int32_t frame,
                       float scale)>
        drawSprite;
    // Bitmap fonts: draws the text centred in the box (x, y, w, h) in the
    // named font; false when the font is not available.
    std::function<bool(const std::string& font, const std::string& text, float x, float y, float w, float h)>
        drawText;
    // Savegames: save to or load from that path; the result is the game's.
    std::function<int32_t(const std::string& path)> saveGame;
    std::function<int32_t(const std::string& path)> loadGame;
    // Message windows: closes every open one (after loading a savegame).
    std::function<void()> closeMessageWindows;
    // Message windows: a simple message window over the area (x, y, w, h) in
    // virtual pixels, shown only on the named screen, with its caption and
    // text (the "message" events of campaign maps).
    std::function<void(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& screenLimit,
                       const std::string& caption, const std::string& text)>
        openMessageWindow;
    // The application: end the game after the current pass (the main
    // menu's and the in-game menu's "Quit").
    std::function<void()> quitGame;
    // The application: the window size it runs with, after the settings
    // window reopened the display (the size that opened).
    std::function<void(int32_t w, int32_t h)> setResolution;
    // HUD: back to the state of a fresh match (before a map is started again).
    std::function<void()> resetHud;
    // Screens: fade from the current screen to the named one in `seconds`.
    std::function<void(const std::string& screen, float seconds)> changeScreen;
};

// The hooks of the game, created empty on first use.
TGameHooks& GameHooks();

// Draws a text centred in the box (x, y, w, h): in the named bitmap font
// through the drawText hook, or, while no such font is available, in the
// platform's built-in font in the current colour.
void DrawCenteredText(const std::string& font, const std::string& text, float x, float y, float w, float h);
