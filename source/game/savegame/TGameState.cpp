#include "game/savegame/TGameState.h"

#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/log/TLogger.h"
#include "game/hud/THud.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/space/TSpace.h"

#include <vector>

ORBIVANE_DEFINE_CLASS(TGameState, [](TClassBuilder<TGameState>& c) {
    c.Field("_gameSummary", &TGameState::_gameSummary);
    c.Field("_Game", &TGameState::_Game);
    c.Field("_Space", &TGameState::_Space);
    c.Field("_Hud", &TGameState::_Hud);
    c.Field("_EventManagerEvents", &TGameState::_EventManagerEvents);
})

void TGameState::Initialize() {
    TLogger::Log("TGameState.Initialize()", "Reinitialize all game objects", LOG_DEBUG);
}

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

void TGameState::BackupGameData() {
    const auto game = GetGameInstance();
    const auto space = GetSpaceInstance();
    const auto hud = GetHudInstance();
    if (_Assign(game == nullptr, "Game", MODE_SAVE)) {
        _Game = game;
    }
    if (_Assign(space == nullptr, "Space", MODE_SAVE)) {
        _Space = space;
    }
    if (_Assign(hud == nullptr, "Hud", MODE_SAVE)) {
        _Hud = hud;
    }
    if (_Assign(false, "Events", MODE_SAVE)) {
        const auto queued = EventManager().GetQueuedEvents();
        _EventManagerEvents.assign(queued.begin(), queued.end());
    }
}

void TGameState::RestoreGameData() {
    auto game = GetGameInstance();
    auto space = GetSpaceInstance();
    auto hud = GetHudInstance();
    std::vector<std::shared_ptr<TEventBase>> events = EventManager().GetQueuedEvents();
    if (_Assign(_Game == nullptr, "Game", MODE_LOAD)) {
        game = _Game;
    }
    if (_Assign(_Space == nullptr, "Space", MODE_LOAD)) {
        space = _Space;
    }
    if (_Assign(_Hud == nullptr, "Hud", MODE_LOAD)) {
        hud = _Hud;
    }
    if (_Assign(false, "Events", MODE_LOAD)) {
        events.assign(_EventManagerEvents.begin(), _EventManagerEvents.end());
    }
    MatchState::SwapInMatch(game, space, hud, events);
}
