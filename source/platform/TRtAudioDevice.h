#pragma once

#include <memory>
#include <string>

class RtAudio;
class TAudioMixer;

// The sound card through RtAudio: one stereo float stream on the default
// output of the chosen back end, at that device's preferred rate, fed by the
// mixer. Every RtAudio error is caught here and reported as a failure.
class TRtAudioDevice {
public:
    TRtAudioDevice();
    ~TRtAudioDevice();
    TRtAudioDevice(const TRtAudioDevice&) = delete;
    TRtAudioDevice& operator=(const TRtAudioDevice&) = delete;

    // True when this build of RtAudio has the back end of that engine name
    // ("AUTOMATIC" always).
    static bool HasEngine(const std::string& engine);
    // Opens the default output of the engine and picks its rate; false with
    // a reason. A back end missing from the build fails (RtAudio would
    // silently take another).
    bool Open(const std::string& engine, bool warnings, std::string& error);
    int Rate() const { return rate; }
    // Starts the stream; the mixer is called from RtAudio's thread.
    bool Start(TAudioMixer& mixer, std::string& error);
    // Stops and closes the stream.
    void Close();
    // True once the running stream stopped by itself (device lost).
    bool Lost() const;

private:
    std::unique_ptr<RtAudio> rt;
    unsigned int device = 0;
    int rate = 0;
    bool started = false;
};
