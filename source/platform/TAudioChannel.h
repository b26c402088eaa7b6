#pragma once

#include <cstdint>
#include <memory>

class TAudioMixer;
class TMusicSource;

// One channel of the audio output: plays one sound or one music title at a
// time with its own volume, pan and depth. Made by Audio().AllocChannel();
// the channel returns to the pool when its last owner lets go of it, which
// happens on the main thread like every other call here.
class TAudioChannel {
public:
    TAudioChannel(std::shared_ptr<TAudioMixer> mixer, int voice);
    ~TAudioChannel();
    TAudioChannel(const TAudioChannel&) = delete;
    TAudioChannel& operator=(const TAudioChannel&) = delete;

    void Stop();
    void Pause();
    void Resume();
    bool Paused() const;
    // True while a sound or title is on the channel and has not ended,
    // paused or not.
    bool Playing() const;
    // Volume from 0 up (negative and NaN give 0).
    void SetVolume(float volume);
    float Volume() const;
    // Pan from -1 (left) to 1 (right); values outside are clamped.
    void SetPan(float pan);
    float Pan() const;
    // Depth is kept and readable; the stereo output does not use it.
    void SetDepth(float depth);
    float Depth() const;
    // Frames played of the current sound or title.
    int64_t Position() const;
    // The music title on the channel, or null.
    std::shared_ptr<TMusicSource> Music() const;

    TAudioMixer& Mixer() const { return *mixer; }
    int Voice() const { return voice; }

private:
    std::shared_ptr<TAudioMixer> mixer;
    int voice;
};
