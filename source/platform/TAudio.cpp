/*
 * Runs the one audio output. Start builds a mixer and a streamer, and, unless the null engine is
 * chosen, an RtAudio device that mixes on its own thread while the streamer decodes music ahead of
 * it. Channels are voices of that mixer; sounds and music go to a channel's voice, and each music
 * source is also handed to the streamer. With the null engine the caller mixes through Pull and
 * drives the clock with pulled frames plus AdvanceClock. Shutdown closes the device before it
 * touches the streamer or the mixer.
 */
#include "platform/TAudio.h"

#include "platform/TAudioChannel.h"
#include "platform/TAudioMixer.h"
#include "platform/TAudioStreamer.h"
#include "platform/TMusicSource.h"
#include "platform/TRtAudioDevice.h"

#include <chrono>

namespace {
// Half a second of music is decoded ahead.
constexpr int RING_SECONDS_DIVISOR = 2;

// Monotonic milliseconds; only differences between two readings are used.
int64_t steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

TAudio::TAudio() = default;

TAudio::~TAudio() {
    Shutdown();
}

const std::vector<std::string>& TAudio::EngineNames() {
    static const std::vector<std::string> names = {"AUTOMATIC",    "NONE",       "LINUX_ALSA",
                                                   "LINUX_PULSE",  "LINUX_OSS",  "MACOSX_CORE",
                                                   "WINDOWS_ASIO", "WINDOWS_DS", NULL_ENGINE};
    return names;
}

bool TAudio::SelectEngine(const std::string& name) {
    if (name != NULL_ENGINE && !TRtAudioDevice::HasEngine(name)) {
        return false;
    }
    selected = name;
    return true;
}

bool TAudio::Start(std::string& error) {
    // Restarting always tears the previous output down first, so a second Start never leaves two
    // devices open.
    Shutdown();
    // The null engine keeps NULL_RATE, so Rate() and MilliSecs() stay well defined without a
    // device.
    int outputRate = NULL_RATE;
    if (selected != NULL_ENGINE) {
        device = std::make_unique<TRtAudioDevice>();
        if (!device->Open(selected, warnings, error)) {
            device.reset();
            return false;
        }
        outputRate = device->Rate();
    }
    mixer = std::make_shared<TAudioMixer>(outputRate);
    streamer = std::make_unique<TAudioStreamer>();
    // Rate is atomic because LoadSound may read it on the loader thread; it is stored once the new
    // mixer exists.
    rate.store(outputRate, std::memory_order_release);
    if (device) {
        // The mixer must know another thread mixes before that thread starts, so dropped sounds
        // are retired rather than freed at once.
        mixer->SetConcurrent(true);
        if (!device->Start(*mixer, error)) {
            device.reset();
            mixer.reset();
            streamer.reset();
            return false;
        }
        // Only a real device gets a streaming thread; the null engine decodes inside Pull through
        // FillAll.
        streamer->Start();
    }
    engine = selected;
    started = true;
    simulatedLoss = false;
    nullFrames = 0;
    nullClockOffset = 0;
    // The real clock counts from here, and the null clock restarts at 0.
    realClockStart = steadyMillis();
    return true;
}

void TAudio::Shutdown() {
    if (device) {
        device->Close();
        device.reset();
    }
    if (streamer) {
        streamer->Stop();
    }
    if (mixer) {
        mixer->SetConcurrent(false);
    }
    started = false;
    engine.clear();
}

std::shared_ptr<TAudioChannel> TAudio::AllocChannel() {
    if (!started || !mixer) {
        return nullptr;
    }
    const int voice = mixer->AllocVoice();
    if (voice < 0) {
        return nullptr;
    }
    return std::make_shared<TAudioChannel>(mixer, voice);
}

std::shared_ptr<TAudioSound> TAudio::LoadSound(const std::string& path, int flags, std::string& error) const {
    return TAudioSound::LoadFile(path, Rate(), flags, error);
}

bool TAudio::PlaySound(const std::shared_ptr<TAudioSound>& sound, TAudioChannel* channel) {
    if (!started || !sound || !channel) {
        return false;
    }
    channel->Mixer().PlaySound(channel->Voice(), sound);
    return true;
}

std::shared_ptr<TAudioChannel> TAudio::CueMusic(const std::string& path, bool loop, std::string& error,
                                                int64_t* lengthMillis) {
    if (!started) {
        error = "no audio engine";
        return nullptr;
    }
    // Ring capacity is Rate() / 2 frames, e.g. 24000 at 48000 Hz, half a second ahead.
    auto music = std::make_shared<TMusicSource>(Rate(), Rate() / RING_SECONDS_DIVISOR, loop);
    if (!music->Open(path, error)) {
        return nullptr;
    }
    auto channel = AllocChannel();
    if (!channel) {
        error = "no free channel";
        return nullptr;
    }
    if (lengthMillis) {
        *lengthMillis = music->LengthMillis();
    }
    channel->Mixer().CueMusic(channel->Voice(), music);
    // The mixer drains the source and the streamer fills it; both hold it until the channel drops
    // it.
    streamer->Add(music);
    return channel;
}

int64_t TAudio::MilliSecs() const {
    if (device) {
        return steadyMillis() - realClockStart;
    }
    // At the null rate, 96000 pulled frames give 96000 * 1000 / 48000 = 2000 ms, plus whatever
    // AdvanceClock added.
    return nullFrames * 1000 / Rate() + nullClockOffset;
}

int TAudio::Pull(float* out, int frames) {
    // With a device the output thread mixes, so Pull does nothing there and returns 0.
    if (!IsNull() || frames <= 0) {
        return 0;
    }
    // Fills every music ring before mixing so a title does not underrun in the same call.
    streamer->FillAll();
    mixer->Mix(out, frames);
    nullFrames += frames;
    return frames;
}

void TAudio::AdvanceClock(int64_t milliseconds) {
    nullClockOffset += milliseconds;
}

bool TAudio::CheckDeviceLost() {
    if (!started) {
        return false;
    }
    // The null engine reports loss only after SimulateDeviceLost; the flag is cleared by the next
    // Start.
    const bool lost = device ? device->Lost() : simulatedLoss;
    if (!lost) {
        return false;
    }
    // After Shutdown, started is false, so later calls return false and loss is reported once.
    Shutdown();
    return true;
}

TAudio& Audio() {
    static TAudio audio;
    return audio;
}
