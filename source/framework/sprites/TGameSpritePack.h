#pragma once

#include "framework/sprites/TSpritePack.h"

#include <memory>
#include <string>

// A sprite pack whose picture is mapped onto the game palette: every pixel
// that is not fully transparent takes the effective colour of the nearest
// game colour (opaque). Two more pictures hold the first and the second
// base colour of those game colours; while palette alternation is on, the
// pack shows them on alternate frames, so paired colours flicker between
// their two base colours like the old hardware did. Every sprite of the
// pack draws whatever GetImage returns, so alternation needs no per-sprite
// work.
class TGameSpritePack : public TSpritePack {
    ORBIVANE_CLASS(TGameSpritePack, TSpritePack)
public:
    std::shared_ptr<TImage> baseImage1;
    std::shared_ptr<TImage> baseImage2;

    TGameSpritePack() = default;
    static std::shared_ptr<TGameSpritePack> Create(const std::shared_ptr<TImage>& image,
                                                   const std::string& name);

    // Maps the picture (frame 0) onto the palette and makes both base pictures.
    TSpritePack& Init(std::shared_ptr<TImage> newImage, const std::string& newName) override;
    // The mapped picture, or a base picture while alternation is on.
    std::shared_ptr<TImage> GetImage() const override;
};
