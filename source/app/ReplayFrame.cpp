/*
 * Pins down what would otherwise change a replay that ends in a picture, then grabs that picture
 * and judges it. Prepare must run before the platform starts, because it picks the video driver
 * through the environment and also fixes the version text and the wall clock. Finish runs after
 * the replay's last update. It draws one extra frame, captures it through the application's
 * before-flip hook, and turns the comparison into the replay status the caller returns.
 */
#include "app/ReplayFrame.h"

#include "app/TGraphicalApp.h"
#include "app/TReplayPlayer.h"
#include "framework/base/TIncBin.h"
#include "framework/files/TDataFolder.h"
#include "framework/time/Time.h"
#include "platform/TPixmap.h"
#include "platform/TPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace ReplayFrame {

void Prepare() {
    // The last argument 1 overwrites a driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TIncBin::Register("source/version.txt", "golden");
    // Value-initialised, so every field not set below, such as the seconds, is zero.
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 13;
    moment.tm_hour = 14;
    moment.tm_min = 5;
    moment.tm_wday = 0;
    moment.tm_yday = 346;
    moment.tm_isdst = 0;
    Time::FixSystemTime(moment);
}

int Finish(TGraphicalApp& app, const std::string& png, bool store) {
    TPlatform& platform = Platform();
    std::shared_ptr<TPixmap> drawn;
    int width = 0;
    int height = 0;
    // The hook captures locals by reference, so it must be cleared before this function returns;
    // the line after the render does that.
    app._beforeFlipFunction = [&] {
        width = platform.GraphicsWidth();
        height = platform.GraphicsHeight();
        drawn = platform.GrabPixmap(0, 0, width, height);
    };
    app.__Render();
    app._beforeFlipFunction = nullptr;
    // A null pixmap means the grab failed. This is checked before the size, so a failed grab
    // counts as a mismatch and not as a refused window.
    if (!drawn) {
        std::printf("frame: nothing could be read back from the window\n");
        return TReplayPlayer::MISMATCH;
    }
    if (width != WIDTH || height != HEIGHT) {
        std::printf("frame: the window is %d x %d; a session for a frame is recorded in a %d x %d window "
                    "(--window %dx%d)\n",
                    width, height, WIDTH, HEIGHT, WIDTH, HEIGHT);
        return TReplayPlayer::REFUSED;
    }
    // Storing never compares. Whatever was drawn becomes the new reference, and the run passes.
    if (store) {
        if (!drawn->SavePNG(png, 9)) {
            std::printf("frame: \"%s\" cannot be written\n", png.c_str());
            return TReplayPlayer::MISMATCH;
        }
        std::printf("frame stored in %s\n", png.c_str());
        return TReplayPlayer::MATCHED;
    }
    const auto stored = TPixmap::Load(png);
    // -1 stands for a picture that is missing or unreadable, which keeps it apart from any real
    // count, since those are zero or more.
    const int64_t differing = stored ? drawn->CountColourDifferences(*stored) : -1;
    if (differing == 0) {
        std::printf("frame equal to %s\n", png.c_str());
        return TReplayPlayer::MATCHED;
    }
    // Only the file name's stem is kept. For example, "shots/menu.png" gives "menu.actual.png"
    // inside the data folder, whatever folder the reference lives in.
    const std::string actual = TDataFolder::Path(std::filesystem::path(png).stem().string() + ".actual.png");
    // A failed write still ends in a mismatch; the message then names no file.
    const std::string written =
        drawn->SavePNG(actual, 9) ? actual : std::string("nowhere (cannot be written)");
    if (differing < 0) {
        std::printf("frame: no readable picture %s; the frame drawn is in %s\n", png.c_str(),
                    written.c_str());
    } else {
        std::printf("frame: %lld pixels differ from %s; the frame drawn is in %s\n",
                    static_cast<long long>(differing), png.c_str(), written.c_str());
    }
    return TReplayPlayer::MISMATCH;
}

} // namespace ReplayFrame
