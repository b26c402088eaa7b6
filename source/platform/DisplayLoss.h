#pragma once

// When the X server of the game's window goes away, the game ends at once
// with status 1 and one line on standard error. Left alone, the X library
// would run the normal exit path, whose window clean-up waits for a server
// that no longer answers: the game would keep running without a window.
// Does nothing for other video drivers.
void WatchForDisplayLoss(const char* videoDriver);
