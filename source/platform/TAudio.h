#pragma once

#include "platform/TAudioSound.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAudioChannel;
class TAudioMixer;
class TAudioStreamer;
class TMusicSource;
class TRtAudioDevice;

// The audio platform: one stereo output fed by our mixer, reached through
// Audio(). An engine is chosen by name: the RtAudio back ends ("AUTOMATIC"
// lets RtAudio choose), or "NULL", the same mixer without a device, whose
// frames the caller pulls and whose clock the caller drives (tests and
// machines without sound). Every call is harmless while no engine runs.
// All calls belong to the main thread, except LoadSound, which the loader
// thread may run.
class TAudio {
public:
    static constexpr const char* NULL_ENGINE = "NULL";
    static constexpr int NULL_RATE = 48000;

    TAudio();
    ~TAudio();

    // Every engine name the output knows.
    static const std::vector<std::string>& EngineNames();

    // Chooses the back end for the next Start; false when the name is
    // unknown or its back end is not in this build.
    bool SelectEngine(const std::string& name);
    // RtAudio's own warnings on standard error, on or off.
    void ShowWarnings(bool on) { warnings = on; }
    // Starts the chosen engine (closing any running one); false with a reason.
    bool Start(std::string& error);
    // Closes the stream and joins the streamer; channels stay harmless.
    void Shutdown();
    bool Started() const { return started; }
    // Name of the running engine ("" when none runs).
    const std::string& Engine() const { return engine; }
    bool IsNull() const { return started && engine == NULL_ENGINE; }
    // Frames per second of the output (the null rate when none runs).
    int Rate() const { return rate.load(std::memory_order_acquire); }

    // A new channel; null when no engine runs or all are in use.
    std::shared_ptr<TAudioChannel> AllocChannel();
    // Decodes a whole effect file for the output's rate (flags: SOUND_LOOP).
    // Safe on any thread. Null with a reason in `error`.
    std::shared_ptr<TAudioSound> LoadSound(const std::string& path, int flags, std::string& error) const;
    // Plays the sound on the channel from its start; false when either is missing.
    bool PlaySound(const std::shared_ptr<TAudioSound>& sound, TAudioChannel* channel);
    // Reads a music file (size-capped) into a new, paused channel that
    // streams it. Null with a reason in `error`. `lengthMillis` receives the
    // length of one pass (-1 when unknown).
    std::shared_ptr<TAudioChannel> CueMusic(const std::string& path, bool loop, std::string& error,
                                            int64_t* lengthMillis = nullptr);

    // Milliseconds of the output's clock: real time with a device, the
    // driven clock of the null engine.
    int64_t MilliSecs() const;

    // --- null engine ---
    // Decodes what the titles need, mixes `frames` stereo frames into `out`
    // and moves the clock on by their length. 0 when the null engine does
    // not run.
    int Pull(float* out, int frames);
    // Moves the driven clock on without mixing.
    void AdvanceClock(int64_t milliseconds);
    // Makes the null engine behave as a device that has just vanished.
    void SimulateDeviceLost() { simulatedLoss = true; }

    // --- device loss ---
    // Checks the running output; when its device is gone the output is
    // stopped and true is returned, once. Every later call stays harmless.
    bool CheckDeviceLost();

    TAudioMixer* Mixer() const { return mixer.get(); }

private:
    std::string selected = "AUTOMATIC";
    std::string engine;
    bool warnings = false;
    bool started = false;
    bool simulatedLoss = false;
    std::atomic<int> rate{NULL_RATE};
    std::shared_ptr<TAudioMixer> mixer;
    std::unique_ptr<TAudioStreamer> streamer;
    std::unique_ptr<TRtAudioDevice> device;
    int64_t nullFrames = 0;
    int64_t nullClockOffset = 0;
    int64_t realClockStart = 0;
};

// The audio output of the game.
TAudio& Audio();
