/*
 * Plays the same seeded match of four computer players twice, once silent and once with the game's
 * sounds subscribed and the null audio engine pulled after every update, and checks that both runs
 * end with the same match checksum. The sound run must also leave a won or lost planet channel on
 * the game's sound source, and that source must be registered with the sound manager.
 */
#include "game/GameSounds.h"

#include "framework/sound/TSimpleSoundSource.h"
#include "framework/sound/TSoundManager.h"
#include "game/rules/TMatchChecksum.h"
#include "platform/TAudio.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A match of four computer players, played from a fixed seed for a minute
// of game time, with or without the game's sounds on the null engine.
class GameSoundsTest : public GameFixture {
protected:
    std::string PlayMatch(bool withSound) {
        TMatchSounds sounds;
        match = MatchState::BeginSetUp(4242, 0);
        if (withSound) {
            TSoundManager& sound = TSoundManager::GetInstance();
            for (const std::string name : {"planet_won", "planet_lost"}) {
                std::string error;
                const auto effect = Audio().LoadSound("assets/sfx/" + name + "_a.ogg", 2, error);
                EXPECT_TRUE(effect) << error;
                sound.AddSound(name, effect, name);
            }
            match->Subscribe(&sounds);
        }
        match->game->InitNewRandomGame(*match, 4, -1, -1, -1);
        MatchState::GiveComputerPlayers(*match);
        match->game->Start(*match);
        // Room for two floats per frame over the NULL_RATE / 30 frames pulled each update.
        std::vector<float> buffer(2 * TAudio::NULL_RATE / 30);
        for (int update = 1; update <= 1800; ++update) {
            // Integer milliseconds: update 1 gives 33 ms and update 1800 gives 60000 ms, one
            // minute of game time.
            SetClock(update * 1000 / 30);
            MatchState::RunUpdate(*match, update * 1000 / 30);
            if (withSound) {
                TSoundManager::GetInstance().Update();
                Audio().Pull(buffer.data(), TAudio::NULL_RATE / 30);
            }
        }
        // Runs in both modes, including the silent run that never subscribed.
        match->Unsubscribe(&sounds);
        return TMatchChecksum::OfMatch(*match, nullptr);
    }
};

TEST_F(GameSoundsTest, SoundNeverChangesAMatch) {
    const std::string silent = PlayMatch(false);
    const std::string withSound = PlayMatch(true);
    EXPECT_EQ(withSound, silent);
    // The match did play its effects through the game's sound source.
    const auto source = GameSounds::Source();
    const bool played =
        source->GetSfxChannelByName("planet_won") || source->GetSfxChannelByName("planet_lost");
    EXPECT_TRUE(played);
    EXPECT_TRUE(TSoundManager::GetInstance().GetSoundSource(source->GetGUID()));
}

} // namespace
