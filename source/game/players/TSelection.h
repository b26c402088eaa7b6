#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TPlanet;
class TMatch;
class TRectangle;
class TSpace;

// The planets a player has selected, in the order they were selected, and
// the planet under the pointer. The player's controls keep it, not the
// match: a match's state and checksum do not change with it, and a savegame
// does not hold it. The headless runner keeps one for the human's slot too,
// so its fingerprint of a match shows the selection the match starts with.
class TSelection {
public:
    // The IDs of the selected planets, oldest first; each at most once.
    std::vector<int32_t> planetIDs;
    // The ID of the planet under the pointer, 0 for none.
    int32_t hoveredID = 0;

    // The position of the planet in the selection, or -1.
    int32_t IndexOf(int32_t planetID) const;
    bool IsSelected(int32_t planetID) const { return IndexOf(planetID) >= 0; }
    bool IsHovered(int32_t planetID) const { return planetID != 0 && planetID == hoveredID; }
    bool Empty() const { return planetIDs.empty(); }
    // Adds the planet (once). True when it was not selected before.
    bool Add(int32_t planetID);
    // Takes the planet out. True when it was selected.
    bool Remove(int32_t planetID);
    // Selects nothing (the hover stays).
    void Clear() { planetIDs.clear(); }
    // Adds every planet of the playfield within the rectangle owned by
    // ownerID (any owner when negative), in the playfield's order.
    void AddInRect(const TSpace& space, const TRectangle& rect, int32_t ownerID);
    // The selected planets that exist on the playfield, in selection order.
    std::vector<std::shared_ptr<TPlanet>> Planets(const TSpace& space) const;
};

// What the human sees when a match starts: the view goes to its first
// planet, which is selected. The planet's ID, or 0 when the human owns none.
// The game's session and the headless runner both start their seat so.
int32_t ShowHomePlanet(TMatch& match, TSelection& selection);
