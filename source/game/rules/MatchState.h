#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TMapData;
class TMatch;

// Where matches begin and where one simulation update of a match runs. The
// game, the headless runner and the tests all go through these functions,
// so a match played in the window, in `orbivane-sim` and in a test is the
// same match.
namespace MatchState {

// The menus' common start of a match: a new match, paused, at real time
// `now` (ms), its generator seeded with `seed` (the set-up draws from it);
// a negative seed makes the match continue the program's generator
// (ProgramRandom) from where it stands, as one sequence with the menus'
// draws (EndOfMatch gives it back).
std::shared_ptr<TMatch> BeginSetUp(int32_t seed, int64_t now);

// The program's generator continues from where the match's stands: a
// match begun with a negative seed draws from one sequence with the menus,
// before and after it.
void EndOfMatch(const TMatch& match);

// Every player without a computer player gets one, made as the game makes
// them: its ID, its character drawn from the match's generator, difficulty 100.
void GiveComputerPlayers(TMatch& match);

// The stress galaxy: a random game on a large field whose every planet has
// an owner (planets of nobody go to the players in turn) and holds
// STRESS_POPULATION, and which launches half of it at a random other planet
// as a player's order does (about 20,000 crafts in flight). Counts of -1
// take the stress defaults. Called between BeginSetUp and the computer players.
constexpr int32_t STRESS_PLANETS = 1000;
constexpr int32_t STRESS_WIDTH = 4000;
constexpr int32_t STRESS_HEIGHT = 3000;
constexpr int32_t STRESS_PLAYERS = 6;
constexpr int32_t STRESS_POPULATION = 40;
void SetUpStressGalaxy(TMatch& match, int32_t players, int32_t planets, int32_t width, int32_t height);

// One simulation update at real time `now` (ms): the events a savegame left
// pending take effect, the game clock advances, then `beforeGame` runs when
// set (the in-game screen updates its windows and the HUD there, which may
// give orders, pause and change the speed), then the game's own update, in
// which `giveOrders` (the player's controls) gives the human's orders and
// every order given is applied.
void RunUpdate(TMatch& match, int64_t now, const std::function<void()>& beforeGame = {},
               const std::function<void(TMatch&)>& giveOrders = {});

// The campaign map named "CAMPAIGN_GUID/MAP_GUID" (split at the first "/")
// among the loaded campaigns, or null with a one-line reason when it is
// unknown or cannot be started.
std::shared_ptr<TMapData> FindMap(const std::string& name, std::string& error);

} // namespace MatchState
