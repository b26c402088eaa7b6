/*
 * Copies a match's game, playfield, HUD and pending events into the persisted fields and builds a
 * new match back from them. Every copy passes through _Assign first: it logs the step and returns
 * false for a null source, so that field keeps whatever it held before. The events are never
 * treated as null and are always copied. Restoring starts from a fresh TMatch and calls
 * SettleCraftCounters on it last.
 */
#include "game/savegame/TGameState.h"

#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/log/TLogger.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TSpace.h"

// _Hud goes through OpaqueField with HUD_CLASS and is the only field whose class is named here;
// the others are plain fields.
ORBIVANE_DEFINE_CLASS(TGameState, [](TClassBuilder<TGameState>& c) {
    c.Field("_gameSummary", &TGameState::_gameSummary);
    c.Field("_Game", &TGameState::_Game);
    c.Field("_Space", &TGameState::_Space);
    c.OpaqueField("_Hud", &TGameState::_Hud, HUD_CLASS);
    c.Field("_EventManagerEvents", &TGameState::_EventManagerEvents);
})

std::vector<std::string> TGameState::HudClasses() {
    return {HUD_CLASS, "TMinimap"};
}

void TGameState::Initialize() {
    TLogger::Log("TGameState.Initialize()", "Reinitialize all game objects", LOG_DEBUG);
}

// `mode` only chooses the log label: any value other than MODE_SAVE is logged as a restore.
bool TGameState::_Assign(bool sourceIsNull, const std::string& name, int32_t mode) {
    if (sourceIsNull) {
        TLogger::Log("TGameState", "object " + name + " was NULL - ignored", LOG_DEBUG);
        return false;
    }
    if (mode == MODE_SAVE) {
        TLogger::Log("TGameState.BackupGameData()", "Backup object " + name, LOG_DEBUG);
    } else {
        TLogger::Log("TGameState.RestoreGameData()", "Restore object " + name, LOG_DEBUG);
    }
    return true;
}

void TGameState::BackupGameData(const TMatch& match, const std::shared_ptr<TObject>& hud) {
    // A null source leaves the field alone. Backing up a match with a null space into a reused
    // state therefore keeps the earlier _Space.
    if (_Assign(match.game == nullptr, "Game", MODE_SAVE)) {
        _Game = match.game;
    }
    if (_Assign(match.space == nullptr, "Space", MODE_SAVE)) {
        _Space = match.space;
    }
    if (_Assign(hud == nullptr, "Hud", MODE_SAVE)) {
        _Hud = hud;
    }
    // Always copied, because the source is passed as never null; an empty event list becomes an
    // empty field.
    if (_Assign(false, "Events", MODE_SAVE)) {
        _EventManagerEvents.assign(match.pendingEvents.begin(), match.pendingEvents.end());
    }
}

std::shared_ptr<TMatch> TGameState::RestoreGameData() {
    // Any part that is not taken below keeps the value a new TMatch starts with.
    auto match = std::make_shared<TMatch>();
    if (_Assign(_Game == nullptr, "Game", MODE_LOAD)) {
        match->game = _Game;
    }
    if (_Assign(_Space == nullptr, "Space", MODE_LOAD)) {
        match->space = _Space;
    }
    if (_Assign(false, "Events", MODE_LOAD)) {
        match->pendingEvents.assign(_EventManagerEvents.begin(), _EventManagerEvents.end());
    }
    // Called after the game, space and events are in place, so it works on the restored contents.
    match->SettleCraftCounters();
    return match;
}
