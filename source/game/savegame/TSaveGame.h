#pragma once

#include "framework/base/TClassBuilder.h"
#include "game/savegame/TGameState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TData;

// A savegame: the whole running match (game, playfield, HUD, pending
// events) with the clocks and a summary record that menus read without
// restoring the match, written as one object graph into an XML file under
// "savegames".
//
// Saving never changes the match and never costs an older save: the file is
// written next to the target and renamed over it only when complete; a
// failed write returns 0 and logs. Loading reads and checks the whole file
// (only the classes of a match, every value in range) before anything of
// the running match is replaced; a file that fails any step leaves every
// global exactly as it was.
class TSaveGame : public TGameState {
    ORBIVANE_CLASS(TSaveGame, TGameState)
public:
    // Written into the summary.
    static constexpr const char* SAVEGAME_VERSION = "12";
    // The oldest savegame version the game was meant to read (not checked).
    static constexpr const char* MIN_SAVEGAME_VERSION = "11";
    // The entity counter of a savegame whose summary lacks it.
    static constexpr int32_t ENTITY_LAST_ID_DEFAULT = 3000000;
    // The summary reader reads at most this many lines, each at most this long.
    static constexpr int32_t SUMMARY_LINES_MAX = 1500;
    static constexpr int32_t SUMMARY_LINE_LENGTH_MAX = 65536;
    // Clocks, identifiers and game time of a savegame lie in 0 .. 2^31 - 1.
    static constexpr int64_t CLOCK_LIMIT = 2147483648LL;

    // Does nothing (a savegame has no objects of its own to set up).
    void Initialize() override;
    // The clocks and entity speeds, then the game, playfield, HUD and events.
    void RestoreGameData() override;
    // The summary record, the game objects, then the clocks and entity speeds.
    void BackupGameData() override;
    // As the base, logging only the ignored null sources.
    bool _Assign(bool sourceIsNull, const std::string& name, int32_t mode) override;
    // 1 when the restored match is sound enough to run (see GameStateCheck).
    virtual int32_t CheckGameData();
    // Do nothing: a savegame needs no repairs or clean-up.
    virtual void RepairData();
    virtual void CleanUpData();

    // The summary record of a savegame file without restoring the match,
    // with "fileURI", "fileName" and "fileTime" added; null (and a line on
    // the standard output) when the file is missing, too old or no savegame.
    static std::shared_ptr<TData> GetGameSummary(const std::string& path);
    // Restores the savegame as the running match; the restored savegame, or
    // null (and a log line) when the file is missing, unreadable or unsound.
    static std::shared_ptr<TSaveGame> Load(const std::string& path);
    // Writes the running match to the file, creating missing directories.
    // 1 when written; 0 (and a log line) when the file could not be written,
    // in which case an older file at that path is left as it was.
    static int32_t Save(const std::string& path);
    // "savegames/slot1.xml" (or "a/b/slot1.xml") gives "slot1".
    static std::string GetSavegameName(const std::string& path);
    // "savegames/" + the savegame name + ".xml".
    static std::string GetSavegameURI(const std::string& name);
    // "savegames".
    static std::string GetSavegamePath();
    // The classes a savegame file may contain.
    static std::vector<std::string> AllowedClasses();
    // Makes the game's savegame hooks save and load through this class; a
    // load closes the message windows and fades to the saved screen.
    static void InstallHooks();

    int64_t _Time_timeGone = 0;
    float _Entity_globalWorldSpeedFactor = 0.0f;
    float _Entity_globalWorldSpeedFactorMod = 0.0f;
    std::string _CurrentScreenName;
    int32_t _CurrentGameSpeed = 0;
    float _GameTimeSpeedFactor = 0.0f;
    int32_t _GameTimePaused = 0;
    int64_t _GameTimeGameMillisecs = 0;
};
