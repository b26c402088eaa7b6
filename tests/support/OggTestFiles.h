/*
 * Builds small Ogg Vorbis files in memory for audio tests. Sine makes interleaved samples and
 * Encode turns them into a complete Ogg byte stream. PatchRate edits the sample rate in the first
 * page of that stream and recomputes the page's checksum with PageChecksum. Write saves the bytes
 * to a file. PatchRate relies on the layout Encode produces, where the header packets are flushed
 * onto pages before any audio page is written.
 */
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// Small Ogg Vorbis files made on the spot for the audio tests.
namespace OggTestFiles {

// Encodes interleaved float frames; empty when the encoder refuses the layout.
inline std::vector<unsigned char> Encode(const std::vector<float>& interleaved, int channels, int rate) {
    std::vector<unsigned char> bytes;
    vorbis_info info;
    vorbis_info_init(&info);
    // VBR quality 0.4; a nonzero result means libvorbis rejects this channel count and rate, so
    // the caller gets an empty vector.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return bytes;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto append = [&](const ogg_page& p) {
        bytes.insert(bytes.end(), p.header, p.header + p.header_len);
        bytes.insert(bytes.end(), p.body, p.body + p.body_len);
    };
    // Flushing forces the three header packets out as pages before any audio packet, which keeps
    // them at the start of the stream.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    // A trailing partial frame is dropped: 7 samples on 2 channels give 3 frames.
    const long frames = static_cast<long>(interleaved.size()) / channels;
    long done = 0;
    bool finished = false;
    while (!finished) {
        // Feeds at most 1024 frames per pass. For 2000 frames the passes carry 1024, then 976,
        // then 0.
        const long count = std::min<long>(1024, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = interleaved[static_cast<size_t>((done + i) * channels + c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        } else {
            // Writing 0 frames tells the encoder the input has ended, so it emits its last packets
            // and an end-of-stream page.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(page);
                    // The outer loop ends only once the end-of-stream page has been appended.
                    if (ogg_page_eos(&page)) {
                        finished = true;
                    }
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// A sine of `hertz` at `amplitude`, `frames` long, the same on every channel.
inline std::vector<float> Sine(int frames, int channels, int rate, float hertz, float amplitude) {
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int i = 0; i < frames; ++i) {
        // The phase grows by 2π·hertz/rate per frame. At 300 Hz and 8000 Hz that is 0.0375 of a
        // cycle per frame.
        const float value = amplitude * std::sin(6.2831853f * hertz * static_cast<float>(i) / rate);
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i * channels + c)] = value;
        }
    }
    return samples;
}

// The Ogg page checksum (polynomial 0x04c11db7, no reflection).
inline uint32_t PageChecksum(const unsigned char* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Each byte enters at the top of the register and is shifted out high bit first, starting
        // from 0 with no final inversion.
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
    }
    return crc;
}

// Rewrites the sample rate in the stream's first header (the first page
// holds only that header) and mends the page checksum.
inline void PatchRate(std::vector<unsigned char>& bytes, uint32_t rate) {
    // Byte 26 of an Ogg page header is its segment count. The segment table follows the 27 fixed
    // header bytes.
    const size_t segments = bytes[26];
    // Takes the body length from the first lacing value alone, so it covers a body of one segment.
    const size_t pageSize = 27 + segments + bytes[27];
    // Skips the packet type byte, the 6-byte codec tag, the 4-byte version and the channel byte.
    // With 1 segment the rate starts at 27+1+12 = 40.
    const size_t rateOffset = 27 + segments + 12;
    for (int i = 0; i < 4; ++i) {
        // The rate is stored little-endian.
        bytes[rateOffset + static_cast<size_t>(i)] = static_cast<unsigned char>(rate >> (8 * i));
    }
    // The checksum field (bytes 22 to 25) must be zero while the page checksum is computed.
    std::memset(&bytes[22], 0, 4);
    const uint32_t crc = PageChecksum(bytes.data(), pageSize);
    for (int i = 0; i < 4; ++i) {
        bytes[22 + static_cast<size_t>(i)] = static_cast<unsigned char>(crc >> (8 * i));
    }
}

inline void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace OggTestFiles
