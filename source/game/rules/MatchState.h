#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TEventBase;
class TGame;
class THud;
class TMapData;
class TSpace;

// The one place where the process-wide state of a match is made fresh and
// where one simulation update of a match runs. The game, the headless
// runner and the tests all go through these functions, so a match played
// in the window, in `orbivane-sim` and in a test is the same match.
namespace MatchState {

// Whether a fresh start also empties the game's hooks. Tests and headless
// tools run the rules with no hooks; the game keeps the hooks it installed
// at start-up (HUD, windows, sprites, sounds).
enum class Hooks { CLEAR, KEEP };

// The state of a fresh start of the game: a new game object, no playfield,
// the ship, missile and craft ID counters at 0 and the game clock reset.
void ResetForFreshMatch(Hooks hooks);

// The state of a restored match (a savegame) becomes the running one: its
// game, playfield, HUD and queue of pending events replace the current
// ones, and the ship, missile and craft ID counters are set to the largest
// restored ID in flight so that new crafts never take a restored one's ID.
// Nothing else keeps the old objects: everything reads these globals.
void SwapInMatch(std::shared_ptr<TGame> game, std::shared_ptr<TSpace> space, std::shared_ptr<THud> hud,
                 const std::vector<std::shared_ptr<TEventBase>>& events);

// The menus' common start of a match: the game is reset and paused, then the
// seeded generator gets the seed (the set-up of the match draws from it); a
// negative seed leaves the generator where it stands.
void BeginSetUp(int32_t seed);

// Every player without a computer player gets one, made as the game makes
// them: its ID, its character drawn from the seeded generator, difficulty 100.
void GiveComputerPlayers();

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
void SetUpStressGalaxy(int32_t players, int32_t planets, int32_t width, int32_t height);

// One simulation update: the game clock advances, then `beforeGame` runs
// when set (the in-game screen updates its windows and the HUD there), then
// the game's own update.
void RunUpdate(const std::function<void()>& beforeGame = {});

// The campaign map named "CAMPAIGN_GUID/MAP_GUID" (split at the first "/")
// among the loaded campaigns, or null with a one-line reason when it is
// unknown or cannot be started.
std::shared_ptr<TMapData> FindMap(const std::string& name, std::string& error);

} // namespace MatchState
