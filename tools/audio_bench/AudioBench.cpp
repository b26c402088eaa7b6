// The cost of the game's audio: mixing one second of output with two music
// titles and eight effects playing; decoding a whole music title to the
// output rate; loading the game's effects and the memory their decoded
// samples hold. Run from the repository root (it reads assets/).

#include "platform/TAudioMixer.h"
#include "platform/TAudioSound.h"
#include "platform/TMusicSource.h"
#include "platform/TVorbisDecoder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 48000;

const std::vector<std::string> EFFECTS = {
    "assets/sfx/ship_start_a.ogg",  "assets/sfx/ship_start_b.ogg",  "assets/sfx/ship_start_c.ogg",
    "assets/sfx/planet_won_a.ogg",  "assets/sfx/planet_won_b.ogg",  "assets/sfx/planet_won_c.ogg",
    "assets/sfx/planet_lost_a.ogg", "assets/sfx/planet_lost_b.ogg", "assets/sfx/planet_lost_c.ogg",
};

std::shared_ptr<TMusicSource> filledTitle(const std::string& path, int frames) {
    auto music = std::make_shared<TMusicSource>(RATE, frames, false);
    std::string error;
    if (!music->Open(path, error)) {
        return nullptr;
    }
    music->Fill();
    return music;
}

// One second of output in 512-frame passes, as a device asks for it: two
// music titles (decoded beforehand, outside the measured time) and eight
// looping effects, panned and at several volumes.
void BM_MixOneSecond(benchmark::State& state) {
    std::vector<std::shared_ptr<TAudioSound>> effects;
    for (size_t i = 0; i < 8; ++i) {
        std::string error;
        auto sound = TAudioSound::LoadFile(EFFECTS[i], RATE, SOUND_LOOP, error);
        if (!sound) {
            state.SkipWithError(("cannot load " + EFFECTS[i] + ": " + error).c_str());
            return;
        }
        effects.push_back(std::move(sound));
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        TAudioMixer mixer(RATE);
        for (const std::string title : {"assets/music/drift_lanes.ogg", "assets/music/quiet_orbit.ogg"}) {
            const int voice = mixer.AllocVoice();
            mixer.CueMusic(voice, filledTitle(title, RATE + 512));
            mixer.SetPaused(voice, false);
            mixer.SetVolume(voice, 0.5f);
        }
        for (size_t i = 0; i < effects.size(); ++i) {
            const int voice = mixer.AllocVoice();
            mixer.PlaySound(voice, effects[i]);
            mixer.SetVolume(voice, 0.2f + 0.1f * static_cast<float>(i));
            mixer.SetPan(voice, -1.0f + 0.25f * static_cast<float>(i));
        }
        state.ResumeTiming();
        for (int done = 0; done < RATE; done += 512) {
            mixer.Mix(out.data(), 512);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["seconds_of_output"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMicrosecond);

// A whole music title decoded and converted to 48 kHz, as the streamer does
// it piece by piece.
void BM_DecodeMusicTitle(benchmark::State& state) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!TAudioSound::ReadFileCapped("assets/music/drift_lanes.ogg", TAudioLimits::MUSIC_FILE_BYTES, bytes,
                                     error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto shared = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    double seconds = 0.0;
    for (auto _ : state) {
        TVorbisDecoder decoder;
        if (!decoder.Open(shared, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        TLinearResampler resampler(decoder.Rate(), RATE, decoder.Channels());
        std::vector<float> native;
        std::vector<float> converted;
        int64_t frames = 0;
        for (;;) {
            native.clear();
            const int64_t got = decoder.Read(native, 2048);
            if (got <= 0) {
                break;
            }
            frames += got;
            converted.clear();
            resampler.Process(native.data(), got, converted);
            benchmark::DoNotOptimize(converted.data());
        }
        seconds = static_cast<double>(frames) / decoder.Rate();
    }
    state.counters["title_seconds"] = seconds;
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeMusicTitle)->Unit(benchmark::kMillisecond);

// Every effect of the game decoded at 48 kHz; the counter is the memory
// their samples hold.
void BM_LoadEffects(benchmark::State& state) {
    size_t bytes = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        bytes = 0;
        seconds = 0.0;
        for (const std::string& path : EFFECTS) {
            std::string error;
            const auto sound = TAudioSound::LoadFile(path, RATE, 0, error);
            if (!sound) {
                state.SkipWithError(("cannot load " + path + ": " + error).c_str());
                return;
            }
            bytes += sound->MemoryBytes();
            seconds += static_cast<double>(sound->Frames()) / RATE;
        }
    }
    state.counters["effects"] = static_cast<double>(EFFECTS.size());
    state.counters["decoded_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["effect_seconds"] = seconds;
}
BENCHMARK(BM_LoadEffects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
