/*
 * Tests the audio layer above the mixer: decoding Ogg Vorbis effects at an output rate, the linear
 * resampler, load errors with their reasons, and music cued on channels under the null engine. It
 * also covers engine selection, device loss, and a streamer thread feeding the mixer. The fixture
 * gives each test its own temporary directory and writes encoded test files there. After every
 * test it shuts the audio down and deletes the directory.
 */
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"
#include "platform/TAudioMixer.h"
#include "platform/TAudioSound.h"
#include "platform/TAudioStreamer.h"
#include "platform/TMusicSource.h"

#include "support/OggTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class TAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process ID keep the directories of different tests and concurrent runs
        // apart.
        dir = std::filesystem::temp_directory_path() /
              ("orbivane-audio-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Shutting down after every test keeps an engine started by one test from carrying into
        // the next.
        Audio().Shutdown();
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(dir, error);
    }
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const std::string path = (dir / name).string();
        OggTestFiles::Write(path, bytes);
        return path;
    }
    void startNull() {
        ASSERT_TRUE(Audio().SelectEngine(TAudio::NULL_ENGINE));
        std::string error;
        ASSERT_TRUE(Audio().Start(error)) << error;
    }

    std::filesystem::path dir;
};

TEST_F(TAudioTest, EffectsAreConvertedToTheOutputRateAtTheRightLength) {
    struct Case {
        int channels, rate, target, frames;
    };
    // 22050 frames at 22050 Hz become 44100 at 44100 Hz, and 4410 frames at 44100 Hz become 4800
    // at 48000 Hz. Equal rates keep all 1000 frames.
    const Case cases[] = {{1, 22050, 44100, 22050}, {2, 44100, 48000, 4410}, {1, 48000, 48000, 1000}};
    for (const Case& c : cases) {
        const auto bytes = OggTestFiles::Encode(
            OggTestFiles::Sine(c.frames, c.channels, c.rate, 220.0f, 0.5f), c.channels, c.rate);
        std::string error;
        const auto sound = TAudioSound::DecodeOggVorbis(bytes, c.target, SOUND_LOOP, error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->Rate(), c.target);
        EXPECT_EQ(sound->Channels(), c.channels);
        EXPECT_TRUE(sound->Loops());
        EXPECT_EQ(sound->Frames(), static_cast<int64_t>(std::llround(double(c.frames) * c.target / c.rate)));
        // The tone keeps its time: output frame k sounds at k / target seconds.
        for (const int64_t k : {sound->Frames() / 3, sound->Frames() / 3 + 37}) {
            // The expected value is the sine at the output frame's time, with 6.2831853 as 2π.
            const float expected = 0.5f * std::sin(6.2831853f * 220.0f * static_cast<float>(k) / c.target);
            EXPECT_NEAR(sound->Samples()[static_cast<size_t>(k * c.channels)], expected, 0.05f) << k;
        }
    }
}

TEST(TLinearResampler, ChunksGiveTheSameResultAsOneGo) {
    std::vector<float> input(1000);
    for (size_t i = 0; i < input.size(); ++i) {
        input[i] = std::sin(0.05f * static_cast<float>(i));
    }
    TLinearResampler whole(22050, 48000, 1);
    std::vector<float> expected;
    whole.Process(input.data(), 1000, expected);
    whole.Finish(expected);
    TLinearResampler pieces(22050, 48000, 1);
    std::vector<float> actual;
    // Seven chunks of 137 cover 959 frames, and an eighth of 41 frames ends at 1000. The resampler
    // must carry its state across these boundaries.
    for (int start = 0; start < 1000; start += 137) {
        pieces.Process(input.data() + start, std::min(137, 1000 - start), actual);
    }
    pieces.Finish(actual);
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual, expected);
    // 1000 × 48000 / 22050 ≈ 2176.9, which rounds to 2177 frames.
    EXPECT_EQ(actual.size(), 2177u); // round(1000 * 48000 / 22050)
}

TEST_F(TAudioTest, BadEffectFilesFailWithAReason) {
    const auto good = OggTestFiles::Encode(OggTestFiles::Sine(4000, 1, 8000, 440.0f, 0.5f), 1, 8000);
    ASSERT_FALSE(good.empty());
    auto lowRate = good;
    // This copy's header claims a rate of 1 Hz, which the loader must report by that value.
    OggTestFiles::PatchRate(lowRate, 1);
    const std::vector<unsigned char> truncated(good.begin(), good.begin() + 60);
    const std::string text = "this is not a sound";
    const auto six = OggTestFiles::Encode(OggTestFiles::Sine(2000, 6, 44100, 440.0f, 0.5f), 6, 44100);
    ASSERT_FALSE(six.empty());
    const auto tooLong = OggTestFiles::Encode(
        std::vector<float>(static_cast<size_t>(8000 * (TAudioLimits::EFFECT_SECONDS + 1))), 1, 8000);
    const std::string huge = (dir / "huge.ogg").string();
    OggTestFiles::Write(huge, good);
    // The file starts with a valid sound and is padded one byte beyond EFFECT_FILE_BYTES, so only
    // the size check can reject it.
    std::filesystem::resize_file(huge, TAudioLimits::EFFECT_FILE_BYTES + 1);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(dir / "missing.ogg").string(), "not found"},
        {write("truncated.ogg", truncated), "Ogg Vorbis"},
        {write("text.ogg", std::vector<unsigned char>(text.begin(), text.end())), "Ogg Vorbis"},
        {write("six.ogg", six), "6 channels"},
        {write("onehertz.ogg", lowRate), "1 Hz"},
        {write("long.ogg", tooLong), "longer than"},
        {huge, "larger than"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each failure must return no sound and an error containing the case's reason text.
        EXPECT_FALSE(TAudioSound::LoadFile(c.path, 48000, 0, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(TAudioTest, MusicStreamsFromAPausedChannelToItsEnd) {
    startNull();
    const int frames = 8000; // one second at 8000 Hz, 6 seconds of output at 48000 Hz
    const std::string path =
        write("title.ogg", OggTestFiles::Encode(OggTestFiles::Sine(frames, 2, 8000, 200.0f, 0.5f), 2, 8000));
    std::string error;
    int64_t length = 0;
    auto channel = Audio().CueMusic(path, false, error, &length);
    ASSERT_TRUE(channel) << error;
    // 8000 frames at 8000 Hz give a length of 1000, one second.
    EXPECT_EQ(length, 1000);
    EXPECT_TRUE(channel->Paused());
    EXPECT_TRUE(channel->Playing());
    // Each pull is 4800 frames, 100 ms at the output rate.
    std::vector<float> out(2 * 4800);
    Audio().Pull(out.data(), 4800);
    EXPECT_EQ(channel->Position(), 0); // paused: nothing taken
    channel->Resume();
    float loudest = 0.0f;
    // The title fills ten pulls exactly, so the limit of 20 only bounds the loop if the channel
    // never stops.
    for (int pass = 0; pass < 20 && channel->Playing(); ++pass) {
        Audio().Pull(out.data(), 4800);
        for (const float v : out) {
            loudest = std::max(loudest, std::fabs(v));
        }
    }
    EXPECT_FALSE(channel->Playing());
    // 48000 frames is the one-second title at the output rate.
    EXPECT_EQ(channel->Position(), 48000);
    EXPECT_GT(loudest, 0.3f);
    EXPECT_EQ(channel->Music()->Underruns(), 0);
    EXPECT_EQ(Audio().MilliSecs(), 1100); // one paused and ten playing pulls of 100 ms
    Audio().AdvanceClock(250);
    // AdvanceClock adds its 250 ms on top of the time counted by pulls.
    EXPECT_EQ(Audio().MilliSecs(), 1350);
}

TEST_F(TAudioTest, LoopingMusicPlaysOnAndMusicFilesAreSizeCapped) {
    startNull();
    const std::string path =
        write("loop.ogg", OggTestFiles::Encode(OggTestFiles::Sine(800, 1, 8000, 200.0f, 0.5f), 1, 8000));
    std::string error;
    auto channel = Audio().CueMusic(path, true, error);
    ASSERT_TRUE(channel) << error;
    channel->Resume();
    std::vector<float> out(2 * 4800);
    for (int pass = 0; pass < 5; ++pass) {
        // The title is 800 frames at 8000 Hz, a tenth of a second, which is 4800 output frames per
        // pull.
        Audio().Pull(out.data(), 4800); // five times the title's length
    }
    EXPECT_TRUE(channel->Playing());
    // The position counts every frame played, 24000, rather than restarting at each loop.
    EXPECT_EQ(channel->Position(), 5 * 4800);

    const std::string huge = (dir / "huge.ogg").string();
    OggTestFiles::Write(huge, {1, 2, 3});
    // The file is 500 MiB of mostly zeros and must be refused by its size.
    std::filesystem::resize_file(huge, 500ll << 20);
    EXPECT_FALSE(Audio().CueMusic(huge, false, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST_F(TAudioTest, EnginesAreChosenByNameAndALostDeviceStopsOutputOnce) {
    EXPECT_FALSE(Audio().SelectEngine("NO_SUCH_ENGINE"));
    EXPECT_FALSE(Audio().SelectEngine("WINDOWS_DS")); // never in a Linux build
    // No engine has been started yet, so no channel can be allocated.
    EXPECT_FALSE(Audio().AllocChannel());
    startNull();
    EXPECT_EQ(Audio().Engine(), "NULL");
    EXPECT_EQ(Audio().Rate(), TAudio::NULL_RATE);
    auto channel = Audio().AllocChannel();
    ASSERT_TRUE(channel);
    std::string error;
    auto sound = std::make_shared<TAudioSound>(std::vector<float>(100, 0.25f), 1, 48000, true);
    EXPECT_TRUE(Audio().PlaySound(sound, channel.get()));
    EXPECT_FALSE(Audio().CheckDeviceLost());
    Audio().SimulateDeviceLost();
    // A lost device is reported once. Later checks return false, and the engine counts as stopped.
    EXPECT_TRUE(Audio().CheckDeviceLost());
    EXPECT_FALSE(Audio().CheckDeviceLost());
    EXPECT_FALSE(Audio().Started());
    // Everything stays harmless.
    std::vector<float> out(20);
    // While stopped, Pull delivers no frames, and playing, allocating and cueing all fail.
    EXPECT_EQ(Audio().Pull(out.data(), 10), 0);
    EXPECT_FALSE(Audio().PlaySound(sound, channel.get()));
    EXPECT_FALSE(Audio().AllocChannel());
    EXPECT_FALSE(Audio().CueMusic("assets/music/drift_lanes.ogg", false, error));
    channel->SetVolume(0.5f);
    channel->Stop();
}

} // namespace

namespace {

// The streamer thread fills a title while this thread mixes it, as a
// device's thread would: the output is the same as when both happen on one
// thread, in order and without a gap.
TEST_F(TAudioTest, TheStreamerThreadFeedsTheMixerWithoutGaps) {
    const std::string path =
        write("title.ogg", OggTestFiles::Encode(OggTestFiles::Sine(8000, 2, 8000, 250.0f, 0.5f), 2, 8000));
    // mixAll plays the same title through a fresh mixer, music source and streamer. In threaded
    // mode the streamer's thread fills the source. Otherwise FillAll fills it on this thread
    // before each pass. Both results must match.
    const auto mixAll = [&](bool threaded) {
        TAudioMixer mixer(48000);
        auto music = std::make_shared<TMusicSource>(48000, 6000, false);
        std::string error;
        EXPECT_TRUE(music->Open(path, error)) << error;
        TAudioStreamer streamer;
        if (threaded) {
            // The streamer thread is started before the title is added to it.
            streamer.Start();
        }
        streamer.Add(music);
        const int voice = mixer.AllocVoice();
        mixer.CueMusic(voice, music);
        mixer.SetPaused(voice, false);
        std::vector<float> all;
        std::vector<float> pass(2 * 512);
        while (mixer.Playing(voice)) {
            if (threaded) {
                // Wait as a device would until a pass is ready (or the title is over).
                while (music->Buffered() < 512 && !music->Decoded()) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            } else {
                streamer.FillAll();
            }
            mixer.Mix(pass.data(), 512);
            all.insert(all.end(), pass.begin(), pass.end());
        }
        EXPECT_EQ(music->Underruns(), 0);
        // The 8000-frame title at 8000 Hz plays as 48000 frames at the mixer's rate.
        EXPECT_EQ(mixer.Position(voice), 48000);
        return all;
    };
    const auto alone = mixAll(false);
    const auto threaded = mixAll(true);
    EXPECT_EQ(threaded.size(), alone.size());
    // Exact equality requires the threaded output to match sample for sample, with no gap or
    // reordering.
    EXPECT_TRUE(threaded == alone);
}

} // namespace
