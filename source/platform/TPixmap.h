#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Pixel formats of pixmaps. Pixels read and written through ReadPixel and
// WritePixel are always packed ARGB (alpha in bits 24-31, red 16-23, green
// 8-15, blue 0-7), whatever the storage format.
enum : int {
    PF_I8 = 1,       // 8-bit intensity
    PF_A8 = 2,       // 8-bit alpha (font charmaps)
    PF_BGR888 = 3,   // 24-bit
    PF_RGB888 = 4,   // 24-bit, no alpha (screenshots)
    PF_BGRA8888 = 5, // 32-bit
    PF_RGBA8888 = 6, // 32-bit, the format of loaded pictures
};

// A picture in main memory: width x height pixels in one of the formats
// above. Pixmaps are plain data: no window or graphics context is needed to
// create, read, write, load or save them.
class TPixmap {
public:
    TPixmap() = default;
    TPixmap(int width, int height, int format);

    // A new pixmap of the given size, all bytes zero (transparent black).
    static std::shared_ptr<TPixmap> Create(int width, int height, int format = PF_RGBA8888);

    int Width() const { return width; }
    int Height() const { return height; }
    int Format() const { return format; }
    int BytesPerPixel() const;
    int Pitch() const { return width * BytesPerPixel(); }
    uint8_t* Pixels() { return pixels.data(); }
    const uint8_t* Pixels() const { return pixels.data(); }

    // Packed ARGB of the pixel at (x, y); 0 outside the pixmap.
    uint32_t ReadPixel(int x, int y) const;
    // Stores packed ARGB at (x, y); nothing happens outside the pixmap.
    void WritePixel(int x, int y, uint32_t argb);
    // Fills every pixel with the packed ARGB value.
    void ClearPixels(uint32_t argb);
    // How many pixels differ in colour from the other pixmap's (alpha is
    // ignored: drawn frames are opaque); every pixel + 1 when the sizes differ.
    int64_t CountColourDifferences(const TPixmap& other) const;

    // An independent copy.
    std::shared_ptr<TPixmap> Copy() const;
    // A copy converted to another format (alpha is dropped by 24-bit formats).
    std::shared_ptr<TPixmap> Convert(int newFormat) const;
    // A copy of the sub-rectangle, clipped to the pixmap (0 x 0 when nothing is left).
    std::shared_ptr<TPixmap> Window(int x, int y, int w, int h) const;
    // Copies the source pixels over this pixmap at (x, y), clipped, without blending.
    void Paste(const TPixmap& source, int x, int y);

    // Picture files (TPixmapFile.cpp, in the platform library with the
    // codecs: the core platform alone keeps pixmaps in memory only).
    // Loads a PNG or JPEG file. A missing, corrupt or oversized file (more
    // than 8192 pixels on a side) gives null; the reason is in `LastError()`.
    static std::shared_ptr<TPixmap> Load(const std::string& path);
    // Decodes a PNG or JPEG held in memory; null on failure.
    static std::shared_ptr<TPixmap> LoadFromMemory(const uint8_t* data, size_t size);
    // Writes a PNG with the compression level 0-9. Returns false on failure.
    bool SavePNG(const std::string& path, int compression = 5) const;

    static constexpr int MAX_SIDE = 8192;
    // The reason of the last failed load or save on this thread (images are
    // loaded on the loader thread too).
    static std::string& LastError();

private:
    int width = 0;
    int height = 0;
    int format = PF_RGBA8888;
    std::vector<uint8_t> pixels;
};
