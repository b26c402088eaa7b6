/*
 * Formats a match as lines of space-separated key=value text. DumpStart prints the galaxy line,
 * then one line per player (with computer-player traits when it has an AI), per planet and per
 * background star. DumpView prints the view offset, and Trace prints each planet's and each
 * player's state stamped with the clock's time gone. Every line passes through WriteLine, which
 * appends to `buffer` when one is set and writes to standard output otherwise; Flush only flushes
 * standard output and does nothing while a buffer is set. Quote, Short and Exact keep texts and
 * floats on one line in a fixed form.
 */
#include "game/rules/TMatchPrinter.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TVec3D.h"
#include "game/ai/TAI.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

#include <cstdio>

// The class is registered with a builder that adds nothing to it.
ORBIVANE_DEFINE_CLASS(TMatchPrinter, [](TClassBuilder<TMatchPrinter>&) {})

std::string TMatchPrinter::Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string TMatchPrinter::Short(float value) {
    // Six significant digits with trailing zeros dropped: 2.5f prints 2.5, 1234567.0f prints
    // 1.23457e+06.
    return TNumber::Format("%g", static_cast<double>(value));
}

std::string TMatchPrinter::Exact(float value) {
    // Nine significant digits are enough for any float to read back as the same value, so traces
    // of two runs compare exactly; 0.1f prints 0.100000001.
    return TNumber::Format("%.9g", static_cast<double>(value));
}

void TMatchPrinter::WriteLine(const std::string& line) {
    // With a buffer the line stays in the caller's string and nothing reaches standard output.
    if (buffer) {
        *buffer += line;
        *buffer += '\n';
        return;
    }
    // The line is written with its length, byte for byte, and the line break follows it
    // separately.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

void TMatchPrinter::Flush() {
    // Buffered lines are already where they belong; only standard output needs flushing.
    if (buffer) {
        return;
    }
    std::fflush(stdout);
}

void TMatchPrinter::DumpStart(const TMatch& match) {
    // `match.game` is dereferenced unchecked, so the match needs a game; the playfield may be
    // absent, and then width, height and planet count print 0.
    const TGame& game = *match.game;
    const TSpace* space = match.space.get();
    const auto number = [](int64_t n) { return std::to_string(n); };
    WriteLine("galaxy name=" + Quote(game.galaxyName) + " map=" + Quote(game.mapName) +
              " width=" + number(space ? space->width : 0) + " height=" + number(space ? space->height : 0) +
              " planets=" + number(space ? static_cast<int64_t>(space->planets.size()) : 0) +
              " players=" + number(static_cast<int64_t>(game.players.size())));
    for (const auto& player : game.players) {
        if (!player) {
            continue;
        }
        // human=1 marks the player whose ID equals the game's playerID.
        std::string line = "player id=" + number(player->playerID) + " race=" + number(player->raceID) +
                           " name=" + Quote(player->name) + " difficulty=" + number(player->difficulty) +
                           " human=" + (player->playerID == game.playerID ? "1" : "0");
        // Players without an AI get no trait fields; the two attraction factors are floats and use
        // Short.
        if (const TAI* ai = player->AI.get()) {
            line += " riskyness=" + number(ai->riskyness) + " expansiveness=" + number(ai->expansiveness) +
                    " popmod=" + Short(ai->populationAttractionMod) +
                    " distmod=" + Short(ai->distanceAttractionMod);
        }
        WriteLine(line);
    }
    // Without a playfield only the galaxy and player lines are printed.
    if (!space) {
        return;
    }
    for (const auto& planet : space->planets) {
        if (!planet) {
            continue;
        }
        // A planet without a position prints at x=0 y=0 rather than being left out.
        const float x = planet->position ? planet->position->x : 0.0f;
        const float y = planet->position ? planet->position->y : 0.0f;
        WriteLine("planet id=" + number(planet->ID) + " name=" + Quote(planet->name) + " x=" + Short(x) +
                  " y=" + Short(y) + " size=" + number(planet->size) + " owner=" + number(planet->ownerID) +
                  " population=" + number(planet->population) + " missiles=" + number(planet->missiles) +
                  " missiles_limit=" + number(planet->missilesLimit));
    }
    // A star without a position is left out entirely, unlike a planet.
    for (const auto& star : space->backgroundStars) {
        if (star && star->position) {
            WriteLine("star x=" + Short(star->position->x) + " y=" + Short(star->position->y));
        }
    }
}

void TMatchPrinter::DumpView(const TMatch& match) {
    const TSpace* space = match.space.get();
    // Without a playfield or an offset the view prints as x=0 y=0.
    const bool known = space && space->viewOffset;
    WriteLine("view x=" + Short(known ? space->viewOffset->x : 0.0f) +
              " y=" + Short(known ? space->viewOffset->y : 0.0f));
}

void TMatchPrinter::Trace(const TMatch& match) {
    const TSpace* space = match.space.get();
    // The time is read once, so every line of one call carries the same t.
    const std::string prefix = "trace t=" + std::to_string(match.clock.GetTimeGone());
    if (space) {
        for (const auto& planet : space->planets) {
            if (!planet) {
                continue;
            }
            // Counts print as integers; research points are the one float on the line and use
            // Exact.
            WriteLine(prefix + " planet id=" + std::to_string(planet->ID) + " owner=" +
                      std::to_string(planet->ownerID) + " population=" + std::to_string(planet->population) +
                      " missiles=" + std::to_string(planet->missiles) + " missiles_limit=" +
                      std::to_string(planet->missilesLimit) + " research=" + Exact(planet->researchPoints));
        }
    }
    for (const auto& player : match.game->players) {
        if (!player) {
            continue;
        }
        const TTechTree* tree = player->techTree.get();
        // Levels print as ship speed, growth, collection, missile refill, which is not the
        // RESEARCH_* branch order; a player without a tech tree prints 0,0,0,0.
        const std::string levels = tree ? std::to_string(tree->shipSpeedLevel) + "," +
                                              std::to_string(tree->populationGrowthLevel) + "," +
                                              std::to_string(tree->collectResearchPointsRateLevel) + "," +
                                              std::to_string(tree->missileRefillRateLevel)
                                        : "0,0,0,0";
        // The ship count comes from the playfield's per-player count and prints 0 when there is no
        // playfield.
        WriteLine(prefix + " player id=" + std::to_string(player->playerID) +
                  " state=" + std::to_string(player->state) + " research=" + Exact(player->researchPoints) +
                  " levels=" + levels +
                  " ships=" + std::to_string(space ? space->GetShipCount(player->playerID) : 0));
    }
}
