#include "platform/DisplayLoss.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

int onDisplayLost(Display*) {
    // Only what is safe here: one write, then the end without clean-up.
    static const char line[] = "orbivane: the connection to the display was lost; the game ends\n";
    const ssize_t written = ::write(STDERR_FILENO, line, sizeof(line) - 1);
    static_cast<void>(written);
    std::_Exit(1);
}

} // namespace

void WatchForDisplayLoss(const char* videoDriver) {
    if (videoDriver && std::strcmp(videoDriver, "x11") == 0) {
        XSetIOErrorHandler(onDisplayLost);
    }
}
