#pragma once

#include "platform/TPixmap.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// The PNG and JPEG readers and the PNG writer behind TPixmap. Every function
// reports failure through its result and a reason in `error`; none of them
// lets a libpng or libjpeg error escape.
namespace pixmapcodecs {

bool IsPNG(const uint8_t* data, size_t size);
bool IsJPEG(const uint8_t* data, size_t size);

// Decodes to PF_RGBA8888; null when the data is corrupt, truncated or larger
// than TPixmap::MAX_SIDE on a side (checked before the pixels are allocated).
std::shared_ptr<TPixmap> DecodePNG(const uint8_t* data, size_t size, std::string& error);
std::shared_ptr<TPixmap> DecodeJPEG(const uint8_t* data, size_t size, std::string& error);

// Writes the pixmap as a PNG (grey, RGB or RGBA depending on its format)
// with the zlib compression level 0-9 and no time stamp.
bool EncodePNG(const TPixmap& pixmap, FILE* file, int level, std::string& error);

} // namespace pixmapcodecs
