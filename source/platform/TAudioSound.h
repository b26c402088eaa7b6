#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Sound loading flags.
enum : int {
    SOUND_LOOP = 1, // the sound starts again at its end
};

// Limits on what a sound file may hold. A file beyond them fails to load
// with a message instead of filling memory.
struct TAudioLimits {
    static constexpr int64_t EFFECT_FILE_BYTES = 16ll << 20;
    static constexpr int64_t MUSIC_FILE_BYTES = 64ll << 20;
    static constexpr double EFFECT_SECONDS = 60.0;
    static constexpr int MIN_RATE = 8000;
    static constexpr int MAX_RATE = 192000;
    static constexpr int MAX_CHANNELS = 2;
};

// A loaded sound effect: the whole effect decoded to 32-bit float samples
// (one or two interleaved channels) at the rate of the audio output, ready
// for the mixer. Immutable once loaded, so the mixer and any thread may read
// it at once.
class TAudioSound {
public:
    TAudioSound(std::vector<float> samples, int channels, int rate, bool loop);

    const std::vector<float>& Samples() const { return samples; }
    int Channels() const { return channels; }
    int Rate() const { return rate; }
    bool Loops() const { return loop; }
    // Length in frames (one sample per channel).
    int64_t Frames() const;
    // Bytes of sample memory held.
    size_t MemoryBytes() const { return samples.capacity() * sizeof(float); }

    // Decodes a whole Ogg Vorbis file held in memory and converts it to
    // `targetRate`. Null with a reason in `error` for anything that is not a
    // playable Vorbis stream of one or two channels, or that decodes to more
    // than the effect limit.
    static std::shared_ptr<TAudioSound> DecodeOggVorbis(const std::vector<unsigned char>& bytes,
                                                        int targetRate, int flags, std::string& error);
    // Reads and decodes a file (size-capped); flags: SOUND_LOOP.
    static std::shared_ptr<TAudioSound> LoadFile(const std::string& path, int targetRate, int flags,
                                                 std::string& error);
    // Reads at most `maxBytes` of a file into memory; false with a reason
    // when it is missing, unreadable or larger.
    static bool ReadFileCapped(const std::string& path, int64_t maxBytes, std::vector<unsigned char>& bytes,
                               std::string& error);

private:
    std::vector<float> samples;
    int channels;
    int rate;
    bool loop;
};

// Converts a stream of interleaved frames from one rate to another by
// linear interpolation, chunk by chunk, so a long stream converts in pieces
// with the same result as in one go. N input frames give round(N * to / from)
// output frames once Finish has run.
class TLinearResampler {
public:
    TLinearResampler(int fromRate, int toRate, int channels);

    // Appends the output for `frames` input frames to `out`.
    void Process(const float* in, int64_t frames, std::vector<float>& out);
    // Appends the output still owed at the end of the stream (the last
    // input frame held), then starts afresh.
    void Finish(std::vector<float>& out);

private:
    // Input frame `index` of the stream, taken from the chunk or, just
    // before it, from the last frame of the previous chunk.
    const float* frameAt(int64_t index, const float* chunk, int64_t chunkStart) const;

    int64_t fromRate;
    int64_t toRate;
    int channels;
    int64_t inputFrames = 0;  // input frames seen
    int64_t outputFrames = 0; // output frames given
    std::vector<float> previous;
};
