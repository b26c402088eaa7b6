/*
 * Drives the sound card through RtAudio for the mixer. Open maps an engine name to an RtAudio back
 * end, checks that the default output has at least two channels and picks a sample rate. Start
 * then opens and runs a stereo 32-bit float stream, whose callback asks the mixer for every buffer
 * on RtAudio's thread, and Close stops and releases it. Errors during a running stream arrive
 * through an error callback that only sets a file-wide flag, and Lost reads that flag together
 * with the stream's running state. Open, Start, Close and Lost turn every exception into a
 * failure.
 */
#include "platform/TRtAudioDevice.h"

#include "platform/TAudioMixer.h"

#include <RtAudio.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

namespace {
// Set by RtAudio's error report when a running stream fails. RtAudio passes
// no context to that report, and there is one device at a time.
std::atomic<bool> streamFailed{false};

// Sets the frames asked for per callback. RtAudio may change the number through the pointer passed
// to openStream.
constexpr unsigned int BUFFER_FRAMES = 512;

struct EngineApi {
    const char* name;
    RtAudio::Api api;
};
// Lists the names HasEngine and Open accept. "AUTOMATIC" leaves the choice of back end to RtAudio.
constexpr EngineApi ENGINE_APIS[] = {
    {"AUTOMATIC", RtAudio::UNSPECIFIED},   {"LINUX_ALSA", RtAudio::LINUX_ALSA},
    {"LINUX_PULSE", RtAudio::LINUX_PULSE}, {"LINUX_OSS", RtAudio::LINUX_OSS},
    {"MACOSX_CORE", RtAudio::MACOSX_CORE}, {"WINDOWS_ASIO", RtAudio::WINDOWS_ASIO},
    {"WINDOWS_DS", RtAudio::WINDOWS_DS},
};

bool findApi(const std::string& engine, RtAudio::Api& api) {
    for (const EngineApi& entry : ENGINE_APIS) {
        if (engine == entry.name) {
            api = entry.api;
            return true;
        }
    }
    return false;
}

// Receives an output buffer of frames x 2 interleaved floats, because the stream is opened as
// stereo float. Returning 0 keeps the stream running.
int mixCallback(void* output, void*, unsigned int frames, double, RtAudioStreamStatus, void* user) {
    static_cast<TAudioMixer*>(user)->Mix(static_cast<float*>(output), static_cast<int>(frames));
    return 0;
}

void errorCallback(RtAudioError::Type type, const std::string&) {
    // Ignores warnings. Any other error type marks the stream as failed for Lost.
    if (type != RtAudioError::WARNING && type != RtAudioError::DEBUG_WARNING) {
        streamFailed.store(true, std::memory_order_release);
    }
}
} // namespace

TRtAudioDevice::TRtAudioDevice() = default;

TRtAudioDevice::~TRtAudioDevice() {
    Close();
}

bool TRtAudioDevice::HasEngine(const std::string& engine) {
    RtAudio::Api api;
    if (!findApi(engine, api)) {
        return false;
    }
    // Accepts "AUTOMATIC" always, because UNSPECIFIED needs no compiled back end of its own.
    if (api == RtAudio::UNSPECIFIED) {
        return true;
    }
    std::vector<RtAudio::Api> compiled;
    RtAudio::getCompiledApi(compiled);
    return std::find(compiled.begin(), compiled.end(), api) != compiled.end();
}

bool TRtAudioDevice::Open(const std::string& engine, bool warnings, std::string& error) {
    // Stops any earlier stream first, so Open can be called again to switch engines.
    Close();
    RtAudio::Api api;
    if (!findApi(engine, api)) {
        error = "unknown engine";
        return false;
    }
    if (!HasEngine(engine)) {
        error = "not in this build of RtAudio";
        return false;
    }
    try {
        rt = std::make_unique<RtAudio>(api);
        rt->showWarnings(warnings);
        if (rt->getDeviceCount() == 0) {
            error = "no audio device";
            rt.reset();
            return false;
        }
        // Uses only the default output device, which must report at least two output channels.
        device = rt->getDefaultOutputDevice();
        const RtAudio::DeviceInfo info = rt->getDeviceInfo(device);
        if (!info.probed || info.outputChannels < 2) {
            error = "no stereo output device";
            rt.reset();
            return false;
        }
        // Falls back when the device gives no preferred rate: 48000 if listed, else 44100 if
        // listed, else 48000 anyway.
        unsigned int chosen = info.preferredSampleRate;
        if (chosen == 0) {
            chosen = 48000;
            for (const unsigned int offered : {48000u, 44100u}) {
                if (std::find(info.sampleRates.begin(), info.sampleRates.end(), offered) !=
                    info.sampleRates.end()) {
                    chosen = offered;
                    break;
                }
            }
        }
        rate = static_cast<int>(chosen);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
    } catch (...) {
        error = "unknown RtAudio failure";
    }
    rt.reset();
    return false;
}

bool TRtAudioDevice::Start(TAudioMixer& mixer, std::string& error) {
    if (!rt) {
        error = "no device open";
        return false;
    }
    try {
        RtAudio::StreamParameters output;
        output.deviceId = device;
        output.nChannels = 2;
        output.firstChannel = 0;
        RtAudio::StreamOptions options;
        options.streamName = "Orbivane";
        unsigned int frames = BUFFER_FRAMES;
        // Clears the flag before the new stream opens, so a failure of an earlier stream does not
        // make this one look lost.
        streamFailed.store(false, std::memory_order_release);
        rt->openStream(&output, nullptr, RTAUDIO_FLOAT32, static_cast<unsigned int>(rate), &frames,
                       &mixCallback, &mixer, &options, &errorCallback);
        if (!rt->isStreamOpen()) {
            error = "the stream did not open";
            // Drops the RtAudio object here, as Close does on the later paths. A further Start
            // fails with "no device open" until Open is called again.
            rt.reset();
            return false;
        }
        rt->startStream();
        if (!rt->isStreamRunning()) {
            error = "the stream did not start";
            Close();
            return false;
        }
        started = true;
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
    } catch (...) {
        error = "unknown RtAudio failure";
    }
    Close();
    return false;
}

void TRtAudioDevice::Close() {
    if (!rt) {
        return;
    }
    try {
        if (rt->isStreamRunning()) {
            rt->stopStream();
        }
        if (rt->isStreamOpen()) {
            rt->closeStream();
        }
    } catch (...) {
        // A device that is gone may fail to close; it is dropped all the same.
    }
    rt.reset();
    started = false;
}

bool TRtAudioDevice::Lost() const {
    // Treats a device that was opened but never started as not lost.
    if (!started) {
        return false;
    }
    if (streamFailed.load(std::memory_order_acquire)) {
        return true;
    }
    try {
        // Counts a stream that stopped running on its own as lost even without a reported error.
        // An exception while asking counts as lost too.
        return !rt->isStreamRunning();
    } catch (...) {
        return true;
    }
}
