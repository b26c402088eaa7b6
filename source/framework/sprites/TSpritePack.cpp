/*
 * Implements the pack's bookkeeping: making a pack over an image, registering sprites by weak
 * reference, finding them by name ignoring case, and drawing the whole image. Every lookup goes
 * through LiveSprites, which locks each weak entry; entries whose sprite has been destroyed stay
 * in the vector but are skipped, so the vector only grows.
 */
#include "framework/sprites/TSpritePack.h"

#include "framework/base/TTextCase.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TSpritePack, [](TClassBuilder<TSpritePack>& c) { c.Field("name", &TSpritePack::name); })

std::shared_ptr<TSpritePack> TSpritePack::Create(std::shared_ptr<TImage> image, const std::string& name) {
    auto pack = std::make_shared<TSpritePack>();
    pack->Init(std::move(image), name);
    return pack;
}

TSpritePack& TSpritePack::Init(std::shared_ptr<TImage> newImage, const std::string& newName) {
    image = std::move(newImage);
    name = newName;
    return *this;
}

std::shared_ptr<TImage> TSpritePack::GetImage() const {
    return image;
}

std::vector<std::shared_ptr<TSprite>> TSpritePack::LiveSprites() const {
    std::vector<std::shared_ptr<TSprite>> live;
    live.reserve(sprites.size());
    for (const auto& entry : sprites) {
        if (auto sprite = entry.lock()) {
            live.push_back(std::move(sprite));
        }
    }
    return live;
}

std::shared_ptr<TSprite> TSpritePack::GetSprite(const std::string& spriteName) const {
    const auto live = LiveSprites();
    for (const auto& sprite : live) {
        if (TTextCase::EqualsIgnoreCase(sprite->name, spriteName)) {
            return sprite;
        }
    }
    // Example: with live sprites "Button" and "Icon", GetSprite("missing") returns "Button", so
    // null alone marks an empty pack, not a miss.
    return live.empty() ? nullptr : live.front();
}

bool TSpritePack::HasSprite(const TSprite* sprite) const {
    if (sprite == nullptr) {
        return false;
    }
    for (const auto& entry : sprites) {
        auto other = entry.lock();
        // Names decide identity: a different sprite called "icon" counts as present when "Icon" is
        // registered.
        if (other && TTextCase::EqualsIgnoreCase(other->name, sprite->name)) {
            return true;
        }
    }
    return false;
}

int32_t TSpritePack::AddSprite(const std::shared_ptr<TSprite>& sprite) {
    if (!sprite) {
        return 0;
    }
    // A sprite refused as a duplicate keeps its old parent, yet the call still returns 1.
    if (!HasSprite(sprite.get())) {
        sprite->parent = std::static_pointer_cast<TSpritePack>(shared_from_this());
        sprites.push_back(sprite);
    }
    return 1;
}

void TSpritePack::Render(float x, float y) const {
    if (auto picture = GetImage()) {
        Platform().DrawImage(*picture, x, y);
    }
}
