/*
 * Holds the game settings in one shared instance and moves them between a settings file and the
 * fields. LoadFromFile reads the file through TDataXmlStorage, remembers a file that existed but
 * could not be read, and passes the record, or null, to FromData. FromData also loads the named
 * player profile and brings each value into its range. SaveToFile writes the record from ToData,
 * but first keeps any unreadable file as a backup.
 */
#include "framework/settings/TGameConfig.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/files/TDataFolder.h"
#include "framework/files/TSafeFile.h"
#include "framework/log/TLogger.h"
#include "framework/settings/TDataXmlStorage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

ORBIVANE_DEFINE_CLASS(TGameConfig, [](TClassBuilder<TGameConfig>& c) {
    c.Field("playerProfile", &TGameConfig::playerProfile);
    c.Field("screenWidth", &TGameConfig::screenWidth);
    c.Field("screenHeight", &TGameConfig::screenHeight);
    c.Field("renderer", &TGameConfig::renderer);
    c.Field("fullscreen", &TGameConfig::fullscreen);
    c.Field("volumeSFX", &TGameConfig::volumeSFX);
    c.Field("volumeMusic", &TGameConfig::volumeMusic);
    c.Field("fleetShare", &TGameConfig::fleetShare);
    c.Field("colourVision", &TGameConfig::colourVision);
})

TGameConfig& GameConfig() {
    // The instance is built on the first call and lives for the rest of the run.
    static TGameConfig config;
    return config;
}

namespace {

// A window side from the file: 0 (the built-in size) for 0 or less, at most MAX_SCREEN_SIZE.
int32_t screenSize(int32_t value) {
    // For example, -5 gives 0 and 20000 gives 16384.
    return value <= 0 ? 0 : std::min(value, TGameConfig::MAX_SCREEN_SIZE);
}

int32_t percent(int32_t value) {
    return std::clamp(value, 0, 100);
}

// Copies a file byte for byte through the safe writer; false when it cannot be read or written.
bool keepCopy(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // A read error other than reaching the end of the file fails the copy before anything is
    // written.
    if (!in && !in.eof()) {
        return false;
    }
    return TSafeFile::WriteAtomically(to, content.str());
}

} // namespace

int32_t TGameConfig::SaveToFile(const std::string& name) {
    const std::string file = TDataFolder::Path(name);
    // The result is ignored; only Save's result decides the return value.
    TPlayerProfile::CreateDirectoriesOf(file, "TGameConfig.SaveToFile()", "config");
    // If the backup cannot be made, the save is refused, so the unreadable original is never
    // overwritten. After a good backup the mark is cleared, and later saves write directly.
    if (!unreadableFile.empty() && unreadableFile == file) {
        const std::string backup = file + ".bak";
        if (keepCopy(file, backup)) {
            TLogger::Log("TGameConfig.SaveToFile()",
                         "The unreadable settings file was kept as \"" + backup + "\".",
                         LOG_SAVE | LOG_WARNING);
            unreadableFile.clear();
        } else {
            TLogger::Log("TGameConfig.SaveToFile()",
                         "The unreadable settings file could not be kept as \"" + backup +
                             "\"; it is left as it is.",
                         LOG_SAVE | LOG_ERROR);
            return 0;
        }
    }
    TDataXmlStorage storage;
    return storage.Save(file, ToData());
}

TGameConfig& TGameConfig::LoadFromFile(const std::string& name) {
    const std::string file = TDataFolder::Path(name);
    TDataXmlStorage storage;
    const std::shared_ptr<TData> data = storage.Load(file);
    // The mark is cleared before the check, so a missing or good file drops the mark left by an
    // earlier load.
    unreadableFile.clear();
    if (storage.GetLoadResult() == TDataXmlStorage::LOAD_UNREADABLE) {
        unreadableFile = file;
        TLogger::Log("TGameConfig.LoadFromFile()",
                     "Settings file \"" + file + "\" cannot be read; the default settings are used.",
                     LOG_SAVE | LOG_WARNING);
    }
    // For a missing or unreadable file, data is null and FromData fills in the defaults.
    return FromData(data.get());
}

int32_t TGameConfig::NearestFleetShare(const std::string& text, bool& changed) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    double value = 0.0;
    bool number = false;
    if (first != std::string::npos) {
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        const auto [stop, error] = std::from_chars(begin, end, value);
        // The whole trimmed text must be the number, and infinity or NaN counts as no number; for
        // example, "50x" gives the default.
        number = error == std::errc() && stop == end && std::isfinite(value);
        // For an out-of-range result the sign alone decides: a leading '-' becomes -1 and ends at
        // the minimum, anything else becomes 1e300 and ends at the maximum.
        if (error == std::errc::result_out_of_range && stop == end) {
            // Beyond a double: far past either bound.
            number = true;
            value = *begin == '-' ? -1.0 : 1e300;
        }
    }
    if (!number) {
        changed = true;
        return FLEET_SHARE_DEFAULT;
    }
    // Rounds half up to a step. "47" gives floor(5.2) = 5 steps, which is 50, and changed is set
    // because 50 differs from 47. "100" gives 10 steps and leaves changed false. "0" gives 0,
    // which is raised to 10.
    const double steps = std::floor(value / FLEET_SHARE_STEP + 0.5);
    const double bounded = std::clamp(steps * FLEET_SHARE_STEP, static_cast<double>(FLEET_SHARE_MIN),
                                      static_cast<double>(FLEET_SHARE_MAX));
    const int32_t share = TNumber::TruncInt(bounded);
    changed = static_cast<double>(share) != value;
    return share;
}

void TGameConfig::TakeScreenSize(int32_t w, int32_t h) {
    // A side left at 0 stays 0 when the window came up at the built-in size, so the file still
    // means "built-in". Stored 0 with width 640 stays 0; stored 0 with 800 becomes 800; stored 800
    // with 640 becomes 640.
    if (w != DEFAULT_SCREEN_WIDTH || screenWidth != 0) {
        screenWidth = screenSize(w);
    }
    if (h != DEFAULT_SCREEN_HEIGHT || screenHeight != 0) {
        screenHeight = screenSize(h);
    }
}

TGameConfig& TGameConfig::FromData(const TData* data) {
    const TData empty;
    const TData& record = data ? *data : empty;
    // The profile is replaced on every call. Without a "currentProfile" entry, the file is the one
    // GetURI gives for "default".
    playerProfile = std::make_shared<TPlayerProfile>();
    playerProfile->Initialize();
    playerProfile->LoadFromFile(TPlayerProfile::GetURI(record.GetString("currentProfile", "default")));
    // Missing entries read as 0 before clamping, so an empty record gives muted volumes and the
    // built-in size.
    volumeSFX = percent(record.GetInt("volume_sfx", 0));
    volumeMusic = percent(record.GetInt("volume_music", 0));
    screenWidth = screenSize(record.GetInt("screen_width", 0));
    screenHeight = screenSize(record.GetInt("screen_height", 0));
    renderer = record.GetInt("renderer", 0);
    fullscreen = record.GetInt("fullscreen", 0) != 0 ? 1 : 0;
    colourVision = record.GetInt("colour_vision", 0) != 0 ? 1 : 0;
    fleetShare = FLEET_SHARE_DEFAULT;
    // Without the entry the default is kept silently; only a present value that is not a valid
    // share is logged.
    if (record.Has("fleet_share")) {
        const std::string text = record.GetString("fleet_share", "");
        bool changed = false;
        fleetShare = NearestFleetShare(text, changed);
        if (changed) {
            TLogger::Log("TGameConfig.FromData()",
                         "The fleet share \"" + text + "\" is not one of 10 to 100 in steps of 10; " +
                             std::to_string(fleetShare) + " is used.",
                         LOG_SAVE | LOG_WARNING);
        }
    }
    return *this;
}

std::shared_ptr<TData> TGameConfig::ToData() const {
    // Every value is stored as text. Without a profile the "currentProfile" entry is left out, and
    // a later FromData then falls back to "default".
    auto data = TData::Create();
    if (playerProfile) {
        data->AddString("currentProfile", playerProfile->name);
    }
    data->AddString("volume_sfx", TNumber::FormatLong(volumeSFX));
    data->AddString("volume_music", TNumber::FormatLong(volumeMusic));
    data->AddString("screen_width", TNumber::FormatLong(screenWidth));
    data->AddString("screen_height", TNumber::FormatLong(screenHeight));
    data->AddString("fullscreen", TNumber::FormatLong(fullscreen));
    data->AddString("renderer", TNumber::FormatLong(renderer));
    data->AddString("fleet_share", TNumber::FormatLong(fleetShare));
    data->AddString("colour_vision", TNumber::FormatLong(colourVision));
    return data;
}

std::string TGameConfig::GetPlayerName() const {
    return playerProfile ? playerProfile->name : std::string("unknown");
}

std::shared_ptr<TPlayerProfile> TGameConfig::GetPlayerProfile() {
    // The new profile is kept, so later calls return the same one.
    if (!playerProfile) {
        playerProfile = std::make_shared<TPlayerProfile>();
        playerProfile->Initialize();
    }
    return playerProfile;
}

int32_t TGameConfig::SavePlayerProfile() {
    if (!playerProfile) {
        TLogger::Log("TGameConfig.SavePlayerProfile()", "No player profile to save.", LOG_SAVE);
        return 0;
    }
    // The file follows from the profile's current name, so a renamed profile is written to a
    // different file.
    return playerProfile->SaveToFile(TPlayerProfile::GetURI(playerProfile->name));
}
