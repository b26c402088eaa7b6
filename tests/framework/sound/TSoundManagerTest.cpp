/*
 * Tests TSoundManager on the NULL audio engine, driven by SoundFixture helpers (Manager, AddTitle,
 * PlayMs, Output, Count, Path). Sounds are registered by lowercase name and playlist. Update
 * advances playback, picks follow-up titles and steps cross-fades. Mute, missing files and a lost
 * device each change what later calls do. Tests advance play time with PlayMs or
 * Audio().AdvanceClock before calling Update.
 */
#include "framework/sound/TSoundManager.h"
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"
#include "platform/TAudioSound.h"
#include "support/SoundFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using TSoundManagerTest = SoundFixture;

// SetAudioEngine upper-cases the name and returns 1 only when the stored engine changes: "NULL"
// after "null" returns 0. The unknown "bogus" falls back to AUTOMATIC. With "NONE", the manager
// built afterwards logs once that sound is off and leaves audioEngineEnabled at 0. After that,
// playing, updating and channel queries do nothing.
TEST_F(TSoundManagerTest, EnginesAreChosenByNameAndNoneDisablesSound) {
    struct Case {
        std::string name;
        int32_t changed;
        std::string engine;
    };
    // Starting from AUTOMATIC makes "automatic" a no-change case.
    TSoundManager::audioEngine = "AUTOMATIC";
    const Case cases[] = {
        {"automatic", 0, "AUTOMATIC"},   {"null", 1, "NULL"}, {"NULL", 0, "NULL"}, {"bogus", 1, "AUTOMATIC"},
        {"linux_alsa", 1, "LINUX_ALSA"}, {"none", 1, "NONE"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TSoundManager::SetAudioEngine(c.name), c.changed) << c.name;
        EXPECT_EQ(TSoundManager::audioEngine, c.engine) << c.name;
    }
    // Manager() is first called inside Output, so the start-up log is captured.
    const std::string log = Output([&] { Manager(); });
    EXPECT_EQ(Count(log, "No working audio engine found. Disabling sound."), 1);
    EXPECT_EQ(Count(log, "failed."), 0); // "NONE" tries nothing
    EXPECT_EQ(TSoundManager::audioEngineEnabled, 0);
    // Every call stays harmless.
    AddTitle("a", 100, "default");
    EXPECT_EQ(Manager().PlayMusicPlaylist("default"), 0);
    Manager().Update();
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_FALSE(Manager().activeMusicChannel);
}

// With the fixture's default engine, the manager logs the chosen engine, enables audio and creates
// its music and SFX channels.
TEST_F(TSoundManagerTest, TheNullEngineStartsAndIsLogged) {
    const std::string log = Output([&] { Manager(); });
    EXPECT_NE(log.find("initialized with engine \"NULL\"."), std::string::npos) << log;
    EXPECT_EQ(TSoundManager::audioEngineEnabled, 1);
    EXPECT_EQ(Audio().Engine(), "NULL");
    EXPECT_TRUE(Manager().musicChannel1 && Manager().sfxChannel_Elevator2);
}

// AddSound sorts sounds by type, effects into GetSfx and music into GetMusicStream, keyed by
// lowercase name. The playlist string is split on commas, trimmed and lowercased, so "Hits, misc"
// and "hits,Menu " yield the four keys checked below, each prefixed by type. Lookups lowercase
// their argument too, as "HITS" shows.
TEST_F(TSoundManagerTest, SoundsAreKeptByLowerCaseNameAndInEachPlaylist) {
    auto effect = std::make_shared<TAudioSound>(std::vector<float>{0.1f}, 1, 48000, false);
    auto title = TMusicStream::Create("x.ogg", false);
    EXPECT_TRUE(Manager().AddSound("Boom", effect, "Hits, misc"));
    EXPECT_TRUE(Manager().AddSound("Theme", title, "hits,Menu "));
    EXPECT_EQ(Manager().GetSfx("BOOM", ""), effect);
    EXPECT_EQ(Manager().GetMusicStream("theme", ""), title);
    EXPECT_FALSE(Manager().GetSfx("theme", "")); // music is not an effect
    EXPECT_TRUE(Manager().HasMusicStream("THEME", ""));
    std::set<std::string> keys;
    for (const auto& [key, list] : Manager().playlists) {
        keys.insert(key);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"SFX_hits", "SFX_misc", "MUSIC_hits", "MUSIC_menu"}));
    EXPECT_EQ(Manager().GetRandomSfxFromPlaylist("HITS"), effect);
    EXPECT_EQ(Manager().GetRandomMusicFromPlaylist("menu", nullptr), title);

    // A null sound is refused with a log line and not stored. A missing playlist and an empty one
    // are each logged and give a null result.
    const std::string log = Output([&] {
        EXPECT_FALSE(Manager().AddSound("nothing", std::shared_ptr<TAudioSound>(), "default"));
        EXPECT_FALSE(Manager().GetRandomSfxFromPlaylist("nowhere"));
        Manager().AddSoundToPlaylist("empty", "boom", effect);
        // The list is emptied directly to reach the empty-list case, because AddSoundToPlaylist
        // has just put one effect into it.
        Manager().playlists["SFX_empty"].clear();
        EXPECT_FALSE(Manager().GetRandomSfxFromPlaylist("empty"));
    });
    EXPECT_NE(log.find("sound object is null. Cannot add sound \"nothing\"."), std::string::npos) << log;
    EXPECT_NE(log.find("Playlist \"nowhere\" not found."), std::string::npos) << log;
    EXPECT_NE(log.find("Playlist \"empty\" is empty."), std::string::npos) << log;
    EXPECT_EQ(Manager().soundFiles.count("nothing"), 0u);
}

// GetRandomMusicFromPlaylist avoids the title passed as the last one while another usable title
// exists. So drawing from "three" with a as the last gives only b and c over 60 draws. A list
// holding nothing but the last title returns it again, and unusable titles are skipped. Once every
// other title is unusable, the last one comes back. With no usable title and no last one, or with
// no list, the result is null.
TEST_F(TSoundManagerTest, RandomTitlesAvoidTheLastOneAndNeverHang) {
    auto a = TMusicStream::Create("a.ogg", false);
    auto b = TMusicStream::Create("b.ogg", false);
    auto c = TMusicStream::Create("c.ogg", false);
    Manager().AddSound("a", a, "three");
    Manager().AddSound("b", b, "three");
    Manager().AddSound("c", c, "three");
    // "default" and "Default" lowercase to the same list, so a is in it twice and is still its
    // only choice.
    Manager().AddSound("a", a, "default, Default"); // the same title twice in one list
    Manager().AddSound("b", b, "single");
    std::set<std::shared_ptr<TMusicStream>> drawn;
    for (int i = 0; i < 60; ++i) {
        const auto title = Manager().GetRandomMusicFromPlaylist("three", a);
        EXPECT_NE(title, a);
        drawn.insert(title);
        EXPECT_EQ(Manager().GetRandomMusicFromPlaylist("default", a), a);
        EXPECT_EQ(Manager().GetRandomMusicFromPlaylist("single", b), b);
    }
    EXPECT_EQ(drawn, (std::set<std::shared_ptr<TMusicStream>>{b, c}));
    b->usable = false;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Manager().GetRandomMusicFromPlaylist("three", a), c);
    }
    c->usable = false;
    EXPECT_EQ(Manager().GetRandomMusicFromPlaylist("three", a), a);
    EXPECT_FALSE(Manager().GetRandomMusicFromPlaylist("single", nullptr));
    EXPECT_FALSE(Manager().GetRandomMusicFromPlaylist("missing", nullptr));
}

// Six updates of 50 ms each pass the end of the 200 ms title. Update then starts the other menu
// title, not c from default, so follow-ups come from the current playlist.
TEST_F(TSoundManagerTest, ATitleThatEndsIsFollowedByAnotherOfThePlaylist) {
    const auto a = AddTitle("a", 200, "menu");
    const auto b = AddTitle("b", 200, "menu");
    AddTitle("c", 200, "default");
    EXPECT_EQ(Manager().PlayMusicPlaylist("menu"), 0);
    ASSERT_TRUE(Manager().IsPlaying());
    EXPECT_EQ(Manager().GetCurrentPlaylist(), "menu");
    const auto first = Manager().currentMusicStream;
    ASSERT_TRUE(first == a || first == b);
    for (int update = 0; update < 6; ++update) {
        PlayMs(50);
        Manager().Update();
    }
    // The first title ended after 200 ms; the other menu title plays now.
    ASSERT_TRUE(Manager().IsPlaying());
    EXPECT_EQ(Manager().currentMusicStream, first == a ? b : a);
    EXPECT_FALSE(Manager().activeMusicChannel->Paused());
}

// PlayMusic during playback only queues the new title, setting forceNextMusicTitle. Each 33 ms
// Update moves the fade by 15 per thousand. After step k the old channel is at (1000 - 15k)/1000
// of 0.5 and the new one at 15k/1000 of 0.8, so step 66 gives 0.005 and 0.792. The 67th Update
// ends the fade: it makes the new channel active, stops the old one and takes 0.8 as the music
// volume.
TEST_F(TSoundManagerTest, PlayMusicWhileATitlePlaysCrossFadesIn67Updates) {
    const auto a = AddTitle("a", 5000, "default");
    const auto b = AddTitle("b", 5000, "other");
    Manager().SetMusicVolume(0.5f);
    Manager().PlayMusic("a");
    const auto first = Manager().activeMusicChannel;
    ASSERT_TRUE(first && first->Playing());
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
    Manager().defaultMusicVolume = 0.8f; // the next title's volume
    Manager().PlayMusic("b");
    EXPECT_EQ(Manager().currentMusicStream, a); // not started at once
    EXPECT_FALSE(Manager().inactiveMusicChannel);
    EXPECT_EQ(Manager().forceNextMusicTitle, 1);
    for (int step = 1; step <= 66; ++step) {
        PlayMs(33);
        Manager().Update();
        ASSERT_EQ(Manager().fadeProcess, 1) << step;
        EXPECT_NEAR(first->Volume(), (1000 - 15 * step) / 1000.0f * 0.5f, 1e-6f) << step;
        EXPECT_NEAR(Manager().inactiveMusicChannel->Volume(), 15 * step / 1000.0f * 0.8f, 1e-6f) << step;
    }
    const auto second = Manager().inactiveMusicChannel;
    EXPECT_EQ(Manager().currentMusicStream, b);
    Manager().Update();
    EXPECT_EQ(Manager().fadeProcess, 0);
    EXPECT_EQ(Manager().activeMusicChannel, second);
    EXPECT_FALSE(first->Playing()); // the faded-out title is stopped
    EXPECT_FLOAT_EQ(Manager().musicVolume, 0.8f);
    EXPECT_FALSE(Manager().nextMusicTitleStream);
}

// MuteSfx returns 1 when the state changes and 0 when it was already set, and muting effects alone
// does not count as IsMuted. Mute(true) pauses the music channel rather than stopping it. While
// muted, PlayMusicPlaylist returns 1 instead of 0, and five updates leave the position unchanged.
// MuteMusic(false) resumes from there.
TEST_F(TSoundManagerTest, MutingPausesMusicAndUnmutingResumesIt) {
    AddTitle("a", 3000, "default");
    Manager().PlayMusicPlaylist("default");
    const auto channel = Manager().activeMusicChannel;
    ASSERT_TRUE(channel);
    PlayMs(100);
    const int64_t place = channel->Position();
    EXPECT_EQ(Manager().MuteSfx(true), 1);
    EXPECT_EQ(Manager().MuteSfx(true), 0);
    EXPECT_FALSE(Manager().IsMuted());
    const std::string log = Output([&] { Manager().Mute(true); });
    EXPECT_NE(log.find("Muting all sounds"), std::string::npos);
    EXPECT_NE(log.find("Muting music"), std::string::npos);
    EXPECT_TRUE(Manager().IsMuted());
    EXPECT_TRUE(channel->Paused());
    EXPECT_EQ(Manager().PlayMusicPlaylist("default"), 1);
    for (int i = 0; i < 5; ++i) {
        PlayMs(100);
        Manager().Update();
    }
    EXPECT_EQ(channel->Position(), place);
    EXPECT_EQ(Manager().MuteMusic(false), 1);
    EXPECT_EQ(Manager().MuteMusic(false), 0);
    EXPECT_FALSE(channel->Paused());
    PlayMs(100);
    EXPECT_GT(channel->Position(), place);
}

// A title whose file is missing fails to cue once, is marked unusable and is logged; the second
// PlayMusic logs nothing more. Later playlist picks skip it, so all ten rounds play the good title
// and none tries the missing file again.
TEST_F(TSoundManagerTest, AMissingTitleIsLoggedOnceAndTheOthersPlayOn) {
    auto missing = TMusicStream::Create(Path("gone.ogg"), false);
    Manager().AddSound("gone", missing, "default");
    const auto good = AddTitle("good", 150, "default");
    std::string log = Output([&] {
        Manager().PlayMusic("gone");
        Manager().PlayMusic("gone");
    });
    EXPECT_EQ(Count(log, "TMusicStream.GetChannel() failed to CueMusic \"" + Path("gone.ogg") + "\""), 1)
        << log;
    EXPECT_FALSE(missing->usable);
    EXPECT_FALSE(Manager().IsPlaying());
    log = Output([&] {
        for (int i = 0; i < 10; ++i) {
            Manager().PlayMusicPlaylist("default");
            EXPECT_EQ(Manager().currentMusicStream, good);
            PlayMs(200); // the good title ends
            Manager().Update();
        }
    });
    EXPECT_EQ(Count(log, "failed to CueMusic"), 0);
}

// A looping title of known length starts a fade to the next title when little time is left. With
// 1600 ms to go nothing happens, but with 1400 ms it does, so the threshold lies between those.
// With the looped playtime set to 0 the length counts as unknown, and five seconds of updates
// never fade.
TEST_F(TSoundManagerTest, LoopingTitlesFadeOverOnlyWhenTheirLengthIsKnown) {
    const auto looping = AddTitle("loop", 3000, "default", true);
    AddTitle("other", 3000, "default");
    Manager().PlayMusic("loop");
    EXPECT_EQ(looping->GetLoopedPlaytime(), 3000);
    Manager().Update();
    EXPECT_EQ(Manager().fadeProcess, 0);
    Audio().AdvanceClock(1400); // 1600 ms left: not yet
    Manager().Update();
    EXPECT_EQ(Manager().fadeProcess, 0);
    Audio().AdvanceClock(200); // 1400 ms left
    Manager().Update();
    EXPECT_EQ(Manager().fadeProcess, 1);
    EXPECT_EQ(looping->IsPlaying(), false);

    // Length unknown: never an automatic fade.
    TSoundManager::Shutdown();
    TSoundManager::SetAudioEngine("NULL");
    const auto unknown = AddTitle("loop2", 3000, "default", true);
    Manager().PlayMusic("loop2");
    unknown->SetLoopedPlaytime(0);
    for (int i = 0; i < 5; ++i) {
        Audio().AdvanceClock(1000);
        Manager().Update();
        EXPECT_EQ(Manager().fadeProcess, 0);
    }
}

// Update notices the lost device, logs it once over three updates and turns audioEngineEnabled
// off. PlayMusic then returns 0, and muting and updating still run.
TEST_F(TSoundManagerTest, ALostDeviceIsLoggedOnceAndSoundStops) {
    AddTitle("a", 3000, "default");
    Manager().PlayMusicPlaylist("default");
    Audio().SimulateDeviceLost();
    const std::string log = Output([&] {
        for (int i = 0; i < 3; ++i) {
            Manager().Update();
        }
    });
    EXPECT_EQ(Count(log, "The audio device was lost. Sound output stopped."), 1) << log;
    EXPECT_EQ(TSoundManager::audioEngineEnabled, 0);
    EXPECT_EQ(Manager().PlayMusic("a"), 0);
    Manager().Mute(true);
    Manager().Update();
}

} // namespace
