#pragma once

#include "platform/TAudioSound.h"
#include "platform/TVorbisDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A music title being played: the file held in memory, decoded ahead by the
// streamer into a ring of stereo frames at the output rate, which the mixer
// drains. One thread fills (the streamer, or the caller of the null back
// end), one drains (the mixer); neither waits for the other. When the ring
// runs dry before the title ends, the mixer plays silence and counts an
// underrun.
class TMusicSource {
public:
    // `ringFrames`: frames decoded ahead.
    TMusicSource(int outputRate, int ringFrames, bool loop);

    // Reads (size-capped) and opens the file; false with a reason.
    bool Open(const std::string& path, std::string& error);
    // Length of one pass of the title in milliseconds, -1 when unknown.
    int64_t LengthMillis() const;
    bool Loops() const { return loop; }

    // Decodes until the ring is full or the title has ended (filling side).
    void Fill();
    // Moves up to `frames` stereo frames into `out`; returns the number
    // moved (draining side). Fewer than asked means an underrun unless the
    // title has ended.
    int Drain(float* out, int frames);
    // True once every frame of a title that does not loop is decoded.
    bool Decoded() const { return decoded.load(std::memory_order_acquire); }
    // Frames decoded and not yet drained.
    int64_t Buffered() const;
    // True once the title has ended: decoded and drained.
    bool Ended() const;
    // Times the ring ran dry before the end.
    int64_t Underruns() const { return underruns.load(std::memory_order_relaxed); }
    void CountUnderrun() { underruns.fetch_add(1, std::memory_order_relaxed); }
    // A decoding error ended the title early.
    bool Failed() const { return failed.load(std::memory_order_acquire); }

private:
    int64_t freeFrames() const;

    int outputRate;
    bool loop;
    TVorbisDecoder decoder;
    std::unique_ptr<TLinearResampler> resampler;
    std::vector<float> ring; // stereo frames
    int64_t capacity;        // in frames
    std::atomic<int64_t> writeFrames{0};
    std::atomic<int64_t> readFrames{0};
    std::atomic<bool> decoded{false};
    std::atomic<bool> failed{false};
    std::atomic<int64_t> underruns{0};
    std::mutex fillLock; // one filler at a time
    std::vector<float> native;
    std::vector<float> converted;
    size_t convertedOffset = 0; // samples of `converted` already in the ring
};
