#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TAudioSound;
class TMusicSource;

// What a channel plays and how, as the main thread sets it.
struct TVoiceSettings {
    float volume = 1.0f;
    float pan = 0.0f;   // -1 left .. 1 right
    float depth = 0.0f; // kept for the caller; stereo output ignores it
    bool paused = false;
};

// The mixer behind every channel: a fixed set of voices summed into one
// stereo float stream, clipped to -1..1. The output's thread calls Mix; all
// other calls belong to the main thread. Mix never allocates, reads files,
// decodes or waits on a lock held longer than a copy of one voice's
// settings; sounds and music a voice drops stay alive until the output has
// finished the pass that may still read them.
class TAudioMixer {
public:
    static constexpr int MAX_VOICES = 64;

    explicit TAudioMixer(int rate);

    int Rate() const { return rate; }
    // True while another thread mixes (a device is running); sounds that
    // voices drop are then kept until that thread has passed them.
    void SetConcurrent(bool on);

    // A free voice, -1 when all are in use.
    int AllocVoice();
    // Stops the voice and returns it to the pool.
    void FreeVoice(int voice);
    // Plays a sound from its start, replacing what the voice played.
    void PlaySound(int voice, std::shared_ptr<const TAudioSound> sound);
    // Puts a music title on the voice, paused.
    void CueMusic(int voice, std::shared_ptr<TMusicSource> music);
    void Stop(int voice);
    void SetPaused(int voice, bool paused);
    void SetVolume(int voice, float volume);
    void SetPan(int voice, float pan);
    void SetDepth(int voice, float depth);
    TVoiceSettings Settings(int voice) const;
    // True while the voice holds a sound or title that has not ended
    // (paused or not).
    bool Playing(int voice) const;
    // Frames of its sound or title the voice has played (its place).
    int64_t Position(int voice) const;
    // The title on the voice, or null.
    std::shared_ptr<TMusicSource> Music(int voice) const;

    // Sums every voice into `frames` stereo frames of `out`.
    void Mix(float* out, int frames);
    // Frees what voices dropped once no mixing pass can still read it.
    void CollectRetired();

private:
    struct Voice {
        mutable std::mutex lock;
        // Shared with the mixing pass (under the lock).
        const TAudioSound* sound = nullptr;
        TMusicSource* music = nullptr;
        TVoiceSettings settings;
        int64_t position = 0;
        bool active = false;
        uint32_t generation = 0;
        // Main thread only: what keeps sound and music alive.
        std::shared_ptr<const TAudioSound> soundOwner;
        std::shared_ptr<TMusicSource> musicOwner;
        bool inUse = false;
    };
    struct Retired {
        std::shared_ptr<const void> object;
        uint64_t pass;
    };

    bool valid(int voice) const { return voice >= 0 && voice < MAX_VOICES; }
    // Drops the voice's sound and title (main thread; lock held).
    void release(Voice& voice);
    void retire(std::shared_ptr<const void> object);
    void mixSound(const TAudioSound& sound, int64_t& position, bool& active, float left, float right,
                  float* out, int frames) const;
    void mixMusic(TMusicSource& music, int64_t& position, bool& active, float left, float right, float* out,
                  int frames);

    int rate;
    std::array<Voice, MAX_VOICES> voices;
    std::atomic<uint64_t> passes{0};
    std::atomic<bool> concurrent{false};
    std::vector<Retired> retired;
    std::vector<float> scratch; // music frames of one mixing step
};
