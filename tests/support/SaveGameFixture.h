#pragma once

#include "framework/entities/TEntityBase.h"
#include "framework/event/TEventManager.h"
#include "framework/log/TLogger.h"
#include "game/players/TSelection.h"
#include "game/rules/MatchState.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchChecksum.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "game/space/TSpacecraft.h"
#include "support/GameFixture.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A running match of three computer players on a random galaxy, a
// directory of its own for the savegames of each test, and log lines
// printed to the standard output so that tests can read them.
class SaveGameFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dir = scratch.Open();
        EventManager().SetQueuedEvents({});
    }

    void TearDown() override {
        EventManager().SetQueuedEvents({});
        scratch.Close();
        GameFixture::TearDown();
    }

    // A fresh match of `players` computer players from the seed, started
    // with the clocks at 0 and run for `count` updates.
    void StartMatch(int32_t seed = 21, int32_t players = 3, int32_t count = 90) {
        updates = 0;
        SetClock(0);
        Time::Initialize();
        EventManager().SetQueuedEvents({});
        match = MatchState::BeginSetUp(seed, 0);
        match->game->InitNewRandomGame(*match, players, 12, -1, -1);
        MatchState::GiveComputerPlayers(*match);
        match->game->Start(*match);
        ShowHomePlanet(*match, seat);
        match->clock.paused = 0;
        Step(count);
    }

    // Saves the test's match with its seat and no HUD.
    int32_t Save(const std::string& path) { return TSaveGame::Save(path, *match, nullptr, &seat, "ingame"); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // Runs `work` and returns what it printed (log lines included).
    template <class F>
    static std::string Printed(F&& work) {
        testing::internal::CaptureStdout();
        work();
        return testing::internal::GetCapturedStdout();
    }

    // What a load must leave as it was: the running match and the program's
    // clocks and counters.
    struct Untouched {
        explicit Untouched(const TMatch& match)
            : checksum(TMatchChecksum::OfMatch(match, nullptr)),
              lastGameUpdate(match.clock.lastGameMillisecsUpdate) {}
        std::string checksum;
        size_t events = EventManager().GetQueuedEvents().size();
        int32_t entityLastID = TEntityBase::LastID;
        int64_t lastGameUpdate;
        bool operator==(const Untouched&) const = default;
    };

    std::filesystem::path dir;
    // The human's seat of the test's match.
    TSelection seat;

private:
    testsupport::ScratchDirectory scratch;
};
