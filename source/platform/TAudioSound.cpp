/*
 * Loads short effects. ReadFileCapped checks that the file exists and is small enough before
 * reading all of it, and DecodeOggVorbis decodes it in one go. It rejects effects longer than the
 * effect limit and resamples linearly when the output rate differs. TLinearResampler works chunk
 * by chunk, carrying the last input frame and running frame counters between Process calls. Finish
 * pads the output to the rounded target length and resets the counters.
 */
#include "platform/TAudioSound.h"

#include "platform/TVorbisDecoder.h"

#include <cmath>
#include <filesystem>
#include <fstream>

TAudioSound::TAudioSound(std::vector<float> samples, int channels, int rate, bool loop)
    : samples(std::move(samples)), channels(channels < 1 ? 1 : channels), rate(rate), loop(loop) {}

int64_t TAudioSound::Frames() const {
    // Samples are interleaved, so 96000 stereo floats are 48000 frames.
    return static_cast<int64_t>(samples.size()) / channels;
}

bool TAudioSound::ReadFileCapped(const std::string& path, int64_t maxBytes, std::vector<unsigned char>& bytes,
                                 std::string& error) {
    std::error_code code;
    if (path.empty() || !std::filesystem::is_regular_file(path, code)) {
        error = "file not found";
        return false;
    }
    // file_size is asked only after the regular-file check, and its error is caught separately.
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = "file size unknown";
        return false;
    }
    // The size cap is checked before any memory is allocated for the bytes.
    if (static_cast<int64_t>(size) > maxBytes) {
        error = "file of " + std::to_string(size) + " bytes is larger than " + std::to_string(maxBytes);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file cannot be read";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only the bytes actually read, in case the file shrank between size and read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}

std::shared_ptr<TAudioSound> TAudioSound::DecodeOggVorbis(const std::vector<unsigned char>& bytes,
                                                          int targetRate, int flags, std::string& error) {
    TVorbisDecoder decoder;
    // The decoder reads from a shared buffer; an effect decodes at once, so
    // a non-owning view of the caller's bytes serves.
    const std::shared_ptr<const std::vector<unsigned char>> view(&bytes,
                                                                 [](const std::vector<unsigned char>*) {});
    if (!decoder.Open(view, error)) {
        return nullptr;
    }
    const int64_t maxFrames = static_cast<int64_t>(TAudioLimits::EFFECT_SECONDS * decoder.Rate());
    // The declared length is checked first so an over-long effect is refused before any decoding.
    if (decoder.LengthFrames() > maxFrames) {
        error = "longer than " + std::to_string(static_cast<int>(TAudioLimits::EFFECT_SECONDS)) + " seconds";
        return nullptr;
    }
    std::vector<float> native;
    // Asking for one frame beyond the limit shows whether the stream is longer than its header
    // claimed.
    const int64_t frames = decoder.Read(native, maxFrames + 1);
    if (frames < 0) {
        error = "corrupt Vorbis data";
        return nullptr;
    }
    if (frames > maxFrames) {
        error = "longer than " + std::to_string(static_cast<int>(TAudioLimits::EFFECT_SECONDS)) + " seconds";
        return nullptr;
    }
    if (frames == 0) {
        error = "no sound in the file";
        return nullptr;
    }
    // A target rate of 0 or less keeps the file's own rate.
    const int rate = targetRate > 0 ? targetRate : decoder.Rate();
    std::vector<float> converted;
    if (rate == decoder.Rate()) {
        converted = std::move(native);
    } else {
        TLinearResampler resampler(decoder.Rate(), rate, decoder.Channels());
        // Reserves about the resampled size plus one extra frame's worth of samples, so the output
        // rarely grows while resampling.
        converted.reserve(static_cast<size_t>(
            std::ceil(static_cast<double>(native.size()) * rate / decoder.Rate()) + decoder.Channels()));
        resampler.Process(native.data(), frames, converted);
        resampler.Finish(converted);
    }
    converted.shrink_to_fit();
    return std::make_shared<TAudioSound>(std::move(converted), decoder.Channels(), rate,
                                         (flags & SOUND_LOOP) != 0);
}

std::shared_ptr<TAudioSound> TAudioSound::LoadFile(const std::string& path, int targetRate, int flags,
                                                   std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFileCapped(path, TAudioLimits::EFFECT_FILE_BYTES, bytes, error)) {
        return nullptr;
    }
    return DecodeOggVorbis(bytes, targetRate, flags, error);
}

TLinearResampler::TLinearResampler(int fromRate, int toRate, int channels)
    : fromRate(fromRate > 0 ? fromRate : 1), toRate(toRate > 0 ? toRate : 1),
      channels(channels < 1 ? 1 : channels), previous(static_cast<size_t>(this->channels), 0.0f) {}

// Only index chunkStart - 1 comes before a chunk; it is the last frame of the previous chunk, or
// silence at the very start.
const float* TLinearResampler::frameAt(int64_t index, const float* chunk, int64_t chunkStart) const {
    if (index < chunkStart) {
        return previous.data();
    }
    return chunk + (index - chunkStart) * channels;
}

void TLinearResampler::Process(const float* in, int64_t frames, std::vector<float>& out) {
    if (frames <= 0) {
        return;
    }
    const int64_t chunkStart = inputFrames;
    const int64_t last = chunkStart + frames - 1;
    for (;;) {
        // Output frame k lies at input position k * from / to.
        const int64_t scaled = outputFrames * fromRate;
        const int64_t index = scaled / toRate;
        // Both neighbouring frames must be in hand; otherwise the frame waits for the next chunk.
        if (index + 1 > last) {
            break;
        }
        const float fraction = static_cast<float>(static_cast<double>(scaled % toRate) / toRate);
        const float* a = frameAt(index, in, chunkStart);
        const float* b = frameAt(index + 1, in, chunkStart);
        for (int c = 0; c < channels; ++c) {
            out.push_back(a[c] + (b[c] - a[c]) * fraction);
        }
        ++outputFrames;
    }
    inputFrames += frames;
    const float* tail = in + (frames - 1) * channels;
    // Keeps the last input frame for interpolation across the next chunk's start and for Finish.
    previous.assign(tail, tail + channels);
}

void TLinearResampler::Finish(std::vector<float>& out) {
    // Rounds inputFrames * to / from to the nearest frame, e.g. 100 frames at 44100 to 48000 gives
    // 4822050 / 44100 = 109.
    const int64_t target = (inputFrames * toRate + fromRate / 2) / fromRate;
    for (; outputFrames < target; ++outputFrames) {
        // The missing tail frames repeat the last input frame.
        out.insert(out.end(), previous.begin(), previous.end());
    }
    // The counters restart so the same resampler can begin a new stream.
    inputFrames = 0;
    outputFrames = 0;
}
