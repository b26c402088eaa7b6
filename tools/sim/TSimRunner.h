#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "game/players/TSelection.h"

#include <cstdint>
#include <memory>
#include <string>

class TMapData;
class TMatch;
class TSimOptions;

// One match the runner plays: the match, the seat of the human's slot (its
// selection, as the game's controls start it), the updates run, the time
// they took (--bench), the lines it prints and the orders it logs, and
// whether something failed. Matches share nothing: several are played side
// by side (--jobs).
struct TSimMatch {
    int32_t seed = 0;
    std::shared_ptr<TMatch> match;
    TSelection seat;
    int64_t updates = 0;
    // The updates the match had run before this run took it over (a
    // loaded match): its simulated real clock goes on from there.
    int64_t updatesBefore = 0;
    int64_t benchTotalNanos = 0;
    int64_t benchMaxNanos = 0;
    int64_t benchMaxUpdate = 0;
    // The lines of the match, printed once it is over.
    std::string output;
    // The applied orders (--orders-log).
    std::string orders;
    // 1 once a savegame could not be loaded or written.
    int32_t status = 0;
};

// Plays the matches of the headless runner. Each match is a new match (a
// new game, no playfield, the craft counters and its clock at 0), set up as
// the menus do it, with a computer player for every slot without one (the
// human's), and then runs one fixed update after another: update k happens
// at simulated real time floor(k * 1000 / 30) ms of the match, and is the
// game clock's update followed by the game's. A match ends when a player
// has won, when nobody is left alive, or at the game-time cap.
//
// Each kind of match has its own set-up function, called between the
// menus' common start (a new match, paused, seeded) and the computer players.
class TSimRunner : public TObject {
    ORBIVANE_CLASS(TSimRunner, TObject)
public:
    // The swarm scenario: players unless given, the fleet each of the first
    // two players' first planets sends at the other at once, and the game
    // time at which the second fleet leaves.
    static constexpr int32_t SWARM_PLAYERS = 2;
    static constexpr int32_t SWARM_FLEET = 99999;
    static constexpr int64_t SWARM_SECOND_FLEET_MS = 1000;
    // Simulation updates per second of simulated real time.
    static constexpr int32_t UPDATES_PER_SECOND = 30;
    // Where the campaign files are read from (relative to the working directory, as in the game).
    static constexpr const char* MAPS_DIRECTORY = "assets/maps";

    // Installs the null platform (no window, no sound) and plays every
    // match of the options, --jobs at a time, printing each match's lines
    // in seed order. Result: the exit status.
    virtual int32_t Run(const std::shared_ptr<TSimOptions>& runOptions);
    // One whole match with that seed, its lines kept in `played.output`.
    virtual void PlayMatch(TSimMatch& played) const;
    // The menus' start (a new match, paused, seeded), then the set-up of
    // the kind of match the options ask for.
    virtual void SetUpMatch(TSimMatch& played) const;
    // A random game: players, planets and size from the options (-1: the game's choice).
    virtual void SetUpRandomMatch(TMatch& match) const;
    // A campaign map, set up as the campaign menu does it (the map seeds itself).
    virtual void SetUpMapMatch(TMatch& match) const;
    // Prints one line per campaign map: campaign GUID, map GUID, English
    // title (line breaks and tabs as spaces), players and planets, separated by tabs.
    virtual void ListMaps() const;
    // The stress galaxy (MatchState::SetUpStressGalaxy) with the counts given.
    virtual void SetUpStressMatch(TMatch& match) const;
    // A random game of two players (unless given) whose first two players'
    // first planets hold SWARM_FLEET + 1 population each: the first sends
    // SWARM_FLEET ships at the second at once in the first update, the
    // second answers with as many at once after SWARM_SECOND_FLEET_MS.
    virtual void SetUpSwarmMatch(TMatch& match) const;
    // One simulation update at the next tick of the match's simulated real clock.
    virtual void Step(TSimMatch& played) const;
    // Plays on from the savegame of --load: "loaded t= checksum=" (the
    // checksum of the restored state), a computer player for the human's
    // slot when it has none, and, for a savegame without the generator's
    // state, the generator seeded with the match's seed. The simulated real
    // clock goes on from the update the match was saved at, so the match
    // plays on exactly as it would have. False (and a message on standard
    // error) when the savegame cannot be loaded.
    virtual bool LoadMatch(TSimMatch& played) const;
    // Writes the savegame of --save and prints "saved t= checksum=". False
    // (and a message on standard error) when it cannot be written.
    virtual bool SaveMatch(TSimMatch& played) const;
    // Players not lost (still playing, or the winner).
    static int32_t PlayersAlive(const TMatch& match);
    // Ships started by every player so far.
    static int64_t ShipsStarted(const TMatch& match);

    std::shared_ptr<TSimOptions> options;
    // The campaign map of --map, or null.
    std::shared_ptr<TMapData> mapData;
    // The exit status: 1 once a savegame could not be loaded or written.
    int32_t status = 0;
};
