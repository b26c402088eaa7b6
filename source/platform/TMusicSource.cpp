/*
 * Streams a title into a fixed ring of stereo float frames. Open reads the whole file into memory
 * and opens the decoder, adding a linear resampler only when the decoder's rate differs from the
 * output rate. Fill runs under a mutex: it decodes chunks into `native`, converts them into
 * `converted`, and copies whole frames into the ring, putting a mono sample into both channels;
 * Drain copies frames back out. The two sides share only the ever-growing counters writeFrames and
 * readFrames. Their difference is the fill level, and a counter modulo capacity gives its ring
 * slot. Open must succeed before Fill is called.
 */
#include "platform/TMusicSource.h"

#include <algorithm>

namespace {
// Frames decoded per step of the filler.
constexpr int DECODE_CHUNK = 2048;
} // namespace

TMusicSource::TMusicSource(int outputRate, int ringFrames, bool loop)
    : outputRate(outputRate > 0 ? outputRate : 48000), loop(loop),
      capacity(ringFrames > 64 ? ringFrames : 64) {
    // Two floats per frame; capacity is at least 64 frames, and a non-positive output rate becomes
    // 48000.
    ring.assign(static_cast<size_t>(capacity) * 2, 0.0f);
}

bool TMusicSource::Open(const std::string& path, std::string& error) {
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (!TAudioSound::ReadFileCapped(path, TAudioLimits::MUSIC_FILE_BYTES, *bytes, error)) {
        return false;
    }
    if (!decoder.Open(std::move(bytes), error)) {
        return false;
    }
    if (decoder.Rate() != outputRate) {
        resampler = std::make_unique<TLinearResampler>(decoder.Rate(), outputRate, decoder.Channels());
    }
    return true;
}

int64_t TMusicSource::LengthMillis() const {
    if (decoder.LengthFrames() < 0 || decoder.Rate() <= 0) {
        return -1;
    }
    // Integer division truncates: 441000 frames at 44100 Hz give 10000 ms, and 100 frames at 44100
    // Hz give 0.
    return decoder.LengthFrames() * 1000 / decoder.Rate();
}

int64_t TMusicSource::freeFrames() const {
    // Example: capacity 4096, written 5000, read 2000 leaves 1096 free frames.
    return capacity -
           (writeFrames.load(std::memory_order_relaxed) - readFrames.load(std::memory_order_acquire));
}

void TMusicSource::Fill() {
    std::lock_guard<std::mutex> guard(fillLock);
    const int channels = decoder.Channels();
    for (;;) {
        // First move what is already converted into the ring.
        int64_t space = freeFrames();
        if (convertedOffset < converted.size() && space > 0) {
            // Counts whole frames in the leftover samples, so a partial frame is never copied.
            const int64_t available = static_cast<int64_t>(converted.size() - convertedOffset) / channels;
            const int64_t count = std::min(space, available);
            int64_t write = writeFrames.load(std::memory_order_relaxed);
            const float* from = converted.data() + convertedOffset;
            for (int64_t i = 0; i < count; ++i, ++write) {
                // The slot wraps: with capacity 64, frame 70 lands in slot 6, floats 12 and 13.
                float* to = ring.data() + (write % capacity) * 2;
                to[0] = from[0];
                to[1] = channels > 1 ? from[1] : from[0];
                from += channels;
            }
            convertedOffset += static_cast<size_t>(count * channels);
            // Published with release only after the copy, so Drain's acquire load never sees a
            // frame before its samples.
            writeFrames.store(write, std::memory_order_release);
            space -= count;
        }
        // Leftover samples stay in `converted` for the next Fill call when the ring fills up.
        if (convertedOffset < converted.size() || space <= 0 || decoded.load(std::memory_order_relaxed)) {
            return;
        }
        // Then decode the next piece.
        converted.clear();
        convertedOffset = 0;
        native.clear();
        int64_t got = decoder.Read(native, DECODE_CHUNK);
        // A looping title rewinds and reads again in the same step; if Rewind fails, the title
        // ends like one that does not loop.
        if (got == 0 && loop && decoder.Rewind()) {
            got = decoder.Read(native, DECODE_CHUNK);
        }
        if (got < 0) {
            failed.store(true, std::memory_order_release);
        }
        // Errors and the end both flush the resampler; `decoded` is set only once nothing is left
        // to copy.
        if (got <= 0) {
            if (resampler) {
                resampler->Finish(converted);
            }
            if (converted.empty()) {
                decoded.store(true, std::memory_order_release);
                return;
            }
            continue; // the resampler's tail goes in, then the title is decoded
        }
        if (resampler) {
            resampler->Process(native.data(), got, converted);
        } else {
            // The swap avoids copying; `native` is cleared before its next use anyway.
            converted.swap(native);
        }
    }
}

int TMusicSource::Drain(float* out, int frames) {
    const int64_t read = readFrames.load(std::memory_order_relaxed);
    const int64_t available = writeFrames.load(std::memory_order_acquire) - read;
    // Never more than the filler has published; the caller counts any shortfall as an underrun.
    const int count = static_cast<int>(std::min<int64_t>(frames, available));
    for (int i = 0; i < count; ++i) {
        const float* from = ring.data() + ((read + i) % capacity) * 2;
        out[2 * i] = from[0];
        out[2 * i + 1] = from[1];
    }
    // Released after reading, so the filler reuses slots only once their frames are copied out.
    readFrames.store(read + count, std::memory_order_release);
    return count;
}

int64_t TMusicSource::Buffered() const {
    return writeFrames.load(std::memory_order_acquire) - readFrames.load(std::memory_order_acquire);
}

bool TMusicSource::Ended() const {
    return Decoded() &&
           readFrames.load(std::memory_order_acquire) >= writeFrames.load(std::memory_order_acquire);
}
