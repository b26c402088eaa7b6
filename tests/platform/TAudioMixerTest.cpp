/*
 * Exercises the audio mixer directly, with no device. Voices are allocated by index and given a
 * sound or a music source. Volume, pan, pause and stop shape each voice, and Mix renders it into
 * interleaved stereo float buffers. The helpers build mono test sounds at the mixer's 48000 rate
 * and mix a given number of frames. The last test keeps one thread mixing while another replaces
 * and frees sounds.
 */
#include "platform/TAudioMixer.h"
#include "platform/TAudioSound.h"
#include "platform/TMusicSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The sound has one channel at the same 48000 rate the mixers here use.
std::shared_ptr<TAudioSound> monoSound(std::vector<float> samples, bool loop = false) {
    return std::make_shared<TAudioSound>(std::move(samples), 1, 48000, loop);
}

std::vector<float> mix(TAudioMixer& mixer, int frames) {
    // Prefilling with 99 exposes any sample Mix leaves unwritten, since the tests expect exact
    // zeros for silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(TAudioMixer, VolumeAndPanSetTheGainOfEachSide) {
    struct Case {
        float volume, pan, left, right;
    };
    // Each case mixes one sample of 0.5. Pan 0.5 halves only the left side, giving 0.25 and 0.5. A
    // pan of 7 acts like 1, and volume -2 silences both sides. Volume 1.5 is not capped: left is
    // 0.5 × 1.5 = 0.75 and right is half that, 0.375.
    const Case cases[] = {
        {1.0f, 0.0f, 0.5f, 0.5f},  {0.5f, 0.0f, 0.25f, 0.25f},   {1.0f, 1.0f, 0.0f, 0.5f},
        {1.0f, -1.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.25f, 0.5f},    {1.0f, 7.0f, 0.0f, 0.5f}, // pan clamped to 1
        {-2.0f, 0.0f, 0.0f, 0.0f}, {1.5f, -0.5f, 0.75f, 0.375f},
    };
    for (const Case& c : cases) {
        TAudioMixer mixer(48000);
        const int voice = mixer.AllocVoice();
        mixer.PlaySound(voice, monoSound({0.5f, 0.5f}));
        mixer.SetVolume(voice, c.volume);
        mixer.SetPan(voice, c.pan);
        const auto out = mix(mixer, 1);
        EXPECT_FLOAT_EQ(out[0], c.left) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_FLOAT_EQ(out[1], c.right) << "volume " << c.volume << " pan " << c.pan;
    }
}

// A two-channel frame keeps its left and right samples unchanged. The second frame is silent
// because the sound has only one frame.
TEST(TAudioMixer, StereoSoundsKeepTheirSidesAndDepthIsOnlyKept) {
    TAudioMixer mixer(48000);
    const int voice = mixer.AllocVoice();
    mixer.PlaySound(voice, std::make_shared<TAudioSound>(std::vector<float>{0.2f, -0.4f}, 2, 48000, false));
    mixer.SetDepth(voice, -0.7f);
    EXPECT_FLOAT_EQ(mixer.Settings(voice).depth, -0.7f);
    const auto out = mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], -0.4f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(out[3], 0.0f);
}

// Frame one sums to 0.8 + 0.7 − 0.1 = 1.4 and is clipped to 1. Frame two sums to −1.4 and is
// clipped to −1.
TEST(TAudioMixer, LoudSumsAreClippedNotWrapped) {
    TAudioMixer mixer(48000);
    for (const float value : {0.8f, 0.7f, -0.1f}) {
        mixer.PlaySound(mixer.AllocVoice(), monoSound({value, -value}));
    }
    const auto out = mix(mixer, 2);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_EQ(out[2], -1.0f);
    EXPECT_EQ(out[3], -1.0f);
}

TEST(TAudioMixer, LoopingSoundsRepeatAndOthersEnd) {
    TAudioMixer mixer(48000);
    const int looping = mixer.AllocVoice();
    const int once = mixer.AllocVoice();
    mixer.PlaySound(looping, monoSound({0.1f, 0.2f, 0.3f}, true));
    mixer.PlaySound(once, monoSound({0.01f, 0.02f, 0.03f}));
    mixer.SetPan(once, 1.0f); // only on the right: the looping sound alone on the left
    // Seven frames cover two full loops of the three-sample sound plus its first sample again. The
    // one-shot sound adds 0.01–0.03 on the right for the first three frames only.
    const auto out = mix(mixer, 7);
    const float left[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    const float right[] = {0.11f, 0.22f, 0.33f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], left[i]) << i;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * i + 1)], right[i]) << i;
    }
    EXPECT_TRUE(mixer.Playing(looping));
    EXPECT_FALSE(mixer.Playing(once));
}

TEST(TAudioMixer, PauseKeepsThePlaceAndANewSoundReplacesTheOld) {
    TAudioMixer mixer(48000);
    const int voice = mixer.AllocVoice();
    mixer.PlaySound(voice, monoSound({0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.1f);
    mixer.SetPaused(voice, true);
    const auto paused = mix(mixer, 3);
    EXPECT_EQ(paused, std::vector<float>(6, 0.0f));
    EXPECT_TRUE(mixer.Playing(voice));
    // The paused pass wrote silence without moving the voice's position past the one frame already
    // mixed.
    EXPECT_EQ(mixer.Position(voice), 1);
    mixer.SetPaused(voice, false);
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.2f);
    // A new sound replaces the old one from its start. After its single sample has played, the
    // voice stops.
    mixer.PlaySound(voice, monoSound({-0.5f}));
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], -0.5f);
    EXPECT_FALSE(mixer.Playing(voice));
    mixer.PlaySound(voice, monoSound({0.5f, 0.5f}));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.Playing(voice));
    EXPECT_EQ(mix(mixer, 1)[0], 0.0f);
}

TEST(TAudioMixer, VoicesRunOutAndComeBack) {
    TAudioMixer mixer(48000);
    // Voices are handed out in index order from 0 up to MAX_VOICES − 1. When none are left,
    // AllocVoice returns −1.
    for (int i = 0; i < TAudioMixer::MAX_VOICES; ++i) {
        EXPECT_EQ(mixer.AllocVoice(), i);
    }
    EXPECT_EQ(mixer.AllocVoice(), -1);
    mixer.FreeVoice(5);
    // The freed index is the one the next allocation returns.
    EXPECT_EQ(mixer.AllocVoice(), 5);
}

TEST(TAudioMixer, AMusicTitleNotDecodedInTimePlaysSilenceAndCountsIt) {
    TAudioMixer mixer(48000);
    // Nothing is ever decoded into this source, so every pass finds it empty.
    auto music = std::make_shared<TMusicSource>(48000, 4800, false);
    const int voice = mixer.AllocVoice();
    mixer.CueMusic(voice, music);
    mixer.SetPaused(voice, false);
    const auto out = mix(mixer, 64);
    EXPECT_EQ(out, std::vector<float>(128, 0.0f));
    // The 64-frame pass counts as one underrun, and the voice keeps playing rather than ending.
    EXPECT_EQ(music->Underruns(), 1);
    EXPECT_TRUE(mixer.Playing(voice));
}

} // namespace

namespace {

// Another thread mixes all along (as a device does) while this one replaces,
// stops and frees what the voices play. Every sound a voice drops is only
// freed once no pass can still read it: the mixing thread reads only live
// samples (the sanitizer builds check that) and hears nothing but them.
TEST(TAudioMixer, SoundsDroppedWhileAnotherThreadMixesStayAliveUntilItHasPassed) {
    TAudioMixer mixer(48000);
    // Concurrent mode is switched on before the mixing thread starts and off only after it has
    // joined.
    mixer.SetConcurrent(true);
    std::atomic<bool> done{false};
    std::atomic<bool> strange{false};
    std::thread device([&] {
        std::vector<float> out(2 * 2048);
        while (!done.load()) {
            mixer.Mix(out.data(), 2048);
            for (const float v : out) {
                // Each sound holds 0.25; at most two voices sound at once.
                if (v != 0.0f && v != 0.25f && v != 0.5f) {
                    strange.store(true);
                }
            }
        }
    });
    for (int round = 0; round < 2000; ++round) {
        const int voice = mixer.AllocVoice();
        // The first sound varies in length from 1024 to 2047 samples and loops on even rounds. It
        // is replaced at once, so the mixing thread may or may not ever read it.
        mixer.PlaySound(voice, monoSound(std::vector<float>(1024 + round % 1024, 0.25f), round % 2 == 0));
        mixer.PlaySound(voice, monoSound(std::vector<float>(3000, 0.25f), true)); // replaces the first
        if (round % 3 == 0) {
            mixer.Stop(voice);
        }
        const int other = mixer.AllocVoice();
        mixer.PlaySound(other, monoSound(std::vector<float>(2048, 0.25f)));
        // Freeing both voices every round returns their slots, so 2000 rounds never exhaust the
        // voices.
        mixer.FreeVoice(voice);
        mixer.FreeVoice(other);
    }
    done.store(true);
    device.join();
    mixer.SetConcurrent(false);
    // Any mixed value other than 0, 0.25 or 0.5 sets this flag.
    EXPECT_FALSE(strange.load());
}

} // namespace
