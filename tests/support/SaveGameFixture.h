#pragma once

#include "framework/entities/TEntityBase.h"
#include "framework/event/TEventManager.h"
#include "framework/log/TLogger.h"
#include "game/hud/THud.h"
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
        SetHud(nullptr);
        scratch.Close();
        GameFixture::TearDown();
    }

    // A fresh match of `players` computer players from the seed, started
    // with the clocks at 0 and run for `count` updates.
    void StartMatch(int32_t seed = 21, int32_t players = 3, int32_t count = 90) {
        updates = 0;
        SetClock(0);
        Time::Initialize();
        MatchState::ResetForFreshMatch(MatchState::Hooks::CLEAR);
        SetHud(nullptr);
        EventManager().SetQueuedEvents({});
        MatchState::BeginSetUp(seed);
        Game().InitNewRandomGame(players, 12, -1, -1);
        MatchState::GiveComputerPlayers();
        Game().Start();
        Game().SetPaused(0);
        Step(count);
    }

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

    // Everything a failed load must leave as it was.
    struct Globals {
        std::string checksum = TMatchChecksum::OfCurrentMatch();
        const TGame* game = GetGameInstance().get();
        const TSpace* space = Space();
        const THud* hud = GetHudInstance().get();
        size_t events = EventManager().GetQueuedEvents().size();
        int32_t entityLastID = TEntityBase::LastID;
        int64_t lastGameUpdate = GameTime::lastGameMillisecsUpdate;
        int32_t shipLastID = TShip::lastID;
        int32_t missileLastID = TMissile::lastID;
        int32_t craftLastID = TSpacecraft::lastID;
        bool operator==(const Globals&) const = default;
    };

    std::filesystem::path dir;

private:
    testsupport::ScratchDirectory scratch;
};
