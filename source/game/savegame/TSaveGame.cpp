/*
 * Writes a match to an XML savegame file and reads it back. Save normalises the path and creates
 * missing directories. It fills a new TSaveGame through BackupGameData, which records the summary
 * first, then the base objects, then the clocks, generator and counters. It then writes the seat
 * into the planets for the duration of serialisation and clears it again afterwards. Load rejects
 * missing or oversized files and reads the summary header cheaply. It deserialises the whole file
 * against AllowedClasses and checks it with CheckGameData, and only then calls RestoreGameData.
 * The program clocks are left for the caller's RestoreProgramClocks. Save and load events bracket
 * each operation, "OnBegin…" before and "OnSave"/"OnLoad" after success.
 */
#include "game/savegame/TSaveGame.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/entities/TEntity.h"
#include "framework/entities/TEntityBase.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/files/TDataFolder.h"
#include "framework/log/TLogger.h"
#include "framework/persistence/TPersist.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"
#include "framework/time/Time.h"
#include "framework/xml/TxmlDoc.h"
#include "game/GameVersion.h"
#include "game/players/TPlayer.h"
#include "game/players/TSelection.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/savegame/GameStateCheck.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

// match, seat, entityLastID and randomRestored are not registered here. The entity counter travels
// in the summary record instead.
ORBIVANE_DEFINE_CLASS(TSaveGame, [](TClassBuilder<TSaveGame>& c) {
    c.Field("_Time_timeGone", &TSaveGame::_Time_timeGone);
    c.Field("_Entity_globalWorldSpeedFactor", &TSaveGame::_Entity_globalWorldSpeedFactor);
    c.Field("_Entity_globalWorldSpeedFactorMod", &TSaveGame::_Entity_globalWorldSpeedFactorMod);
    c.Field("_CurrentScreenName", &TSaveGame::_CurrentScreenName);
    c.Field("_CurrentGameSpeed", &TSaveGame::_CurrentGameSpeed);
    c.Field("_GameTimeSpeedFactor", &TSaveGame::_GameTimeSpeedFactor);
    c.Field("_GameTimePaused", &TSaveGame::_GameTimePaused);
    c.Field("_GameTimeGameMillisecs", &TSaveGame::_GameTimeGameMillisecs);
    c.Field("_RandomState", &TSaveGame::_RandomState);
    c.Field("_CraftCounter", &TSaveGame::_CraftCounter);
    c.Field("_ShipCounter", &TSaveGame::_ShipCounter);
    c.Field("_MissileCounter", &TSaveGame::_MissileCounter);
    c.Field("_MatchUpdates", &TSaveGame::_MatchUpdates);
})

namespace {

constexpr const char* SAVE_FUNCTION = "Savegame.Save()";
constexpr const char* LOAD_FUNCTION = "Savegame.Load()";
constexpr const char* SAVEGAMES = "savegames";
// Where the summary reader stops, and what its fourth line must hold.
constexpr const char* VERSION_MARKER = "<bmo ver=\"";
// The summary reader stops at the line holding GAME_FIELD_MARKER. Either summary marker is
// accepted on the fourth line; the second one spells the field name with three underscores.
constexpr const char* GAME_FIELD_MARKER = "name=\"_Game\" type=\"TGame\">";
constexpr const char* SUMMARY_MARKER = "name=\"_gameSummary\" type=\"TData\">";
constexpr const char* OLD_SUMMARY_MARKER = "name=\"___gameSummary\" type=\"TData\">";

// "Savegame file " + quoted path + suffix, logged under `function`.
void logFile(const char* function, const std::string& path, const std::string& suffix, int32_t level) {
    TLogger::Log(function, "Savegame file \"" + path + "\"" + suffix, level);
}

// Flushed at once, so the line appears even if the program stops soon after.
void printLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// One event of a save or a load, triggered at once.
void triggerSaveEvent(const char* trigger, const std::string& path,
                      const std::shared_ptr<TSaveGame>& saveGame) {
    auto data = TData::Create();
    data->AddString("saveName", path);
    if (saveGame) {
        data->Add("saveGame", saveGame);
    }
    EventManager().triggerEvent(TEventSimple::Create(trigger, data, nullptr, nullptr, 0));
}

// True when `text` holds `marker` somewhere after its first character.
bool holdsAfterFirst(const std::string& text, const char* marker) {
    // The search starts at index 1, so a marker sitting at the very start of the text does not
    // count.
    return text.find(marker, 1) != std::string::npos;
}

// Reads one line (without its end) of at most `limit` characters. False at
// the end of the file; `tooLong` tells a line that did not fit.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    while (c != std::char_traits<char>::eof() && c != '\n') {
        if (static_cast<int64_t>(line.size()) >= TSaveGame::SUMMARY_LINE_LENGTH_MAX) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
        c = buffer->sbumpc();
    }
    // Strips the '\r' of a CRLF line end.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// The size of a regular file, or -1.
int64_t regularFileSize(const std::string& path) {
    // The error_code overloads keep a missing path or a directory from throwing; both give -1.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return -1;
    }
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

// Creates the missing directories of the file's path one at a time.
void createDirectoriesFor(const std::string& path) {
    if (!TDataFolder::WritingAllowed()) {
        return;
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return;
    }
    const std::string directory = path.substr(0, slash);
    std::error_code error;
    size_t end = 0;
    while (end != std::string::npos) {
        end = directory.find('/', end + 1);
        const std::string prefix = directory.substr(0, end);
        // Existing prefixes are skipped. An empty prefix cannot occur for the paths built here,
        // but it is skipped as well.
        if (prefix.empty() || std::filesystem::is_directory(prefix, error)) {
            continue;
        }
        TLogger::Log(SAVE_FUNCTION,
                     "Savegame path contains missing directories. Creating \"" + prefix + "\".", LOG_SAVE);
        std::filesystem::create_directory(prefix, error);
    }
    if (!std::filesystem::is_directory(directory, error)) {
        TLogger::Log(SAVE_FUNCTION, "Failed to create directories for \"" + path + "\".", LOG_SAVE);
    }
}

// The seat's places in the playfield emptied: the match never holds a seat.
void clearSeat(TSpace& space) {
    space.selectedPlanets.clear();
    for (const auto& planet : space.planets) {
        if (planet) {
            planet->hovered = 0;
            planet->selected = 0;
        }
    }
}

} // namespace

void TSaveGame::Initialize() {}

void TSaveGame::RepairData() {}

void TSaveGame::CleanUpData() {}

// `mode` is ignored; unlike the base, a successful assignment is not logged.
bool TSaveGame::_Assign(bool sourceIsNull, const std::string& name, int32_t) {
    if (sourceIsNull) {
        TLogger::Log("TSaveGame", "object " + name + " was NULL - ignored", LOG_SAVE | LOG_DEBUG);
        return false;
    }
    return true;
}

void TSaveGame::BackupGameData(const TMatch& match, const std::shared_ptr<TObject>& hud) {
    // Requires a non-null match.game; it is dereferenced unchecked.
    const TGame& game = *match.game;
    auto summary = TData::Create();
    summary->AddString("game_version", GameVersion::Text());
    summary->AddString("game_builddate", GameVersion::BuildDate());
    summary->AddNumber("game_timeGone", static_cast<double>(match.clock.gameMillisecs));
    // player_name is empty when GetPlayer(-1) returns null.
    const auto human = game.GetPlayer(-1);
    summary->AddString("player_name", human ? human->name : std::string());
    summary->AddString("map_galaxy_name", game.galaxyName);
    summary->AddString("map_name", game.mapName);
    summary->AddString("campaign_name", game.campaignName);
    summary->AddNumber("map_type", game.gameType);
    summary->AddString("savegame_time", Time::GetSystemTime("%Y/%m/%d %H:%M:%S"));
    summary->AddString("savegame_version", SAVEGAME_VERSION);
    // The entity counter is stored only in the summary. Load reads it back from there and
    // range-checks it before applying it.
    summary->AddNumber("entitybase_lastID", TEntityBase::LastID);
    _gameSummary = summary;

    // The base shares the match's game and space pointers. Save's later writes of the seat into
    // the planets therefore still reach what gets serialised.
    TGameState::BackupGameData(match, hud);

    _Time_timeGone = Time::GetTimeGone();
    _Entity_globalWorldSpeedFactor = TEntity::globalWorldSpeedFactor;
    _Entity_globalWorldSpeedFactorMod = TEntity::globalWorldSpeedFactorMod;
    _GameTimeSpeedFactor = match.clock.speedFactor;
    _GameTimePaused = match.clock.paused;
    _GameTimeGameMillisecs = match.clock.gameMillisecs;
    _RandomState = match.random.SaveState();
    _CraftCounter = match.crafts.craft;
    _ShipCounter = match.crafts.ship;
    _MissileCounter = match.crafts.missile;
    _MatchUpdates = match.updates;
}

std::shared_ptr<TMatch> TSaveGame::RestoreGameData() {
    // The result is also kept in `match` for the caller after Load.
    match = TGameState::RestoreGameData();
    // The file made each craft's position a vector of its own.
    if (match->space) {
        match->space->SettleCraftPositions();
        seat = std::make_shared<TSelection>();
        TSpace& space = *match->space;
        // Rebuilds the seat from the planet fields: every selected planet's ID is added. The
        // hovered ID is the first planet, in `planets` order, with nonzero `hovered`. If planets 7
        // and 9 are both hovered and 7 comes first, hoveredID is 7.
        for (const auto& planet : space.selectedPlanets) {
            if (planet) {
                seat->Add(planet->ID);
            }
        }
        for (const auto& planet : space.planets) {
            if (planet && planet->hovered != 0 && seat->hoveredID == 0) {
                seat->hoveredID = planet->ID;
            }
        }
        clearSeat(space);
    }
    match->clock.speedFactor = _GameTimeSpeedFactor;
    match->clock.paused = _GameTimePaused;
    match->clock.gameMillisecs = _GameTimeGameMillisecs;
    // The first update after loading only notes the real time, so time spent
    // outside the match does not count as game time.
    match->clock.lastGameMillisecsUpdate = -1;
    // The counters go on from where they stood; they never fall below an ID
    // in flight (settled already), and a savegame without them keeps those.
    const TCraftCounters settled = match->crafts;
    // Taken only if no counter is below its settled value and the craft counter is at least the
    // larger of ship and missile. Example: settled 40/30/10 with saved 50/35/12 is taken. Saved
    // 38/35/12 warns and keeps 40/30/10. An old save with -1/-1/-1 keeps the settled values
    // without a warning.
    if (_CraftCounter >= settled.craft && _ShipCounter >= settled.ship &&
        _MissileCounter >= settled.missile && _CraftCounter >= std::max(_ShipCounter, _MissileCounter)) {
        match->crafts.craft = _CraftCounter;
        match->crafts.ship = _ShipCounter;
        match->crafts.missile = _MissileCounter;
    } else if (_CraftCounter != -1 || _ShipCounter != -1 || _MissileCounter != -1) {
        TLogger::Log(LOAD_FUNCTION,
                     "The savegame's craft counters are below the crafts in flight: not taken.",
                     LOG_SAVE | LOG_WARNING);
    }
    // The -1 of older saves becomes 0.
    match->updates = std::max<int64_t>(0, _MatchUpdates);
    // LoadState is not called when the state is empty; a failed LoadState also leaves
    // randomRestored false.
    randomRestored = !_RandomState.empty() && match->random.LoadState(_RandomState);
    if (!randomRestored) {
        TLogger::Log(
            LOAD_FUNCTION,
            _RandomState.empty()
                ? "The savegame holds no generator state: the match goes on with a new one."
                : "The savegame's generator state is no generator's: the match goes on with a new one.",
            LOG_SAVE | LOG_WARNING);
    }
    return match;
}

void TSaveGame::RestoreProgramClocks() const {
    Time::SetTimeGone(_Time_timeGone);
    // The tick counter takes only the low 32 bits of the saved time.
    EventManager().SetTicks(_Time_timeGone & 0xFFFFFFFFLL);
    TEntity::globalWorldSpeedFactor = _Entity_globalWorldSpeedFactor;
    TEntity::globalWorldSpeedFactorMod = _Entity_globalWorldSpeedFactorMod;
    // entityLastID is set by Load before RestoreGameData, from the summary.
    TEntityBase::LastID = entityLastID;
}

int32_t TSaveGame::CheckGameData(const HudCheck& checkHud) {
    // The HUD is checked only if GameStateCheck found nothing, a HUD was read and a check was
    // given. So at most one problem is logged.
    std::string problem = GameStateCheck::FindProblem(*this);
    if (problem.empty() && _Hud && checkHud) {
        problem = checkHud(*_Hud);
    }
    if (problem.empty()) {
        return 1;
    }
    TLogger::Log(LOAD_FUNCTION, "The restored match is unsound: " + problem, LOG_SAVE | LOG_WARNING);
    return 0;
}

std::string TSaveGame::GetSavegamePath() {
    return TDataFolder::Path(SAVEGAMES);
}

// Example: "savegames/slot1.xml" loses the prefix to give "/slot1.xml", then the extension to give
// "/slot1", then the leading slash to give "slot1". Subfolders survive: "savegames/x/y.xml" gives
// "x/y". A dot before the last slash is kept: "savegames/v1.2/save" gives "v1.2/save".
std::string TSaveGame::GetSavegameName(const std::string& path) {
    std::string name;
    if (path.rfind(SAVEGAMES, 0) == 0) {
        name = path.substr(std::string(SAVEGAMES).size());
    } else {
        const size_t slash = path.find_last_of("/\\");
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        name.erase(dot);
    }
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        name.erase(0, 1);
    }
    return name;
}

std::string TSaveGame::GetSavegameURI(const std::string& name) {
    // The name is normalised first, so "savegames/slot1.xml" maps back to "savegames/slot1.xml".
    return std::string(SAVEGAMES) + "/" + GetSavegameName(name) + ".xml";
}

std::vector<std::string> TSaveGame::AllowedClasses() {
    std::vector<std::string> classes = {"TSaveGame",
                                        "TData",
                                        "TDoubleData",
                                        "TLowerString",
                                        "TLocalizedString",
                                        "TRectangle",
                                        "TVec2D",
                                        "TVec3D",
                                        "TColor",
                                        "TGameColor",
                                        "TGame",
                                        "TPlayer",
                                        "TAI",
                                        "TTechTree",
                                        "TGameStats",
                                        "TGameStatsArchive",
                                        "TSpace",
                                        "TPlanet",
                                        "TShip",
                                        "TMissile",
                                        "TSpawnShipsCommand",
                                        "TMapEvent",
                                        "TBackgroundStar",
                                        "TEventSimple",
                                        "String"};
    // The HUD classes are appended so a file holding a HUD passes this list; Load also names them
    // in skippedClasses.
    const std::vector<std::string> hud = HudClasses();
    classes.insert(classes.end(), hud.begin(), hud.end());
    return classes;
}

std::shared_ptr<TData> TSaveGame::GetGameSummary(const std::string& name) {
    // The argument is mapped through TDataFolder::Path like every other file name here.
    const std::string path = TDataFolder::Path(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        printLine("file not found: " + path);
        return nullptr;
    }
    TDataFolder::NoteRead(path);
    const int64_t size = regularFileSize(path);
    if (size < 0 || size > TxmlDoc::MAX_SIZE) {
        printLine("unknown savegamefile");
        return nullptr;
    }
    std::vector<std::string> lines;
    std::string line;
    bool tooLong = false;
    // The condition is tested before each read, so up to SUMMARY_LINES_MAX + 1 lines are read.
    while (static_cast<int32_t>(lines.size()) <= SUMMARY_LINES_MAX && readLine(in, line, tooLong)) {
        if (tooLong) {
            printLine("unknown savegamefile");
            return nullptr;
        }
        // A version line without a closing quote, or with text that will not parse, counts as
        // version 0. Such a file, like any version below BMO_VERSION, returns null without
        // printing a line.
        if (line.rfind(VERSION_MARKER, 0) == 0) {
            const size_t begin = std::string(VERSION_MARKER).size();
            const size_t end = line.find("\">", begin);
            const int32_t version =
                end == std::string::npos ? 0 : TNumber::ParseInt(line.substr(begin, end - begin));
            if (version < TPersist::BMO_VERSION) {
                return nullptr;
            }
        }
        // The _Game line itself is not kept, so the text ends just before the match objects.
        if (holdsAfterFirst(line, GAME_FIELD_MARKER)) {
            break;
        }
        lines.push_back(line);
    }
    // The fourth line (index 3) must hold a summary field marker, or the file is not a savegame.
    if (lines.size() < 4 ||
        !(holdsAfterFirst(lines[3], SUMMARY_MARKER) || holdsAfterFirst(lines[3], OLD_SUMMARY_MARKER))) {
        printLine("unknown savegamefile");
        return nullptr;
    }
    lines[2].clear();
    lines[3].clear();
    lines.back() = "</bmo>";
    std::string text;
    for (const std::string& each : lines) {
        text += each;
        text += "\n";
    }
    auto summary =
        ObjectAs<TData>(TXMLPersistenceBuilder().Build()->DeSerialize(text, TPersist::FrameworkClasses()));
    // A header that deserialises to something other than TData still yields a record, holding only
    // the file entries added below.
    if (!summary) {
        summary = TData::Create();
    }
    summary->AddString("fileURI", path);
    summary->AddString("fileName", GetSavegameName(path));
    struct stat status {};
    // fileTime is the modification time in seconds, or 0 when stat fails.
    const double modified = ::stat(path.c_str(), &status) == 0 ? static_cast<double>(status.st_mtime) : 0.0;
    summary->AddNumber("fileTime", modified);
    return summary;
}

std::shared_ptr<TSaveGame> TSaveGame::Load(const std::string& name, const HudCheck& checkHud) {
    const std::string path = TDataFolder::Path(name);
    const int64_t size = regularFileSize(path);
    if (size < 0) {
        logFile(LOAD_FUNCTION, path, " is missing.", LOG_SAVE | LOG_ERROR);
        return nullptr;
    }
    if (size > TxmlDoc::MAX_SIZE) {
        logFile(LOAD_FUNCTION, path, " is corrupt.", LOG_SAVE | LOG_ERROR);
        return nullptr;
    }
    const auto summary = GetGameSummary(path);
    if (!summary) {
        logFile(LOAD_FUNCTION, path, " is corrupt or too old.", LOG_SAVE | LOG_ERROR);
        return nullptr;
    }
    // Taken over only once the whole savegame has been restored.
    const double lastID = summary->GetDouble("entitybase_lastID", ENTITY_LAST_ID_DEFAULT);

    const auto begin = std::chrono::steady_clock::now();
    const auto persist = TXMLPersistenceBuilder().Build();
    persist->skippedClasses = HudClasses();
    auto saveGame = ObjectAs<TSaveGame>(persist->DeSerializeFromFile(path, AllowedClasses()));
    persist->Free();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count();
    if (!saveGame) {
        logFile(LOAD_FUNCTION, path, " is corrupt.", LOG_SAVE | LOG_ERROR);
        return nullptr;
    }
    logFile(LOAD_FUNCTION, path, " loaded in " + std::to_string(millis) + "ms.", LOG_SAVE | LOG_DEBUG);

    // Valid means finite and within 0 .. CLOCK_LIMIT - 1. A negative, NaN or too-large counter
    // rejects the whole file.
    const bool lastIDValid =
        std::isfinite(lastID) && lastID >= 0.0 && lastID < static_cast<double>(CLOCK_LIMIT);
    if (!lastIDValid) {
        TLogger::Log(LOAD_FUNCTION, "The restored match is unsound: the entity counter is out of range.",
                     LOG_SAVE | LOG_WARNING);
    }
    if (!lastIDValid || !saveGame->CheckGameData(checkHud)) {
        logFile(LOAD_FUNCTION, path, " is in bad state.", LOG_SAVE | LOG_ERROR);
        return nullptr;
    }

    // Runs on a temporary TGameState and only logs. Nothing of the running match is touched before
    // this point, so any rejection above leaves the program as it was.
    TGameState().Initialize();
    triggerSaveEvent("SaveGame.OnBeginLoad", path, nullptr);
    saveGame->entityLastID = static_cast<int32_t>(lastID);
    saveGame->RestoreGameData();
    TLogger::Log(LOAD_FUNCTION, "Restored TEntityBase.lastID=" + std::to_string(saveGame->entityLastID) + ".",
                 LOG_SAVE | LOG_DEBUG);
    triggerSaveEvent("SaveGame.OnLoad", path, saveGame);
    return saveGame;
}

int32_t TSaveGame::Save(const std::string& givenPath, TMatch& match, const std::shared_ptr<TObject>& hud,
                        const TSelection* seat, const std::string& screenName) {
    // Backslashes become '/', so createDirectoriesFor only has to split on '/'.
    std::string path = TDataFolder::Path(givenPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    createDirectoriesFor(path);
    auto saveGame = std::make_shared<TSaveGame>();
    triggerSaveEvent("SaveGame.OnBeginSave", path, nullptr);
    // The backup comes after OnBeginSave, so listeners of that event can still change the match
    // before it is copied.
    saveGame->BackupGameData(match, hud);
    saveGame->_CurrentScreenName = screenName;
    // The seat goes where savegames keep it, for as long as the file is written.
    if (match.space && seat) {
        TSpace& space = *match.space;
        space.selectedPlanets = seat->Planets(space);
        for (const auto& planet : space.planets) {
            if (planet) {
                planet->hovered = seat->IsHovered(planet->ID) ? 1 : 0;
                planet->selected = seat->IsSelected(planet->ID) ? 1 : 0;
            }
        }
    }
    const int32_t previousFormat = TPersist::format;
    // The format is switched only around this write and set back even when the write fails.
    TPersist::format = 1;
    const auto persist = TXMLPersistenceBuilder().Build();
    const int32_t written = persist->SerializeToFile(saveGame, path);
    persist->Free();
    TPersist::format = previousFormat;
    // Cleared before the result is checked, so a failed write also leaves the match without seat
    // state.
    if (match.space) {
        clearSeat(*match.space);
    }
    if (!written) {
        logFile(SAVE_FUNCTION, path, " could not be written.", LOG_SAVE | LOG_ERROR);
        return 0;
    }
    triggerSaveEvent("SaveGame.OnSave", path, saveGame);
    return 1;
}
