#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "platform/TImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSprite;

// One shared picture holding many sprites (named rectangles of it). Every
// sprite of the pack draws from the pack's image, so a pack keeps one
// texture however many sprites it has.
//
// A sprite keeps its pack alive; the pack only remembers its sprites (the
// registry or whoever made them owns them), so the two never hold each
// other and nothing leaks.
class TSpritePack : public TObject {
    ORBIVANE_CLASS(TSpritePack, TObject)
public:
    // The shared picture; never written by the persistence format.
    std::shared_ptr<TImage> image;
    std::string name;
    // In insertion order; entries whose sprite is gone are skipped.
    std::vector<std::weak_ptr<TSprite>> sprites;

    TSpritePack() = default;
    // A new pack over the image.
    static std::shared_ptr<TSpritePack> Create(std::shared_ptr<TImage> image, const std::string& name);

    virtual TSpritePack& Init(std::shared_ptr<TImage> newImage, const std::string& newName);
    // The picture the sprites draw from (game packs switch it with the palette).
    virtual std::shared_ptr<TImage> GetImage() const;
    // The first sprite whose name matches ignoring case, otherwise the
    // pack's first sprite; null for an empty pack.
    virtual std::shared_ptr<TSprite> GetSprite(const std::string& spriteName) const;
    // True when a sprite of the same name (ignoring case) is in the pack.
    virtual bool HasSprite(const TSprite* sprite) const;
    // Unless HasSprite: the sprite's parent becomes this pack and it is
    // appended. Returns 1 either way (0 for null).
    virtual int32_t AddSprite(const std::shared_ptr<TSprite>& sprite);
    // Draws the whole picture with its top-left corner at (x, y).
    virtual void Render(float x, float y) const;
    // The live sprites in insertion order.
    std::vector<std::shared_ptr<TSprite>> LiveSprites() const;
};
