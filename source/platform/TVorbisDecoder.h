#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

// Decodes an Ogg Vorbis stream held in memory to interleaved 32-bit float
// frames at the stream's own rate. Only streams of one or two channels at a
// rate within the audio limits open; a later part of a chained file with
// another layout ends the stream.
class TVorbisDecoder {
public:
    TVorbisDecoder() = default;
    ~TVorbisDecoder();
    TVorbisDecoder(const TVorbisDecoder&) = delete;
    TVorbisDecoder& operator=(const TVorbisDecoder&) = delete;

    // Opens the stream; false with a reason when it is not a playable Vorbis stream.
    bool Open(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error);
    int Channels() const { return channels; }
    int Rate() const { return rate; }
    // Length in frames, -1 when unknown.
    int64_t LengthFrames() const { return lengthFrames; }
    // Appends up to `maxFrames` frames to `out`; the number appended, 0 at
    // the end of the stream, -1 on a decoding error.
    int64_t Read(std::vector<float>& out, int64_t maxFrames);
    // Back to the first frame; false when the stream cannot seek.
    bool Rewind();

    // Reads from the memory buffer (for the decoder's callbacks).
    size_t ReadBytes(void* target, size_t size);
    int SeekBytes(int64_t offset, int whence);
    long TellBytes() const { return static_cast<long>(offset); }

private:
    void close();

    std::shared_ptr<const std::vector<unsigned char>> data;
    size_t offset = 0;
    struct FileDeleter {
        void operator()(OggVorbis_File* file) const;
    };
    std::unique_ptr<OggVorbis_File, FileDeleter> file;
    bool opened = false;
    int channels = 0;
    int rate = 0;
    int64_t lengthFrames = -1;
};
