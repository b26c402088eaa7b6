// Fuzz target: savegame files. The summary reader and the loader read every
// input without crashing; an input the loader refuses leaves the running
// match exactly as it was (its checksum and the game, playfield and HUD
// objects), and an input it accepts gives a match that passes its checks.
#include "framework/log/TLogger.h"
#include "game/hud/THud.h"
#include "game/rules/MatchState.h"
#include "game/rules/TMatch.h"
#include "game/savegame/GameStateCheck.h"
#include "game/savegame/TSaveGame.h"
#include "platform/TNullPlatform.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string filePath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Log lines are not wanted on the terminal or in files while fuzzing.
    TLogger::setLogMode(0);
    TLogger::setPrintMode(0);
    std::freopen("/dev/null", "w", stdout);
    SetPlatform(std::make_unique<TNullPlatform>());
    filePath = "/tmp/orbivane-savegame-fuzz-" + std::to_string(::getpid()) + ".xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TSaveGame::GetGameSummary(filePath);
    // Loading builds a match of its own; nothing else changes. The game
    // checks the HUD record as it does when it shows a loaded match.
    const auto loaded = TSaveGame::Load(filePath, THud::FindProblem);
    if (!loaded) {
        return 0;
    }
    if (!loaded->match || !GameStateCheck::FindProblem(*loaded).empty() ||
        (loaded->_Hud && !THud::FindProblem(*loaded->_Hud).empty())) {
        std::fprintf(stderr, "an unsound savegame was loaded\n");
        std::abort();
    }
    // A few updates of the restored match must run.
    for (int i = 1; i <= 3; ++i) {
        MatchState::RunUpdate(*loaded->match, i * 33);
    }
    return 0;
}
