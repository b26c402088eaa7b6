#pragma once

#include <string>

class TGraphicalApp;

// The picture at the end of a replay (`--replay FILE --frame PNG`): the
// session is drawn through the game's own drawing code into a window nobody
// sees (SDL's offscreen driver), and the 320 x 200 frame drawn after its
// last update is compared with a stored picture, or stored as it.
namespace ReplayFrame {

// The size of a frame that can be compared: a window of the designed size,
// so every window pixel is one designed pixel.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;

// Before the platform starts: the offscreen driver, and what would differ
// from run to run or build to build fixed: the version text reads
// "v1.0 Build "golden"" and the wall clock (savegame times) reads
// 2026/12/13 14:05:00.
void Prepare();

// After the replay's last update: draws one more frame, reads it back just
// before it is presented and compares it with `png` (or, with `store`,
// writes it there). Prints one line and returns the replay's status: 0 when
// equal or stored; 1 when it differs or nothing was read back (the frame
// drawn is written to the player's folder as "<name>.actual.png"); 2 when
// the window is not 320 x 200.
int Finish(TGraphicalApp& app, const std::string& png, bool store);

} // namespace ReplayFrame
