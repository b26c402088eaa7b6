#pragma once

#include "platform/TPixmap.h"

#include <cstdint>
#include <memory>
#include <vector>

// Image flags.
enum : int {
    MASKEDIMAGE = 1,    // pixels of the mask colour become transparent when the image is made
    FILTEREDIMAGE = 2,  // smooth scaling
    MIPMAPPEDIMAGE = 4, // mipmaps (treated as filtered)
    DYNAMICIMAGE = 8,   // pixels change often through LockFrame
};

// A drawable picture of one or more equal frames. The pixels live in
// pixmaps; a graphics back end keeps its own texture copy and refreshes it
// on the next draw after a frame was locked.
class TImage {
public:
    // An image of one frame from a copy of the pixmap. flags -1 means the
    // default flags (MASKEDIMAGE | FILTEREDIMAGE). With MASKEDIMAGE, pixels
    // equal to the mask colour (ignoring alpha) become fully transparent
    // (all bytes zero). Null for an empty pixmap.
    static std::shared_ptr<TImage> FromPixmap(const TPixmap& pixmap, int flags, uint32_t maskRGB = 0);
    // An image of `count` frames of cellW x cellH cut from the pixmap, row
    // by row starting at cell `first`; cells beyond the pixmap are
    // transparent. Null when a cell size or the count is not positive, or
    // `first` is negative.
    static std::shared_ptr<TImage> FromStrip(const TPixmap& pixmap, int cellW, int cellH, int first,
                                             int count, int flags, uint32_t maskRGB = 0);
    // An empty (transparent) image with the given frames (at least one).
    // Null when a side is not positive or above TPixmap::MAX_SIDE.
    static std::shared_ptr<TImage> Create(int width, int height, int frames, int flags);

    int Width() const { return width; }
    int Height() const { return height; }
    int Flags() const { return flags; }
    int FrameCount() const { return static_cast<int>(frames.size()); }

    // The pixels of a frame for reading and writing; writes show at the next
    // draw. Null for a frame outside the image.
    std::shared_ptr<TPixmap> LockFrame(int frame);
    // The pixels of a frame for reading only.
    std::shared_ptr<const TPixmap> Frame(int frame) const;
    // Changes whenever a frame was locked: back ends compare it with the
    // version of their texture copy.
    uint64_t FrameVersion(int frame) const;

    // Back-end data (for instance texture names), owned by the image. Only
    // the SDL back end stores anything here; it is filled in lazily while a
    // const image is drawn, hence mutable.
    mutable std::shared_ptr<void> backendData;

private:
    static uint32_t defaultFlags(int flags);
    int width = 0;
    int height = 0;
    int flags = 0;
    std::vector<std::shared_ptr<TPixmap>> frames;
    std::vector<uint64_t> versions;
};
