/*
 * Keeps the selection as a plain vector of planet IDs searched linearly. Add goes through
 * IsSelected, so each ID appears at most once. Planets turns the IDs back into planets only when
 * asked, against whatever playfield it is given.
 */
#include "game/players/TSelection.h"

#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

#include <algorithm>

int32_t TSelection::IndexOf(int32_t planetID) const {
    const auto found = std::find(planetIDs.begin(), planetIDs.end(), planetID);
    return found == planetIDs.end() ? -1 : static_cast<int32_t>(found - planetIDs.begin());
}

bool TSelection::Add(int32_t planetID) {
    if (IsSelected(planetID)) {
        return false;
    }
    planetIDs.push_back(planetID);
    return true;
}

bool TSelection::Remove(int32_t planetID) {
    const int32_t index = IndexOf(planetID);
    if (index < 0) {
        return false;
    }
    // Erasing by position keeps the remaining IDs in selection order, oldest first.
    planetIDs.erase(planetIDs.begin() + index);
    return true;
}

void TSelection::AddInRect(const TSpace& space, const TRectangle& rect, int32_t ownerID) {
    for (const auto& planet : space.planets) {
        if (!planet || !rect.ContainsVec(planet->position.get())) {
            continue;
        }
        // A negative ownerID matches every owner, so a box drag can select any planet, not only
        // the player's own.
        if (ownerID >= 0 && planet->ownerID != ownerID) {
            continue;
        }
        // Add ignores planets already selected, so dragging over a selection again adds no
        // duplicates.
        Add(planet->ID);
    }
}

std::vector<std::shared_ptr<TPlanet>> TSelection::Planets(const TSpace& space) const {
    std::vector<std::shared_ptr<TPlanet>> planets;
    planets.reserve(planetIDs.size());
    for (const int32_t id : planetIDs) {
        // An ID the playfield does not return is left out of the result but stays in planetIDs.
        if (auto planet = space.GetPlanet(id)) {
            planets.push_back(std::move(planet));
        }
    }
    return planets;
}

int32_t ShowHomePlanet(TMatch& match, TSelection& selection) {
    if (!match.space) {
        return 0;
    }
    const auto planet = match.space->ScrollToPlayerPlanet(match.game->playerID, -1);
    if (!planet) {
        return 0;
    }
    // The selection is not cleared first, so planets selected earlier stay selected next to the
    // home planet.
    selection.Add(planet->ID);
    return planet->ID;
}
