#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TMapData;
class TNullPlatform;
class TSimOptions;
class TMatchPrinter;

// Plays the matches of the headless runner. Each match starts from the
// state of a fresh start of the game (a new game object, no playfield, the
// craft counters and both clocks at 0), is set up as the menus do it, gets
// a computer player for every slot without one (the human's), and then
// runs one fixed update after another: update k happens at simulated real
// time floor(k * 1000 / 30) ms on the null platform's clock, and is the
// game clock's update followed by the game's. A match ends when a player
// has won, when nobody is left alive, or at the game-time cap.
//
// Each kind of match has its own set-up function, called between the
// menus' common start (Reset, paused, seed) and the computer players.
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

    TSimRunner();

    // Installs the null platform (no window, no sound) and plays every
    // match of the options, printing as asked. Result: the exit status.
    virtual int32_t Run(const std::shared_ptr<TSimOptions>& runOptions);
    // One whole match with that seed, ending with its line.
    virtual void PlayMatch(int32_t seed);
    // The process-wide state of a fresh start: new game, no space, no
    // hooks, clocks at 0, craft counters at 0, game clock reset.
    virtual void PrepareFreshStart();
    // The menus' start (Reset, paused, seed), then the set-up of the kind of
    // match the options ask for.
    virtual void SetUpMatch(int32_t seed);
    // A random game: players, planets and size from the options (-1: the game's choice).
    virtual void SetUpRandomMatch();
    // A campaign map, set up as the campaign menu does it (the map seeds itself).
    virtual void SetUpMapMatch();
    // Prints one line per campaign map: campaign GUID, map GUID, English
    // title (line breaks and tabs as spaces), players and planets, separated by tabs.
    virtual void ListMaps() const;
    // The stress galaxy (MatchState::SetUpStressGalaxy) with the counts given.
    virtual void SetUpStressMatch();
    // A random game of two players (unless given) whose first two players'
    // first planets hold SWARM_FLEET + 1 population each: the first sends
    // SWARM_FLEET ships at the second at once in the first update, the
    // second answers with as many at once after SWARM_SECOND_FLEET_MS.
    virtual void SetUpSwarmMatch();
    // Every player without a computer player gets one, made as the game
    // makes them: its ID, its character drawn, difficulty 100.
    virtual void GiveComputerPlayers();
    // One simulation update at the next tick of the simulated real clock.
    virtual void Step();
    // Plays on from the savegame of --load: prints "loaded t= checksum="
    // (the checksum of the restored state), gives the human's slot a
    // computer player when it has none and seeds the generator. False (and
    // a message on standard error) when the savegame cannot be loaded.
    virtual bool LoadMatch(int32_t seed);
    // Writes the savegame of --save and prints "saved t= checksum=". False
    // (and a message on standard error) when it cannot be written.
    virtual bool SaveMatch();
    // The ID of the player who has won, or 0.
    virtual int32_t FindWinner() const;
    // Players not lost (still playing, or the winner).
    virtual int32_t PlayersAlive() const;
    // Ships started by every player so far.
    virtual int64_t ShipsStarted() const;

    std::shared_ptr<TSimOptions> options;
    std::shared_ptr<TMatchPrinter> printer;
    // The campaign map of --map, or null.
    std::shared_ptr<TMapData> mapData;
    // Updates run in the current match.
    int64_t updates = 0;
    // Time spent in updates (--bench), in nanoseconds.
    int64_t benchTotalNanos = 0;
    int64_t benchMaxNanos = 0;
    // The update that took benchMaxNanos.
    int64_t benchMaxUpdate = 0;
    // The exit status: 1 once a savegame could not be loaded or written.
    int32_t status = 0;

private:
    // The null platform installed by Run (owned by the platform slot).
    TNullPlatform* clock = nullptr;
};
