/*
 * Works on packed ARGB pixels of pixmaps and images. DrawImageOnImage clips the source to the
 * target and blends each pixel with straight alpha; the image overloads reduce to the pixmap one
 * through the first frame, and a target image's frame is locked for writing. ColorizePixmap copies
 * a pixmap and recolours its grey pixels channel by channel through colorizeChannel. ColorizeImage
 * wraps that copy in a new image or cell strip through the platform. Every packed value written
 * goes through ARGB_Color, which clamps each byte.
 */
#include "framework/image/ImageHelper.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TColor.h"
#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

#include <algorithm>

namespace {
// Clamping in 64 bits takes any sum or product of bytes without wrapping first; 300 gives 255 and
// -4 gives 0.
int32_t clampByte(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 255));
}

// A float byte value truncated and clamped into 0-255.
int32_t truncByte(float value) {
    return clampByte(TNumber::TruncInt(value));
}

// The pixels of an image's first frame for reading (null when none).
const TPixmap* firstFrame(const TImage* image) {
    return image ? image->Frame(0).get() : nullptr;
}

// One channel of ColorizePixmap for a grey value g >= 1.
int32_t colorizeChannel(int32_t c, int32_t g, int32_t mode) {
    switch (mode) {
    case COLORIZEMODE_MULTIPLY:
        // Multiply: c = 200 and g = 128 give 25600 / 255 = 100 after integer division.
        return c * g / 255;
    case COLORIZEMODE_LIGHTEN:
        // Lighten is multiply on the inverted values: a grey of 255 gives 255, and a grey of 1
        // leaves the colour nearly as it is.
        return 255 - (255 - c) * (255 - g) / 255;
    default:
        // Overlay doubles the grey on its side of the middle: c = 200 and g = 200 give 255 - 55 *
        // 110 / 255 = 255 - 23 = 232.
        if (g < 128) {
            return c * (2 * g) / 255;
        }
        return 255 - (255 - c) * (2 * (255 - g)) / 255;
    }
}
} // namespace

uint32_t ImageHelper::ARGB_Color(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return (static_cast<uint32_t>(clampByte(alpha)) << 24) | (static_cast<uint32_t>(clampByte(red)) << 16) |
           (static_cast<uint32_t>(clampByte(green)) << 8) | static_cast<uint32_t>(clampByte(blue));
}

int32_t ImageHelper::DrawImageOnImage(const TPixmap* source, TPixmap* target, int32_t x, int32_t y,
                                      const TColor* tint) {
    if (!source || !target) {
        return 0;
    }
    // Without a tint the factors are neutral (alpha 1, channels 255) and leave the source
    // unchanged.
    const float tintAlpha = tint ? std::clamp(tint->a, 0.0f, 1.0f) : 1.0f;
    const int32_t tintR = tint ? clampByte(tint->r) : 255;
    const int32_t tintG = tint ? clampByte(tint->g) : 255;
    const int32_t tintB = tint ? clampByte(tint->b) : 255;
    // Only the part of the source that lands inside the target.
    const int64_t firstI = std::max<int64_t>(0, -static_cast<int64_t>(x));
    const int64_t firstJ = std::max<int64_t>(0, -static_cast<int64_t>(y));
    // Example: x = -3 with a 10-wide source and a 5-wide target gives i from 3 to 7, which lands
    // on target columns 0 to 4. An empty range draws nothing and still returns 1.
    const int64_t endI = std::min<int64_t>(source->Width(), static_cast<int64_t>(target->Width()) - x);
    const int64_t endJ = std::min<int64_t>(source->Height(), static_cast<int64_t>(target->Height()) - y);
    for (int64_t j = firstJ; j < endJ; ++j) {
        for (int64_t i = firstI; i < endI; ++i) {
            const int tx = static_cast<int>(x + i);
            const int ty = static_cast<int>(y + j);
            const uint32_t src = source->ReadPixel(static_cast<int>(i), static_cast<int>(j));
            const uint32_t dst = target->ReadPixel(tx, ty);
            int32_t sr = ARGB_Red(src);
            int32_t sg = ARGB_Green(src);
            int32_t sb = ARGB_Blue(src);
            if (tint) {
                // Integer scaling by the tint byte: 255 keeps the channel and 128 about halves it.
                sr = sr * tintR / 255;
                sg = sg * tintG / 255;
                sb = sb * tintB / 255;
            }
            const float sa = static_cast<float>(ARGB_Alpha(src)) / 255.0f * tintAlpha;
            const float da = static_cast<float>(ARGB_Alpha(dst)) / 255.0f;
            // A fully transparent target pixel is replaced outright by the (tinted) source pixel,
            // alpha included, with no blending against its colour.
            if (da == 0.0f) {
                target->WritePixel(tx, ty, tint ? ARGB_Color(truncByte(sa * 255.0f), sr, sg, sb) : src);
                continue;
            }
            // A transparent source pixel leaves the target pixel untouched.
            if (sa == 0.0f) {
                continue;
            }
            // Straight-alpha "over": oa is the result alpha, and fs and fd are the channel weights
            // divided by it. For example, sa = 0.5 on an opaque target gives oa = 1 and each
            // channel half source, half target. The zero guards only keep the division defined.
            const float oa = 1.0f - (1.0f - da) * (1.0f - sa);
            const float fs = oa != 0.0f ? sa / oa : 0.0f;
            const float fd = oa != 0.0f ? (1.0f - sa) * da / oa : 0.0f;
            const auto blend = [fs, fd](int32_t targetChannel, int32_t sourceChannel) {
                return truncByte(static_cast<float>(targetChannel) * fd +
                                 static_cast<float>(sourceChannel) * fs);
            };
            target->WritePixel(tx, ty,
                               ARGB_Color(truncByte(oa * 255.0f), blend(ARGB_Red(dst), sr),
                                          blend(ARGB_Green(dst), sg), blend(ARGB_Blue(dst), sb)));
        }
    }
    return 1;
}

int32_t ImageHelper::DrawImageOnImage(const TImage* source, TPixmap* target, int32_t x, int32_t y,
                                      const TColor* tint) {
    // A null image, or one whose first frame is null, gives 0 through the pixmap overload's check.
    return DrawImageOnImage(firstFrame(source), target, x, y, tint);
}

int32_t ImageHelper::DrawImageOnImage(const TPixmap* source, TImage* target, int32_t x, int32_t y,
                                      const TColor* tint) {
    if (!source || !target) {
        return 0;
    }
    // Locking marks the frame changed, so the next draw shows the result.
    return DrawImageOnImage(source, target->LockFrame(0).get(), x, y, tint);
}

int32_t ImageHelper::DrawImageOnImage(const TImage* source, TImage* target, int32_t x, int32_t y,
                                      const TColor* tint) {
    // This goes through the overload with an image target, so the target's frame is locked.
    return DrawImageOnImage(firstFrame(source), target, x, y, tint);
}

std::shared_ptr<TPixmap> ImageHelper::ColorizePixmap(const TPixmap* pixmap, const TColor* color,
                                                     int32_t mode) {
    if (!pixmap) {
        TLogger::Log("ColorizePixmap", "No pixmap to colourise.", LOG_ERROR);
        return nullptr;
    }
    // The input pixmap is never modified; every path from here returns this copy.
    auto result = pixmap->Copy();
    if (!color) {
        return result;
    }
    // An unknown mode is logged and gives the unchanged copy rather than null.
    if (mode < COLORIZEMODE_MULTIPLY || mode > COLORIZEMODE_OVERLAY) {
        TLogger::Log("ColorizePixmap", "Unknown colourising mode " + TNumber::FormatLong(mode) + ".",
                     LOG_WARNING);
        return result;
    }
    const int32_t cr = clampByte(color->r);
    const int32_t cg = clampByte(color->g);
    const int32_t cb = clampByte(color->b);
    for (int y = 0; y < result->Height(); ++y) {
        for (int x = 0; x < result->Width(); ++x) {
            const uint32_t pixel = result->ReadPixel(x, y);
            // This is a tolerant test with alpha taken into account. A negative result marks a
            // coloured pixel, which is left as drawn; otherwise the result is the grey level.
            const int32_t grey = IsMonochromeARGB(pixel, true, false);
            if (grey < 0) {
                continue;
            }
            const int32_t alpha = ARGB_Alpha(pixel);
            // Black needs its own case: multiply and overlay would scale the colour to 0, so
            // opaque black becomes near-black, while lighten gives the full colour. Black that is
            // partly transparent stays as it is.
            if (grey == 0) {
                if (alpha != 255) {
                    continue;
                }
                // Blue 1 keeps recoloured black apart from pure black.
                result->WritePixel(x, y,
                                   mode == COLORIZEMODE_LIGHTEN ? ARGB_Color(255, cr, cg, cb)
                                                                : ARGB_Color(255, 0, 0, 1));
                continue;
            }
            result->WritePixel(x, y,
                               ARGB_Color(alpha, colorizeChannel(cr, grey, mode),
                                          colorizeChannel(cg, grey, mode), colorizeChannel(cb, grey, mode)));
        }
    }
    return result;
}

std::shared_ptr<TImage> ImageHelper::ColorizeImage(const TImage* image, const TColor* color, int32_t cellW,
                                                   int32_t cellH, int32_t firstCell, int32_t cellCount,
                                                   int32_t flags, int32_t mode) {
    // Only the first frame is recoloured, however many frames the image has.
    const TPixmap* pixels = firstFrame(image);
    if (!pixels) {
        TLogger::Log("ColorizeImage", "No image to colourise.", LOG_ERROR);
        return nullptr;
    }
    const auto colorized = ColorizePixmap(pixels, color, mode);
    if (cellW > 0 && cellCount > 0) {
        return Platform().LoadAnimImage(*colorized, cellW, cellH, firstCell, cellCount, flags);
    }
    return Platform().LoadImage(*colorized, -1);
}

// Unpacks the pixel into a TColor and lets TColor decide, passing along the tolerance and alpha
// flags.
int32_t ImageHelper::IsMonochromeARGB(uint32_t argb, bool tolerant, bool ignoreAlpha) {
    TColor color;
    color.FromInt(argb);
    return color.isMonochrome(tolerant, ignoreAlpha);
}
