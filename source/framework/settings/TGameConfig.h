#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/settings/TPlayerProfile.h"

#include <cstdint>
#include <memory>
#include <string>

class TData;

// The game's settings: window size, full screen, renderer, sound volumes and
// the current player profile. One configuration exists for the whole run
// (GameConfig()); start-up fills it from "config/settings.xml", the settings
// window edits it, shutdown writes it back.
class TGameConfig : public TObject {
    ORBIVANE_CLASS(TGameConfig, TObject)
public:
    // The settings file of the game.
    static constexpr const char* SETTINGS_FILE = "config/settings.xml";
    // Largest window side taken from a settings file.
    static constexpr int32_t MAX_SCREEN_SIZE = 16384;
    // The share of a planet's ships that one of the player's orders sends,
    // in percent: FLEET_SHARE_MIN to FLEET_SHARE_MAX in steps of FLEET_SHARE_STEP.
    static constexpr int32_t FLEET_SHARE_DEFAULT = 50;
    static constexpr int32_t FLEET_SHARE_MIN = 10;
    static constexpr int32_t FLEET_SHARE_MAX = 100;
    static constexpr int32_t FLEET_SHARE_STEP = 10;
    // The built-in window size (used while the sizes are 0).
    static constexpr int32_t DEFAULT_SCREEN_WIDTH = 640;
    static constexpr int32_t DEFAULT_SCREEN_HEIGHT = 400;

    std::shared_ptr<TPlayerProfile> playerProfile;
    // Requested window or screen size; 0 uses the built-in size.
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    // 0 OpenGL, 4 buffered OpenGL; stored and restored only.
    int32_t renderer = 0;
    int32_t fullscreen = 0;
    // Volumes in percent, 0 to 100.
    int32_t volumeSFX = 0;
    int32_t volumeMusic = 0;
    // "fleet_share": the share of a planet's ships an order of the player sends.
    int32_t fleetShare = FLEET_SHARE_DEFAULT;
    // "colour_vision": 1 when the player colours are the colour-vision palette.
    int32_t colourVision = 0;
    // 1 while this run's window size was given on the command line
    // ("--window WxH"): it wins over the stored size for this run only and
    // is never written to the settings file.
    int32_t sizeFromCommandLine = 0;

    TGameConfig() = default;

    // Writes the settings to the file, creating missing folders first.
    // When the file that was loaded could not be read, it is first kept as
    // "<file>.bak". 1 when written, 0 when not (the old file is then kept).
    virtual int32_t SaveToFile(const std::string& file);
    // Reads the settings from the file (defaults for a missing or unreadable
    // one) and loads the profile the settings name.
    virtual TGameConfig& LoadFromFile(const std::string& file);
    // Takes the values of a settings record (null counts as empty): the
    // profile named by "currentProfile" (default "default") is loaded from
    // its file; sizes, volumes, renderer and full-screen flag are read and
    // brought into their ranges.
    virtual TGameConfig& FromData(const TData* data);
    // The settings record.
    virtual std::shared_ptr<TData> ToData() const;
    // The valid fleet share nearest to a text of the settings file (rounded
    // to a step, within the bounds; FLEET_SHARE_DEFAULT for a text that is no
    // number). `changed` tells that the text was not a valid share itself.
    static int32_t NearestFleetShare(const std::string& text, bool& changed);
    // Takes the size of a window that opened: each side is stored, except
    // that a side still at 0 stays 0 when the window has the built-in size
    // on that side.
    virtual void TakeScreenSize(int32_t w, int32_t h);
    // The profile's name, or "unknown" without a profile.
    virtual std::string GetPlayerName() const;
    // The profile; a fresh random one is made and kept when there is none.
    virtual std::shared_ptr<TPlayerProfile> GetPlayerProfile();
    // Writes the profile to its own file: 1 when written, 0 without profile
    // (logged) or when the write failed.
    virtual int32_t SavePlayerProfile();

    // The file of the last load that existed but could not be read (empty
    // when the last load was fine or the file was missing).
    const std::string& GetUnreadableFile() const { return unreadableFile; }

private:
    std::string unreadableFile;
};

// The configuration of the running game.
TGameConfig& GameConfig();
