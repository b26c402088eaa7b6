/*
 * Builds images from a pixmap, from a grid of cells cut out of a pixmap, or as blank frames,
 * always converting to RGBA8888 and, with MASKEDIMAGE, zeroing pixels of the mask colour. Every
 * frame carries a version that starts at 1. LockFrame raises it before handing out writable
 * pixels, so a back end comparing FrameVersion with its texture copy sees the change. The strip
 * and blank factories refuse images whose pixels over all frames exceed the cap.
 */
#include "platform/TImage.h"

#include <algorithm>

namespace {

// More pixels than this in all frames of one image are refused (1 GB of RGBA).
constexpr int64_t MAX_IMAGE_PIXELS = int64_t{1} << 28;

// Only the low 24 bits of each pixel and of maskRGB are compared, so alpha on either side is
// ignored. A matching pixel is overwritten with 0 in every byte.
void applyMask(TPixmap& pixmap, uint32_t maskRGB) {
    const uint32_t key = maskRGB & 0x00FFFFFFu;
    for (int y = 0; y < pixmap.Height(); ++y) {
        for (int x = 0; x < pixmap.Width(); ++x) {
            if ((pixmap.ReadPixel(x, y) & 0x00FFFFFFu) == key) {
                pixmap.WritePixel(x, y, 0);
            }
        }
    }
}

} // namespace

// Only -1 selects the defaults; 0 or any other value is used as given, so 0 means no mask and no
// filtering.
uint32_t TImage::defaultFlags(int flags) {
    return flags == -1 ? static_cast<uint32_t>(MASKEDIMAGE | FILTEREDIMAGE) : static_cast<uint32_t>(flags);
}

std::shared_ptr<TImage> TImage::FromPixmap(const TPixmap& pixmap, int flags, uint32_t maskRGB) {
    if (pixmap.Width() <= 0 || pixmap.Height() <= 0) {
        return nullptr;
    }
    auto image = std::make_shared<TImage>();
    image->flags = static_cast<int>(defaultFlags(flags));
    image->width = pixmap.Width();
    image->height = pixmap.Height();
    auto frame = pixmap.Convert(PF_RGBA8888);
    if (image->flags & MASKEDIMAGE) {
        applyMask(*frame, maskRGB);
    }
    image->frames.push_back(std::move(frame));
    image->versions.push_back(1);
    return image;
}

std::shared_ptr<TImage> TImage::FromStrip(const TPixmap& pixmap, int cellW, int cellH, int first, int count,
                                          int flags, uint32_t maskRGB) {
    if (cellW <= 0 || cellH <= 0 || cellW > TPixmap::MAX_SIDE || cellH > TPixmap::MAX_SIDE || count <= 0 ||
        first < 0) {
        return nullptr;
    }
    // The product is taken in 64 bits so it cannot overflow int. For example, 256 x 256 cells
    // times 4096 frames is exactly 2^28 and passes, while one more frame is refused.
    if (int64_t{cellW} * cellH * count > MAX_IMAGE_PIXELS) {
        return nullptr;
    }
    auto image = std::make_shared<TImage>();
    image->flags = static_cast<int>(defaultFlags(flags));
    image->width = cellW;
    image->height = cellH;
    // A cell wider than the pixmap still makes one column (clipped).
    const int64_t columns = std::max(1, pixmap.Width() / cellW);
    auto source = pixmap.Convert(PF_RGBA8888);
    for (int i = 0; i < count; ++i) {
        const int64_t cell = int64_t{first} + i;
        // Cells are numbered row by row. With a 100-pixel-wide pixmap and 32-pixel cells there are
        // 3 columns, so cell 4 starts at x 32, one cell height down; the 4 leftover pixels are
        // never used.
        const int64_t cx = (cell % columns) * cellW, cy = (cell / columns) * cellH;
        auto frame = std::make_shared<TPixmap>(cellW, cellH, PF_RGBA8888);
        // A cell starting past the right or bottom edge keeps the fresh pixmap untouched and is
        // not pasted.
        if (cx < source->Width() && cy < source->Height()) {
            frame->Paste(*source->Window(static_cast<int>(cx), static_cast<int>(cy), cellW, cellH), 0, 0);
        }
        if (image->flags & MASKEDIMAGE) {
            applyMask(*frame, maskRGB);
        }
        image->frames.push_back(std::move(frame));
        image->versions.push_back(1);
    }
    return image;
}

std::shared_ptr<TImage> TImage::Create(int width, int height, int frames, int flags) {
    if (width <= 0 || height <= 0 || width > TPixmap::MAX_SIDE || height > TPixmap::MAX_SIDE) {
        return nullptr;
    }
    // A frame count of zero or less still gives one frame.
    const int count = std::max(frames, 1);
    if (int64_t{width} * height * count > MAX_IMAGE_PIXELS) {
        return nullptr;
    }
    auto image = std::make_shared<TImage>();
    image->flags = static_cast<int>(defaultFlags(flags));
    image->width = width;
    image->height = height;
    for (int i = 0; i < count; ++i) {
        image->frames.push_back(std::make_shared<TPixmap>(width, height, PF_RGBA8888));
        image->versions.push_back(1);
    }
    return image;
}

std::shared_ptr<TPixmap> TImage::LockFrame(int frame) {
    if (frame < 0 || frame >= FrameCount()) {
        return nullptr;
    }
    // The version rises on every lock, whether or not the caller then writes.
    ++versions[static_cast<size_t>(frame)];
    return frames[static_cast<size_t>(frame)];
}

std::shared_ptr<const TPixmap> TImage::Frame(int frame) const {
    if (frame < 0 || frame >= FrameCount()) {
        return nullptr;
    }
    return frames[static_cast<size_t>(frame)];
}

uint64_t TImage::FrameVersion(int frame) const {
    if (frame < 0 || frame >= FrameCount()) {
        return 0;
    }
    // Out-of-range frames give 0, which no real frame has, since versions start at 1 and only
    // grow.
    return versions[static_cast<size_t>(frame)];
}
