#pragma once

#include <cstdint>

// The player's fleet share in a match: the share of each selected planet's
// ships that one order sends. The keys 1 to 9 choose 10 % to 90 % and 0
// chooses 100 %; the mouse wheel over the playfield steps it by 10 % within
// 10 % and 100 % (away from the player: more). The share is a setting
// (GameConfig().fleetShare, kept in "config/settings.xml"); every change is
// named by a toast, and the playfield's lower left corner shows the share
// while it is not the usual 50 %.
namespace FleetShare {

// The share of the player's orders, in percent.
int32_t Current();
// Sets the share, brought to the nearest valid one; a change shows a toast.
void Set(int32_t percent);
// This update's digit keys, and the wheel while the pointer is over the playfield.
void Update(bool pointerOverPlayfield);
// The figure "SHARE 30%" in the playfield's lower left corner (nothing at 50 %).
void Render();

} // namespace FleetShare
