// Fuzz target: savegame files. The summary reader and the loader read every
// input without crashing; an input the loader refuses leaves the running
// match exactly as it was (its checksum and the game, playfield and HUD
// objects), and an input it accepts gives a match that passes its checks.
#include "framework/event/TEventManager.h"
#include "framework/log/TLogger.h"
#include "game/hud/THud.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatchChecksum.h"
#include "game/savegame/GameStateCheck.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TSpace.h"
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

// The running match every input is loaded over: a small random game.
void startMatch() {
    MatchState::ResetForFreshMatch(MatchState::Hooks::CLEAR);
    SetHud(nullptr);
    EventManager().SetQueuedEvents({});
    MatchState::BeginSetUp(3);
    Game().InitNewRandomGame(2, 6, -1, -1);
    MatchState::GiveComputerPlayers();
    Game().Start();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Log lines are not wanted on the terminal or in files while fuzzing.
    TLogger::setLogMode(0);
    TLogger::setPrintMode(0);
    std::freopen("/dev/null", "w", stdout);
    SetPlatform(std::make_unique<TNullPlatform>());
    filePath = "/tmp/orbivane-savegame-fuzz-" + std::to_string(::getpid()) + ".xml";
    startMatch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TSaveGame::GetGameSummary(filePath);
    const std::string before = TMatchChecksum::OfCurrentMatch();
    const TGame* game = GetGameInstance().get();
    const TSpace* space = Space();
    const THud* hud = GetHudInstance().get();
    const auto loaded = TSaveGame::Load(filePath);
    if (!loaded) {
        if (TMatchChecksum::OfCurrentMatch() != before || GetGameInstance().get() != game ||
            Space() != space || GetHudInstance().get() != hud) {
            std::fprintf(stderr, "a refused savegame changed the running match\n");
            std::abort();
        }
        return 0;
    }
    if (!GameStateCheck::FindProblem(*loaded).empty()) {
        std::fprintf(stderr, "an unsound savegame was loaded\n");
        std::abort();
    }
    // A few updates of the restored match must run, then the next input
    // starts from a fresh match again.
    for (int i = 0; i < 3; ++i) {
        MatchState::RunUpdate();
    }
    startMatch();
    return 0;
}
