#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class TData;
class TEventBase;
class TGame;
class THud;
class TSpace;

// The process-wide objects that make up a running match: the game, the
// playfield, the HUD and the event bus's queue of pending events. A backup
// copies the running ones into the fields; a restore makes the fields the
// running ones (through MatchState::SwapInMatch, the one place a match is
// installed).
class TGameState : public TObject {
    ORBIVANE_CLASS(TGameState, TObject)
public:
    static constexpr int32_t MODE_LOAD = 0;
    static constexpr int32_t MODE_SAVE = 1;

    // Only logs "Reinitialize all game objects".
    virtual void Initialize();
    // The fields become the running game, playfield, HUD and event queue
    // (a null field leaves the running one in place).
    virtual void RestoreGameData();
    // The running game, playfield, HUD and event queue into the fields.
    virtual void BackupGameData();
    // Whether the target of an assignment named `name` takes the source's
    // value: not when the source is null. Logs the decision.
    virtual bool _Assign(bool sourceIsNull, const std::string& name, int32_t mode);

    std::shared_ptr<TData> _gameSummary;
    std::shared_ptr<TGame> _Game;
    std::shared_ptr<TSpace> _Space;
    std::shared_ptr<THud> _Hud;
    std::list<std::shared_ptr<TEventBase>> _EventManagerEvents;
};
