#pragma once

#include "platform/TImage.h"
#include "platform/TPixmap.h"

#include <cstdint>
#include <memory>
#include <string>

// Pictures read from asset files for the resource loaders. The url is
// checked with TAssetPath first; decoding happens in main memory only, so
// these run on the loader thread as well (the texture is made when the
// picture is first drawn). Failures give null and a reason in `why`.
class ImageFile {
public:
    // The colour that masked images (MASKEDIMAGE) make transparent.
    static constexpr uint32_t MASK_RGB = 0xFF00FF;

    static std::shared_ptr<TPixmap> LoadPixmap(const std::string& url, std::string& why);
    // An image of one frame with the image flags; MASKEDIMAGE clears MASK_RGB pixels.
    static std::shared_ptr<TImage> LoadImage(const std::string& url, int32_t flags, std::string& why);
};
