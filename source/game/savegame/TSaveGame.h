#pragma once

#include "framework/base/TClassBuilder.h"
#include "game/savegame/TGameState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TData;
class TMatch;
class TSelection;

// A savegame: one match (game, playfield, pending events, clock and
// generator) with the HUD and the seat (selection and hover) of the player
// who saved it, the program's clocks and a summary record that menus read
// without restoring the match, written as one object graph into an XML file
// under "savegames". The seat is kept where the file has always kept it (the
// planets' "hovered" and "selected", the playfield's "selectedPlanets").
//
// Saving never changes the match and never costs an older save: the file is
// written next to the target and renamed over it only when complete; a
// failed write returns 0 and logs. Loading reads and checks the whole file
// (only the classes of a match, every value in range) and builds a new
// match of it; nothing running is touched, and the caller swaps the loaded
// match in as one step.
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
    // A new match of the savegame: game, playfield and pending events, its
    // clock (the first update after loading only notes the real time, so
    // time spent outside the match is no game time) and its generator (see
    // randomRestored). Also kept in `match`.
    std::shared_ptr<TMatch> RestoreGameData() override;
    // The summary record, the match, the HUD, then the clocks, entity
    // speeds, the screen the match is shown on and the generator.
    void BackupGameData(const TMatch& match, const std::shared_ptr<TObject>& hud) override;
    // The program's clocks, entity speeds and entity counter as saved: the
    // game takes them when it swaps the loaded match in.
    void RestoreProgramClocks() const;
    // As the base, logging only the ignored null sources.
    bool _Assign(bool sourceIsNull, const std::string& name, int32_t mode) override;
    // The first problem of a HUD record, "" when it is sound: the check of
    // the presentation that shows the loaded match (THud::FindProblem).
    using HudCheck = std::function<std::string(const TObject& hud)>;

    // 1 when the restored match is sound enough to run (see GameStateCheck)
    // and its HUD record, if any, passes `checkHud` (when given).
    virtual int32_t CheckGameData(const HudCheck& checkHud = nullptr);
    // Do nothing: a savegame needs no repairs or clean-up.
    virtual void RepairData();
    virtual void CleanUpData();

    // The summary record of a savegame file without restoring the match,
    // with "fileURI", "fileName" and "fileTime" added; null (and a line on
    // the standard output) when the file is missing, too old or no savegame.
    static std::shared_ptr<TData> GetGameSummary(const std::string& path);
    // Reads the savegame and builds its match (`match`); the savegame, or
    // null (and a log line) when the file is missing, unreadable or unsound.
    // The HUD record is read where the program has its classes (and then
    // checked with `checkHud`, when given) and read as null where it has not.
    static std::shared_ptr<TSaveGame> Load(const std::string& path, const HudCheck& checkHud = nullptr);
    // Writes the match, with the HUD and the seat (either may be null) and
    // the name of the screen it is shown on, to the file, creating missing
    // directories. The match is as it was afterwards. 1 when written; 0 (and
    // a log line) when the file could not be written, in which case an older
    // file at that path is left as it was.
    static int32_t Save(const std::string& path, TMatch& match, const std::shared_ptr<TObject>& hud,
                        const TSelection* seat, const std::string& screenName);
    // "savegames/slot1.xml" (or "a/b/slot1.xml") gives "slot1".
    static std::string GetSavegameName(const std::string& path);
    // "savegames/" + the savegame name + ".xml".
    static std::string GetSavegameURI(const std::string& name);
    // "savegames".
    static std::string GetSavegamePath();
    // The classes a savegame file may contain.
    static std::vector<std::string> AllowedClasses();

    int64_t _Time_timeGone = 0;
    float _Entity_globalWorldSpeedFactor = 0.0f;
    float _Entity_globalWorldSpeedFactorMod = 0.0f;
    std::string _CurrentScreenName;
    int32_t _CurrentGameSpeed = 0;
    float _GameTimeSpeedFactor = 0.0f;
    int32_t _GameTimePaused = 0;
    int64_t _GameTimeGameMillisecs = 0;
    // The match's generator (TRandom::SaveState); empty in savegames of
    // earlier versions.
    std::string _RandomState;
    // The match's craft ID counters (all crafts, ships, missiles) and the
    // updates it has run; -1 in savegames of earlier versions, whose match
    // takes the largest IDs in flight instead and counts updates from 0.
    int32_t _CraftCounter = -1;
    int32_t _ShipCounter = -1;
    int32_t _MissileCounter = -1;
    int64_t _MatchUpdates = -1;

    // The match built by RestoreGameData (not saved).
    std::shared_ptr<TMatch> match;
    // The seat of the player who saved, as RestoreGameData read it.
    std::shared_ptr<TSelection> seat;
    // The entity counter of the summary (not saved apart from it).
    int32_t entityLastID = ENTITY_LAST_ID_DEFAULT;
    // Whether the match's generator came from the file. When not (a
    // savegame of an earlier version, or a state that is no generator's),
    // the generator is a new one and whoever plays the match on seeds it
    // as before: the game continues its own generator, the runner seeds it.
    bool randomRestored = false;
};
