/*
 * Builds a sprite pack's pictures from the first frame of the source. Each pixel is mapped to the
 * most similar game colour, giving one picture of effective colours and two of base colours 1 and
 * 2. Fully transparent pixels are copied unchanged into all three pictures. Colours with no
 * similar game colour keep their own value. Palette results are cached per RGB value, and GetImage
 * switches between the base pictures by frame parity while alternating palettes are on.
 */
#include "framework/sprites/TGameSpritePack.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TColor.h"
#include "framework/image/ImageHelper.h"
#include "framework/resources/TGameColor.h"
#include "framework/resources/TGameColorCollection.h"

#include <cmath>
#include <unordered_map>

ORBIVANE_DEFINE_CLASS(TGameSpritePack, NoMembers<TGameSpritePack>)

namespace {

// The mapped pixel and the pixels of both base pictures for one colour.
struct Mapping {
    uint32_t effective = 0;
    uint32_t base1 = 0;
    uint32_t base2 = 0;
};

uint32_t packed(const TColor& color) {
    // A non-finite alpha becomes 0, and the alpha fraction is scaled to 0..255, so 0.5 gives
    // 127.5, which lround rounds to 128.
    const int32_t alpha = TNumber::TruncInt(std::lround(std::isfinite(color.a) ? color.a * 255.0f : 0.0f));
    return ImageHelper::ARGB_Color(alpha, color.r, color.g, color.b);
}

Mapping mappingFor(uint32_t argb) {
    // Only the RGB channels are measured, so alpha takes no part in the palette search.
    const TColor measured(ImageHelper::ARGB_Red(argb), ImageHelper::ARGB_Green(argb),
                          ImageHelper::ARGB_Blue(argb));
    Mapping mapping;
    const auto similar = GameColorCollection().FindSimilar(&measured);
    if (!similar) {
        // Without a similar game colour the pixel keeps its full value, alpha included, in all
        // three pictures.
        mapping.effective = mapping.base1 = mapping.base2 = argb;
        return mapping;
    }
    // Matched pixels take the palette colour's own alpha, not the alpha of the source pixel.
    mapping.effective = packed(*similar->GetEffectiveColor());
    mapping.base1 = packed(*similar->GetBaseColor(1));
    mapping.base2 = packed(*similar->GetBaseColor(2));
    return mapping;
}

} // namespace

std::shared_ptr<TGameSpritePack> TGameSpritePack::Create(const std::shared_ptr<TImage>& image,
                                                         const std::string& name) {
    auto pack = std::make_shared<TGameSpritePack>();
    pack->Init(image, name);
    return pack;
}

TSpritePack& TGameSpritePack::Init(std::shared_ptr<TImage> newImage, const std::string& newName) {
    name = newName;
    // Old pictures are dropped first, so a failed init leaves the pack without pictures and
    // GetImage returns null.
    image.reset();
    baseImage1.reset();
    baseImage2.reset();
    auto source = newImage ? newImage->Frame(0) : nullptr;
    if (!source) {
        return *this;
    }
    const int w = source->Width(), h = source->Height();
    auto mapped = TImage::Create(w, h, 1, DYNAMICIMAGE);
    auto first = TImage::Create(w, h, 1, DYNAMICIMAGE);
    auto second = TImage::Create(w, h, 1, DYNAMICIMAGE);
    if (!mapped || !first || !second) {
        return *this;
    }
    auto mappedPixels = mapped->LockFrame(0);
    auto firstPixels = first->LockFrame(0);
    auto secondPixels = second->LockFrame(0);
    // One palette search per distinct colour: pictures use few colours.
    std::unordered_map<uint32_t, Mapping> known;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = source->ReadPixel(x, y);
            if (ImageHelper::ARGB_Alpha(argb) == 0) {
                mappedPixels->WritePixel(x, y, argb);
                firstPixels->WritePixel(x, y, argb);
                secondPixels->WritePixel(x, y, argb);
                continue;
            }
            // The cache key drops alpha, so pixels differing only in non-zero alpha share the
            // first one's mapping, and an unmatched colour also keeps that first pixel's alpha.
            const uint32_t rgb = argb & 0x00FFFFFFu;
            auto it = known.find(rgb);
            if (it == known.end()) {
                it = known.emplace(rgb, mappingFor(argb)).first;
            }
            mappedPixels->WritePixel(x, y, it->second.effective);
            firstPixels->WritePixel(x, y, it->second.base1);
            secondPixels->WritePixel(x, y, it->second.base2);
        }
    }
    // The pictures are stored only after every pixel has been written.
    image = mapped;
    baseImage1 = first;
    baseImage2 = second;
    return *this;
}

std::shared_ptr<TImage> TGameSpritePack::GetImage() const {
    // Both base pictures must exist; otherwise the effective picture is returned even while
    // palettes alternate.
    if (TGameColorCollection::alternatePalettes && baseImage1 && baseImage2) {
        return TGameColorCollection::evenFrame ? baseImage1 : baseImage2;
    }
    return image;
}
