/*
 * Decodes an Ogg Vorbis stream from a shared in-memory buffer through libvorbisfile's callback
 * interface. The decoder passes itself as the callback source, and the free functions forward
 * read, seek and tell to its ReadBytes, SeekBytes and TellBytes, which move one byte offset over
 * the buffer. Open must succeed before Read or Rewind do anything. Read takes chunks of
 * per-channel float arrays and interleaves them into the caller's vector.
 */
#include "platform/TVorbisDecoder.h"

#include "platform/TAudioSound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The library expects whole items back, so the byte count is divided by size. A zero size returns
// early so that nothing is divided by zero.
size_t readCallback(void* target, size_t size, size_t count, void* source) {
    if (size == 0) {
        return 0;
    }
    return static_cast<TVorbisDecoder*>(source)->ReadBytes(target, size * count) / size;
}

int seekCallback(void* source, ogg_int64_t offset, int whence) {
    return static_cast<TVorbisDecoder*>(source)->SeekBytes(offset, whence);
}

long tellCallback(void* source) {
    return static_cast<TVorbisDecoder*>(source)->TellBytes();
}

// At most this many frames are asked of the library at once.
constexpr int READ_CHUNK = 4096;
} // namespace

// Only frees the memory. The destructor's close() has already run ov_clear when a stream was open.
void TVorbisDecoder::FileDeleter::operator()(OggVorbis_File* file) const {
    delete file;
}

TVorbisDecoder::~TVorbisDecoder() {
    close();
}

void TVorbisDecoder::close() {
    // The flag keeps ov_clear from running twice, or running on a file that never opened.
    if (opened) {
        ov_clear(file.get());
        opened = false;
    }
}

size_t TVorbisDecoder::ReadBytes(void* target, size_t size) {
    if (!data || offset >= data->size()) {
        return 0;
    }
    const size_t count = std::min(size, data->size() - offset);
    std::memcpy(target, data->data() + offset, count);
    offset += count;
    return count;
}

int TVorbisDecoder::SeekBytes(int64_t to, int whence) {
    if (!data) {
        return -1;
    }
    const int64_t size = static_cast<int64_t>(data->size());
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<int64_t>(offset);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // With size 100 and SEEK_CUR at offset 40, `to` may range from -40 to 60. Seeking exactly to
    // the end is allowed.
    if (to < -base || to > size - base) {
        return -1;
    }
    offset = static_cast<size_t>(base + to);
    return 0;
}

bool TVorbisDecoder::Open(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error) {
    // A reopen first releases the previous stream. The shared_ptr keeps the new buffer alive while
    // the library reads from it.
    close();
    data = std::move(bytes);
    offset = 0;
    if (!data || data->empty()) {
        error = "empty file";
        return false;
    }
    if (!file) {
        file.reset(new OggVorbis_File());
    }
    // There is no close callback because the buffer is owned by the shared_ptr.
    const ov_callbacks callbacks = {readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(this, file.get(), nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    // The flag is set before the checks below so that their close() calls clear the library's
    // state.
    opened = true;
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info) {
        error = "no stream information";
        close();
        return false;
    }
    channels = info->channels;
    // Clamping to MAX_RATE + 1 fits any long into an int while still failing the range check. The
    // message reports the unclamped rate.
    rate = static_cast<int>(std::clamp<long>(info->rate, 0, TAudioLimits::MAX_RATE + 1));
    if (channels < 1 || channels > TAudioLimits::MAX_CHANNELS) {
        error = std::to_string(channels) + " channels (one or two are played)";
        close();
        return false;
    }
    if (rate < TAudioLimits::MIN_RATE || rate > TAudioLimits::MAX_RATE) {
        error = "sample rate " + std::to_string(info->rate) + " Hz is out of range";
        close();
        return false;
    }
    const ogg_int64_t total = ov_pcm_total(file.get(), -1);
    lengthFrames = total >= 0 ? total : -1;
    return true;
}

int64_t TVorbisDecoder::Read(std::vector<float>& out, int64_t maxFrames) {
    if (!opened) {
        return -1;
    }
    int64_t done = 0;
    while (done < maxFrames) {
        float** pcm = nullptr;
        int section = 0;
        // With maxFrames 10000, the library is asked for 4096, then 4096, then 1808 frames.
        const int want = static_cast<int>(std::min<int64_t>(READ_CHUNK, maxFrames - done));
        const long got = ov_read_float(file.get(), &pcm, want, &section);
        if (got == OV_HOLE) {
            continue; // a gap in the data: decoding goes on after it
        }
        if (got < 0) {
            // Frames already appended are returned, so -1 is returned only when nothing was
            // decoded.
            return done > 0 ? done : -1;
        }
        if (got == 0) {
            break;
        }
        const vorbis_info* info = ov_info(file.get(), section);
        if (!info || info->channels != channels || info->rate != rate) {
            break; // a chained part with another layout ends the stream
        }
        const size_t start = out.size();
        // pcm[c][i] is sample i of channel c, written in frame order as L R L R for stereo.
        out.resize(start + static_cast<size_t>(got) * static_cast<size_t>(channels));
        float* target = out.data() + start;
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < channels; ++c) {
                *target++ = pcm[c][i];
            }
        }
        done += got;
    }
    return done;
}

bool TVorbisDecoder::Rewind() {
    return opened && ov_pcm_seek(file.get(), 0) == 0;
}
