/*
 * Keeps a picture as one flat byte vector, row by row with no padding between rows, BytesPerPixel
 * bytes per pixel. Every access goes through packed ARGB: readAt turns stored bytes into ARGB and
 * writeAt turns ARGB into a format's bytes. ReadPixel, WritePixel, ClearPixels, Convert, Paste and
 * CountColourDifferences therefore share one pair of converters. The constructor clamps sizes to
 * MAX_SIDE and replaces an invalid format with RGBA8888, while Create refuses such arguments with
 * null. Window and Paste clip their rectangles in 64-bit arithmetic before copying rows.
 */
#include "platform/TPixmap.h"

#include <algorithm>
#include <cstring>

std::string& TPixmap::LastError() {
    // One text per thread (pictures load on the loader thread too), made on
    // first use on that thread.
    thread_local std::string lastError;
    return lastError;
}

namespace {

bool validFormat(int format) {
    // Relies on the format values running without gaps from PF_I8 to PF_RGBA8888.
    return format >= PF_I8 && format <= PF_RGBA8888;
}

int bytesPerPixel(int format) {
    switch (format) {
    case PF_I8:
    case PF_A8:
        return 1;
    case PF_BGR888:
    case PF_RGB888:
        return 3;
    default:
        // The default covers both 32-bit formats; invalid formats never get this far, because the
        // constructor replaces them.
        return 4;
    }
}

// Luminance of a colour with weights that sum to 256, so grey stays exact.
uint8_t luminance(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // Grey stays exact: 100 in every channel gives 100 * 256 >> 8 = 100.
    return static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
}

uint32_t readAt(const uint8_t* p, int format) {
    switch (format) {
    case PF_I8:
        // Intensity reads back as opaque grey.
        return 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[0]} << 8) | p[0];
    case PF_A8:
        // Alpha reads back as white with the stored alpha.
        return (uint32_t{p[0]} << 24) | 0x00FFFFFFu;
    case PF_BGR888:
        return 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    case PF_RGB888:
        return 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    case PF_BGRA8888:
        return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    default:
        return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
}

void writeAt(uint8_t* p, int format, uint32_t argb) {
    const auto a = static_cast<uint8_t>(argb >> 24), r = static_cast<uint8_t>(argb >> 16),
               g = static_cast<uint8_t>(argb >> 8), b = static_cast<uint8_t>(argb);
    switch (format) {
    case PF_I8:
        // I8 keeps only the luminance and A8 only the alpha, so the other channels are lost.
        p[0] = luminance(argb);
        break;
    case PF_A8:
        p[0] = a;
        break;
    case PF_BGR888:
        // The 24-bit formats drop alpha; readAt reports them as fully opaque.
        p[0] = b, p[1] = g, p[2] = r;
        break;
    case PF_RGB888:
        p[0] = r, p[1] = g, p[2] = b;
        break;
    case PF_BGRA8888:
        p[0] = b, p[1] = g, p[2] = r, p[3] = a;
        break;
    default:
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        break;
    }
}

} // namespace

TPixmap::TPixmap(int w, int h, int fmt)
    : width(std::clamp(w, 0, MAX_SIDE)), height(std::clamp(h, 0, MAX_SIDE)),
      format(validFormat(fmt) ? fmt : PF_RGBA8888) {
    // The byte count is computed in size_t; the largest case is 8192 * 8192 * 4 bytes.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel(format), 0);
}

std::shared_ptr<TPixmap> TPixmap::Create(int w, int h, int fmt) {
    // Unlike the constructor, Create refuses rather than clamps out-of-range arguments.
    if (w < 0 || h < 0 || w > MAX_SIDE || h > MAX_SIDE || !validFormat(fmt)) {
        return nullptr;
    }
    return std::make_shared<TPixmap>(w, h, fmt);
}

int TPixmap::BytesPerPixel() const {
    return bytesPerPixel(format);
}

uint32_t TPixmap::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const int bpp = BytesPerPixel();
    // Example: RGB888 with width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
    return readAt(pixels.data() + (static_cast<size_t>(y) * width + x) * bpp, format);
}

int64_t TPixmap::CountColourDifferences(const TPixmap& other) const {
    if (width != other.width || height != other.height) {
        // Differing sizes give one more than every pixel of this pixmap, so the count is never 0.
        return static_cast<int64_t>(width) * height + 1;
    }
    int64_t differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the low 24 bits are compared, so alpha differences are not counted.
            if ((ReadPixel(x, y) & 0xFFFFFFu) != (other.ReadPixel(x, y) & 0xFFFFFFu)) {
                ++differing;
            }
        }
    }
    return differing;
}

void TPixmap::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const int bpp = BytesPerPixel();
    writeAt(pixels.data() + (static_cast<size_t>(y) * width + x) * bpp, format, argb);
}

void TPixmap::ClearPixels(uint32_t argb) {
    const int bpp = BytesPerPixel();
    // A 0 x 0 pixmap returns early, before anything is encoded.
    if (pixels.empty()) {
        return;
    }
    uint8_t sample[4] = {};
    // The colour is encoded once, then its bytes are copied into each pixel.
    writeAt(sample, format, argb);
    for (size_t i = 0; i < pixels.size(); i += bpp) {
        std::memcpy(pixels.data() + i, sample, bpp);
    }
}

std::shared_ptr<TPixmap> TPixmap::Copy() const {
    return std::make_shared<TPixmap>(*this);
}

std::shared_ptr<TPixmap> TPixmap::Convert(int newFormat) const {
    if (!validFormat(newFormat)) {
        return nullptr;
    }
    if (newFormat == format) {
        // The same format needs no conversion, only a copy.
        return Copy();
    }
    auto result = std::make_shared<TPixmap>(width, height, newFormat);
    const int srcBpp = BytesPerPixel(), dstBpp = result->BytesPerPixel();
    const size_t count = static_cast<size_t>(width) * height;
    const uint8_t* src = pixels.data();
    uint8_t* dst = result->pixels.data();
    for (size_t i = 0; i < count; ++i) {
        // Both pixmaps are the same size with unpadded rows, so pixel i sits at i times each
        // pixmap's own bytes per pixel.
        writeAt(dst + i * dstBpp, newFormat, readAt(src + i * srcBpp, format));
    }
    return result;
}

std::shared_ptr<TPixmap> TPixmap::Window(int x, int y, int w, int h) const {
    // Clip in 64 bits so that huge arguments cannot overflow.
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    // A negative size counts as 0. With width 100, x = 90 and w = 20 are clipped to 10 columns; x
    // = -5 and w = 10 become columns 0 to 5.
    const int64_t x1 = std::min<int64_t>(int64_t{x} + std::max(w, 0), width);
    const int64_t y1 = std::min<int64_t>(int64_t{y} + std::max(h, 0), height);
    int cw = static_cast<int>(std::max<int64_t>(0, x1 - x0));
    int ch = static_cast<int>(std::max<int64_t>(0, y1 - y0));
    // If either side is empty, both become 0, so the result is always 0 x 0.
    if (cw == 0 || ch == 0) {
        cw = ch = 0;
    }
    auto result = std::make_shared<TPixmap>(cw, ch, format);
    const int bpp = BytesPerPixel();
    for (int row = 0; row < ch; ++row) {
        const uint8_t* src = pixels.data() + ((static_cast<size_t>(y0) + row) * width + x0) * bpp;
        // Destination rows lie cw * bpp bytes apart, the same row packing as every pixmap.
        std::memcpy(result->pixels.data() + static_cast<size_t>(row) * cw * bpp, src,
                    static_cast<size_t>(cw) * bpp);
    }
    return result;
}

void TPixmap::Paste(const TPixmap& source, int x, int y) {
    if (&source == this) {
        // Pasting onto itself must read the pixels before they are overwritten.
        const TPixmap snapshot = source;
        Paste(snapshot, x, y);
        return;
    }
    // Example: into a width of 100, a 30-wide source at x = 80 covers columns 80 to 100; at x =
    // -10 it covers columns 0 to 20, starting at source column 10.
    const int64_t dx0 = std::max<int64_t>(x, 0), dy0 = std::max<int64_t>(y, 0);
    const int64_t dx1 = std::min<int64_t>(int64_t{x} + source.width, width);
    const int64_t dy1 = std::min<int64_t>(int64_t{y} + source.height, height);
    if (dx1 <= dx0 || dy1 <= dy0) {
        return;
    }
    const int srcBpp = source.BytesPerPixel(), dstBpp = BytesPerPixel();
    const size_t cols = static_cast<size_t>(dx1 - dx0);
    for (int64_t dy = dy0; dy < dy1; ++dy) {
        const int64_t sy = dy - y, sx = dx0 - x;
        const uint8_t* src = source.pixels.data() + (static_cast<size_t>(sy) * source.width + sx) * srcBpp;
        uint8_t* dst = pixels.data() + (static_cast<size_t>(dy) * width + dx0) * dstBpp;
        // Matching formats copy a row of raw bytes; otherwise each pixel goes through ARGB.
        if (source.format == format) {
            std::memcpy(dst, src, cols * dstBpp);
        } else {
            for (size_t i = 0; i < cols; ++i) {
                writeAt(dst + i * dstBpp, format, readAt(src + i * srcBpp, source.format));
            }
        }
    }
}
