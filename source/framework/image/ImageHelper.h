#pragma once

#include "platform/TImage.h"
#include "platform/TPixmap.h"

#include <cstdint>
#include <memory>

class TColor;

// Colourising modes of ColorizePixmap and ColorizeImage.
enum : int32_t {
    COLORIZEMODE_MULTIPLY = 0, // the colour darkened by the grey value
    COLORIZEMODE_LIGHTEN = 1,  // the colour lightened by the grey value
    COLORIZEMODE_OVERLAY = 2,  // multiply below mid-grey, lighten above
};

// Pixel work below the sprites: compositing one picture onto another with
// alpha, recolouring grey artwork with a colour, and the packed-pixel
// helpers they share. Packed pixels hold alpha in bits 24-31, red 16-23,
// green 8-15 and blue 0-7.
class ImageHelper {
public:
    // The bytes of a packed pixel.
    static int32_t ARGB_Alpha(uint32_t argb) { return static_cast<int32_t>((argb >> 24) & 0xFFu); }
    static int32_t ARGB_Red(uint32_t argb) { return static_cast<int32_t>((argb >> 16) & 0xFFu); }
    static int32_t ARGB_Green(uint32_t argb) { return static_cast<int32_t>((argb >> 8) & 0xFFu); }
    static int32_t ARGB_Blue(uint32_t argb) { return static_cast<int32_t>(argb & 0xFFu); }
    // Packs four bytes; each is clamped to 0-255 so nothing spills into its neighbour.
    static uint32_t ARGB_Color(int32_t alpha, int32_t red, int32_t green, int32_t blue);

    // Composites source onto target with its top-left corner at (x, y),
    // straight (not premultiplied) alpha, optionally tinted (the source
    // channels multiplied by the tint's, the source alpha by the tint's
    // alpha). Pixels falling outside the target are skipped. An image
    // stands for its first frame. Returns 1, or 0 when either is missing.
    static int32_t DrawImageOnImage(const TPixmap* source, TPixmap* target, int32_t x, int32_t y,
                                    const TColor* tint = nullptr);
    static int32_t DrawImageOnImage(const TImage* source, TPixmap* target, int32_t x, int32_t y,
                                    const TColor* tint = nullptr);
    static int32_t DrawImageOnImage(const TPixmap* source, TImage* target, int32_t x, int32_t y,
                                    const TColor* tint = nullptr);
    static int32_t DrawImageOnImage(const TImage* source, TImage* target, int32_t x, int32_t y,
                                    const TColor* tint = nullptr);

    // A recoloured copy: grey, non-transparent pixels take the colour's hue
    // with their own shading (mode COLORIZEMODE_*); coloured pixels stay as
    // drawn. Colour channels are clamped to 0-255 first. Null for a null
    // pixmap; a null colour gives an unchanged copy.
    static std::shared_ptr<TPixmap> ColorizePixmap(const TPixmap* pixmap, const TColor* color, int32_t mode);
    // ColorizePixmap of the image's first frame, made into a new image: a
    // strip of `cellCount` cells of cellW x cellH from `firstCell` when the
    // cell width and count are above 0 (flags -1: the platform's default),
    // else a plain image with the default flags and the current mask colour.
    // Null for a null image.
    static std::shared_ptr<TImage> ColorizeImage(const TImage* image, const TColor* color, int32_t cellW,
                                                 int32_t cellH, int32_t firstCell, int32_t cellCount,
                                                 int32_t flags, int32_t mode);
    // TColor::isMonochrome of a packed pixel: the red byte when the pixel is
    // grey, else -1.
    static int32_t IsMonochromeARGB(uint32_t argb, bool tolerant, bool ignoreAlpha);
};
