#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a player does to a match. The human's controls, the HUD and the
// windows give orders for the human; each computer player gives them for
// its player. Every order passes the same check (TMatch::Check) and the same
// application (TMatch::Apply): the human's orders at the fixed point of the
// update where the player's controls run, a computer player's as it thinks.
struct TOrder {
    enum class Kind : int32_t {
        // Ships from each planet of `planets` to the planet `target`:
        // `share` percent of each planet's ships (50: half its population,
        // as the design sends them).
        SEND = 0,
        // One missile of capacity for the planet `planets[0]`, for one research point.
        MISSILE = 1,
        // One level more of the tech-tree branch `branch` (RESEARCH_*), for its cost in research points.
        RESEARCH = 2,
        // The player, out of the match, watches it on ("Continue Watching").
        OBSERVE = 3,
    };
    // The branches of the tech tree, in the order the Knowledge Hub and the computer players list them.
    static constexpr int32_t RESEARCH_GROWTH = 0;
    static constexpr int32_t RESEARCH_SHIP_SPEED = 1;
    static constexpr int32_t RESEARCH_COLLECTION = 2;
    static constexpr int32_t RESEARCH_MISSILE_REFILL = 3;
    static constexpr int32_t RESEARCH_BRANCHES = 4;
    // The share a send order of the design takes.
    static constexpr float SHARE_HALF = 50.0f;

    Kind kind = Kind::SEND;
    // The player giving the order.
    int32_t playerID = 0;
    // SEND: the planets ships leave from; MISSILE: the planet (one entry).
    std::vector<int32_t> planets;
    // SEND: the target planet's ID.
    int32_t target = -1;
    // SEND: the share of each planet's ships in percent (0 to 100).
    float share = SHARE_HALF;
    // RESEARCH: the branch.
    int32_t branch = -1;

    static TOrder Send(int32_t playerID, std::vector<int32_t> planets, int32_t target,
                       float share = SHARE_HALF);
    static TOrder Missile(int32_t playerID, int32_t planet);
    static TOrder Research(int32_t playerID, int32_t branch);
    static TOrder Observe(int32_t playerID);

    // "send", "missile", "research" or "observe".
    static const char* KindName(Kind kind);
    // The order's arguments as text: "from=3,7 to=12 share=50",
    // "planet=4", "branch=1" or "" (observe).
    std::string Arguments() const;
};
