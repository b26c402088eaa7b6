#pragma once

#include <cstdint>
#include <string>

class TRectangle;
class TSaveGame;

// The check a restored match passes before it replaces the running one. A
// savegame file can come from anyone, so everything the match later uses as
// an index, a count, a divisor or a position is checked here once: the game
// and playfield exist; 1 to 7 players with IDs 1, 2, ...; the human among
// them; the per-player arrays long enough; planets numbered by their place,
// owners and crafts' owners among the players; tech levels 0 to 10;
// computer-player traits in the ranges they are drawn from; clocks and
// counts in range; every number finite and every position within a
// million units.
namespace GameStateCheck {

// The most game time, application time and entity counter a savegame holds (2^31 - 1).
inline constexpr int64_t TIME_MAX = 2147483647LL;
// The most ships one launch order of a savegame may still hold.
inline constexpr int32_t SPAWN_AMOUNT_MAX = 100000;
// How far from the origin positions may lie.
inline constexpr float POSITION_LIMIT = 1000000.0f;

// The first problem found, as a short text naming the object; "" when the
// match is sound. The HUD record is only checked to be a HUD: its values are
// the presentation's to check (THud::FindProblem).
std::string FindProblem(const TSaveGame& saveGame);

// A finite number within low .. high.
bool Within(double value, double low, double high);
// A rectangle whose corner and sides all lie within ±POSITION_LIMIT.
bool RectangleOk(const TRectangle* rect);

} // namespace GameStateCheck
