/*
 * Folds a match's state into a 64-bit FNV-1a hash one field at a time. The typed Add methods turn
 * each value into a fixed count of little-endian bytes through addBytes, and texts, ID lists and
 * collections are preceded by their length, so differently split inputs do not hash alike. The
 * anonymous helpers, addGame and addSpace walk the clock, game, players, computer players,
 * statistics, planets and crafts in a fixed order, writing MARK_NONE for an absent object and
 * MARK_SOME before a present one. OfMatch and OfSavedState wrap AddMatch and AddSavedState in a
 * fresh checksum and return its text; changing the order of any field changes every value
 * produced.
 */
#include "game/rules/TMatchChecksum.h"

#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec2DValue.h"
#include "game/ai/TAI.h"
#include "game/maps/TMapEvent.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TPlayer.h"
#include "game/players/TSelection.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"

#include <algorithm>
#include <bit>
#include <cstdio>

// Declares `hash` to the class builder under the name "hash", the one field given for this class.
ORBIVANE_DEFINE_CLASS(TMatchChecksum,
                      [](TClassBuilder<TMatchChecksum>& c) { c.Field("hash", &TMatchChecksum::hash); })

namespace {
// Marks between the parts, so that values cannot slide from one part into the next.
constexpr int32_t MARK_NONE = 0;
// The two marks are 0 and 1; a null planet in a computer player's list is also written as 0 in
// place of its ID.
constexpr int32_t MARK_SOME = 1;

// A null statistics object adds just MARK_NONE; otherwise the mark and then each figure in this
// fixed order.
void addStats(TMatchChecksum& sum, const TGameStats* stats) {
    if (!stats) {
        sum.AddInt(MARK_NONE);
        return;
    }
    sum.AddInt(MARK_SOME);
    sum.AddInt(stats->population);
    sum.AddFloat(stats->domination);
    sum.AddInt(stats->planetsOwned);
    sum.AddInt(stats->planetsWon);
    sum.AddInt(stats->planetsLost);
    sum.AddInt(stats->shipsStarted);
    sum.AddInt(stats->missilesBought);
    sum.AddInt(stats->missilesStarted);
    sum.AddInt(stats->planetsHit);
    sum.AddInt(stats->shipsHit);
    sum.AddFloat(stats->techtreeProgress);
}

void addComputerPlayer(TMatchChecksum& sum, const TAI* ai) {
    if (!ai) {
        sum.AddInt(MARK_NONE);
        return;
    }
    sum.AddInt(MARK_SOME);
    sum.AddInt(ai->playerID);
    sum.AddInt(ai->difficulty);
    sum.AddInt(ai->homePlanetID);
    sum.AddInt(ai->riskyness);
    sum.AddInt(ai->expansiveness);
    sum.AddFloat(ai->distanceAttractionMod);
    sum.AddFloat(ai->populationAttractionMod);
    sum.AddInt(ai->nemesisPlayerID);
    sum.AddInts(ai->inWarWithPlayerIDs);
    sum.AddInt(ai->lastResearchPointUsageType);
    sum.AddLong(ai->nextTickTime);
    // The count goes first so that planet lists of different lengths cannot hash alike.
    sum.AddInt(static_cast<int32_t>(ai->_planets.size()));
    for (const auto& planet : ai->_planets) {
        sum.AddInt(planet ? planet->ID : MARK_NONE);
    }
    sum.AddInt(ai->_averagePlanetPopulation);
}

void addPlayer(TMatchChecksum& sum, const TPlayer* player) {
    if (!player) {
        sum.AddInt(MARK_NONE);
        return;
    }
    sum.AddInt(MARK_SOME);
    sum.AddInt(player->playerID);
    sum.AddInt(player->difficulty);
    sum.AddInt(player->raceID);
    sum.AddFloat(player->raceResearchRateMod);
    sum.AddFloat(player->raceCollectResearchPointsRateMod);
    sum.AddFloat(player->raceShipSpeedMod);
    sum.AddFloat(player->racePopulationGrowthRateMod);
    sum.AddFloat(player->raceMissileRefillRateMod);
    sum.AddInt(player->state);
    sum.AddInt(player->isObserving);
    // Added with its length, so the fields around the name stay apart.
    sum.AddText(player->name);
    sum.AddFloat(player->researchPoints);
    sum.AddDouble(player->nextCollectResearchPointsTimer);
    // The four tech levels are added only after MARK_SOME; a player without a tree adds MARK_NONE
    // alone.
    if (const TTechTree* tree = player->techTree.get()) {
        sum.AddInt(MARK_SOME);
        sum.AddInt(tree->shipSpeedLevel);
        sum.AddInt(tree->populationGrowthLevel);
        sum.AddInt(tree->collectResearchPointsRateLevel);
        sum.AddInt(tree->missileRefillRateLevel);
    } else {
        sum.AddInt(MARK_NONE);
    }
    // The computer player is nested last in the player's bytes, and a human player adds just
    // MARK_NONE here.
    addComputerPlayer(sum, player->AI.get());
}

void addPlanet(TMatchChecksum& sum, const TPlanet& planet, const TSelection* seat) {
    sum.AddInt(planet.ID);
    sum.AddText(planet.name);
    sum.AddInt(planet.ownerID);
    sum.AddVec(planet.position.get());
    sum.AddInt(planet.size);
    // Hover and selection come from the seat, 0 without one, so the same match gives different
    // checksums for different selections.
    sum.AddInt(seat && seat->IsHovered(planet.ID) ? 1 : 0);
    sum.AddInt(seat && seat->IsSelected(planet.ID) ? 1 : 0);
    sum.AddFloat(planet.researchPoints);
    sum.AddFloat(planet.lastResearchPoints);
    sum.AddDouble(planet.nextResearchTimer);
    // The queue's length, then each command, with a null command written as MARK_NONE alone.
    sum.AddInt(static_cast<int32_t>(planet.spawnShipsQueue.size()));
    for (const auto& command : planet.spawnShipsQueue) {
        if (!command) {
            sum.AddInt(MARK_NONE);
            continue;
        }
        sum.AddInt(MARK_SOME);
        sum.AddInt(command->amount);
        sum.AddLong(command->createdTime);
        sum.AddLong(command->nextSpawnTime);
        sum.AddFloat(command->spawnInterval);
        sum.AddInt(command->sourcePlanetID);
        sum.AddInt(command->targetPlanetID);
    }
    sum.AddInt(planet.shipHarborCount);
    // Both ID lists are length-prefixed by AddInts, so moving an ID from one to the other changes
    // the hash.
    sum.AddInts(planet.incomingShips);
    sum.AddInts(planet.incomingMissiles);
    sum.AddInt(planet.missiles);
    sum.AddInt(planet.missilesLimit);
    sum.AddDouble(planet.nextMissileRefillTimer);
    sum.AddInt(planet.population);
    sum.AddFloat(planet.populationGrowthRate);
    sum.AddDouble(planet.nextPopulationGrowthTimer);
}

// A vector kept as a value, added as the vector it stands for.
void addVecValue(TMatchChecksum& sum, const TVec2DValue& value) {
    const TVec2D vec(value->x, value->y);
    sum.AddVec(value ? &vec : nullptr);
}

// Shared by ships and missiles; the caller then adds the fields of each kind.
void addCraft(TMatchChecksum& sum, const TSpacecraft& craft) {
    sum.AddInt(craft.ID);
    sum.AddInt(craft.ownerID);
    sum.AddInt(craft.sourcePlanetID);
    sum.AddInt(craft.targetPlanetID);
    addVecValue(sum, craft.lastPosition);
    sum.AddVec(craft.position.get());
    sum.AddFloat(craft.speed);
    addVecValue(sum, craft.sourcePosition);
    sum.AddVec(craft.targetPosition.get());
}
} // namespace

void TMatchChecksum::Clear() {
    // The member initializer gives the same start, so a fresh checksum and a cleared one agree.
    hash = static_cast<int64_t>(OFFSET_BASIS);
}

void TMatchChecksum::addBytes(uint64_t bits, int32_t count) {
    uint64_t value = static_cast<uint64_t>(hash);
    for (int32_t i = 0; i < count; ++i) {
        // FNV-1a step per byte, lowest byte first: xor the byte, then multiply by the prime modulo
        // 2^64. Shifting out the bytes makes the order little-endian on any host: AddInt(258)
        // feeds 02, 01, 00, 00.
        value ^= (bits >> (8 * i)) & 0xFFu;
        value *= PRIME;
    }
    hash = static_cast<int64_t>(value);
}

void TMatchChecksum::AddByte(uint8_t byte) {
    addBytes(byte, 1);
}

void TMatchChecksum::AddInt(int32_t value) {
    // Casting to uint32_t first makes a negative value contribute its 32-bit two's-complement
    // pattern: -1 feeds four FF bytes.
    addBytes(static_cast<uint32_t>(value), 4);
}

void TMatchChecksum::AddLong(int64_t value) {
    addBytes(static_cast<uint64_t>(value), 8);
}

void TMatchChecksum::AddFloat(float value) {
    // bit_cast hashes the exact bits, so 0.0f and -0.0f differ, as do NaNs with different bit
    // patterns.
    addBytes(std::bit_cast<uint32_t>(value), 4);
}

void TMatchChecksum::AddDouble(double value) {
    addBytes(std::bit_cast<uint64_t>(value), 8);
}

void TMatchChecksum::AddText(const std::string& text) {
    // The length is added as 8 bytes, so "ab" then "c" differs from "a" then "bc". Each char is
    // cast to uint8_t, so negative chars feed bytes 128 to 255.
    AddLong(static_cast<int64_t>(text.size()));
    for (const char c : text) {
        AddByte(static_cast<uint8_t>(c));
    }
}

void TMatchChecksum::AddInts(const std::vector<int32_t>& values) {
    // The count goes in as 8 bytes, then each value as 4, so an empty list adds just a zero count.
    AddLong(static_cast<int64_t>(values.size()));
    for (const int32_t value : values) {
        AddInt(value);
    }
}

void TMatchChecksum::AddVec(const TVec2D* vec) {
    // A null point adds the 4-byte mark alone; a present one adds the mark, x and y, 12 bytes in
    // all.
    if (!vec) {
        AddInt(MARK_NONE);
        return;
    }
    AddInt(MARK_SOME);
    AddFloat(vec->x);
    AddFloat(vec->y);
}

void TMatchChecksum::addGame(const TGame& game) {
    // The rules' counters go first, in this fixed order.
    AddInt(game.state);
    AddInt(game.playerID);
    AddInt(game.gameType);
    AddInt(game.missilesPerPlanetLimit);
    AddInt(game.rebelsTime);
    AddInt(game.rebelsUnusedPlanets);
    AddInt(game.rebelsAllowed);
    AddInt(game.rebelsActivated);
    AddInt(game.mapTimeLimit);
    AddFloat(game.gameStatsArchiveTimer);
    // The scripted events still to come, by key.
    AddLong(static_cast<int64_t>(game.mapEvents.size()));
    for (const auto& [key, event] : game.mapEvents) {
        // The key is added before the mark, so a null event still stands in its place.
        AddInt(key);
        if (!event) {
            AddInt(MARK_NONE);
            continue;
        }
        AddInt(MARK_SOME);
        AddText(event->eventType);
        AddInt(event->notifyDone);
        AddInt(event->playerID);
        AddInt(event->amount);
        AddLong(event->calculatedGameTime);
    }
    // Players in ID order (player n is element n - 1).
    AddLong(static_cast<int64_t>(game.players.size()));
    // A null player adds MARK_NONE in its slot, so later players keep their positions in the byte
    // stream.
    for (const auto& player : game.players) {
        addPlayer(*this, player.get());
    }
    // Statistics by player ID, with every snapshot taken.
    AddLong(static_cast<int64_t>(game.gameStatsArchive.size()));
    // For each archive: the current statistics, then the snapshots with their count, then the
    // snapshot times with their own count.
    for (const auto& archive : game.gameStatsArchive) {
        if (!archive) {
            AddInt(MARK_NONE);
            continue;
        }
        AddInt(MARK_SOME);
        addStats(*this, archive->currentStats.get());
        AddLong(static_cast<int64_t>(archive->stats.size()));
        for (const auto& snapshot : archive->stats) {
            addStats(*this, snapshot.get());
        }
        AddLong(static_cast<int64_t>(archive->statsTime.size()));
        for (const int64_t time : archive->statsTime) {
            AddLong(time);
        }
    }
}

void TMatchChecksum::addSpace(const TSpace* space, const TSelection* seat) {
    // With no playfield only the mark is added, and no seat data is read.
    if (!space) {
        AddInt(MARK_NONE);
        return;
    }
    AddInt(MARK_SOME);
    AddInt(space->width);
    AddInt(space->height);
    AddInts(space->_shipsAlive);
    // Planets by ID (the array is in ID order already; sorting keeps that
    // true whatever a savegame restored).
    std::vector<const TPlanet*> planets;
    planets.reserve(space->planets.size());
    for (const auto& planet : space->planets) {
        // Null planets are dropped before sorting, and the count written is of the planets kept.
        if (planet) {
            planets.push_back(planet.get());
        }
    }
    // A stable sort keeps the stored order of planets that share an ID, so the result is the same
    // in every run.
    std::stable_sort(planets.begin(), planets.end(),
                     [](const TPlanet* a, const TPlanet* b) { return a->ID < b->ID; });
    AddLong(static_cast<int64_t>(planets.size()));
    for (const TPlanet* planet : planets) {
        addPlanet(*this, *planet, seat);
    }
    // Without a seat an empty list is added: count 0, the same bytes as a seat with nothing
    // selected.
    AddInts(seat ? seat->planetIDs : std::vector<int32_t>());
    // Crafts by ID (the maps are ordered by their keys).
    AddLong(static_cast<int64_t>(space->ships.size()));
    for (const auto& [id, ship] : space->ships) {
        // The map key is added as well as the craft's own ID inside addCraft, so a mismatch
        // between the two changes the hash.
        AddInt(id);
        if (!ship) {
            AddInt(MARK_NONE);
            continue;
        }
        AddInt(MARK_SOME);
        addCraft(*this, *ship);
        AddInt(ship->targetedByPlanetID);
        AddInt(ship->targetedByPlayerID);
    }
    AddLong(static_cast<int64_t>(space->missiles.size()));
    for (const auto& [id, missile] : space->missiles) {
        AddInt(id);
        if (!missile) {
            AddInt(MARK_NONE);
            continue;
        }
        AddInt(MARK_SOME);
        addCraft(*this, *missile);
        AddInt(missile->targetShipID);
        AddInt(missile->_targetCheckTurns);
    }
}

void TMatchChecksum::AddSavedState(const TMatch& match, const TSelection* seat) {
    // The clock comes first: game time, speed factor, then the paused flag.
    AddLong(match.clock.gameMillisecs);
    AddFloat(match.clock.speedFactor);
    AddInt(match.clock.paused);
    addGame(*match.game);
    addSpace(match.space.get(), seat);
}

void TMatchChecksum::AddMatch(const TMatch& match, const TSelection* seat) {
    AddSavedState(match, seat);
    // The counters follow the saved state, so OfMatch and OfSavedState differ for one and the same
    // match.
    AddInt(match.crafts.craft);
    AddInt(match.crafts.ship);
    AddInt(match.crafts.missile);
}

uint64_t TMatchChecksum::GetValue() const {
    return static_cast<uint64_t>(hash);
}

std::string TMatchChecksum::GetText() const {
    char buffer[17];
    // 17 bytes hold the 16 digits and the terminator; the padding keeps the length fixed: a hash
    // of 0xAB gives "00000000000000ab".
    std::snprintf(buffer, sizeof(buffer), "%016llx", static_cast<unsigned long long>(GetValue()));
    return buffer;
}

std::string TMatchChecksum::OfMatch(const TMatch& match, const TSelection* seat) {
    // A fresh object starts at the offset basis, so nothing from an earlier checksum carries over.
    TMatchChecksum sum;
    sum.AddMatch(match, seat);
    return sum.GetText();
}

std::string TMatchChecksum::OfSavedState(const TMatch& match) {
    TMatchChecksum sum;
    // No seat: every planet adds 0 for hover and selection, and the selection list is empty.
    sum.AddSavedState(match, nullptr);
    return sum.GetText();
}
