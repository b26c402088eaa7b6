#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class TData;
class TEventBase;
class TGame;
class TMatch;
class TSpace;

// The objects that make up a match as a savegame holds them: the game, the
// playfield, the HUD of the player who saved (none from the headless
// runner) and the match's pending events. A backup takes them from a match;
// a restore makes a new match of them. The HUD is the presentation's record
// ("THud"), kept as it is: the simulation neither reads nor checks it.
class TGameState : public TObject {
    ORBIVANE_CLASS(TGameState, TObject)
public:
    static constexpr int32_t MODE_LOAD = 0;
    static constexpr int32_t MODE_SAVE = 1;
    // The class of the HUD record.
    static constexpr const char* HUD_CLASS = "THud";

    // The classes of the HUD record (the HUD and its minimap): a savegame
    // may hold them where the program has them, and a program without them
    // reads the record as null.
    static std::vector<std::string> HudClasses();

    // Only logs "Reinitialize all game objects".
    virtual void Initialize();
    // A new match of the game, playfield and pending events of the fields
    // (a null game makes a fresh one). The HUD stays in its field.
    virtual std::shared_ptr<TMatch> RestoreGameData();
    // The match's game, playfield and pending events, and the HUD, into the fields.
    virtual void BackupGameData(const TMatch& match, const std::shared_ptr<TObject>& hud);
    // Whether the target of an assignment named `name` takes the source's
    // value: not when the source is null. Logs the decision.
    virtual bool _Assign(bool sourceIsNull, const std::string& name, int32_t mode);

    std::shared_ptr<TData> _gameSummary;
    std::shared_ptr<TGame> _Game;
    std::shared_ptr<TSpace> _Space;
    std::shared_ptr<TObject> _Hud;
    std::list<std::shared_ptr<TEventBase>> _EventManagerEvents;
};
