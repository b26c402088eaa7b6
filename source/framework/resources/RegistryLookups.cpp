/*
 * Looks up named entries in the global registry and narrows each one to the type the caller wants
 * with ObjectAs, passing the default and a kind name on to the registry's Get. The image and
 * pixmap lookups unwrap the resource object and give null when there is no such resource. The
 * sprite-group lookup probes numbered names in turn and falls back to a single default sprite.
 */
#include "framework/resources/RegistryLookups.h"

#include "framework/resources/TImageResource.h"
#include "framework/resources/TPixmapResource.h"
#include "framework/resources/TRegistry.h"
#include "framework/sprites/TGameSprite.h"
#include "framework/sprites/TGameSpritePack.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"

std::shared_ptr<TSprite> GetSpriteFromRegistry(const std::string& name, const TObjectPtr& def) {
    return ObjectAs<TSprite>(GetRegistry().Get(name, def, "sprite"));
}

std::shared_ptr<TSpritePack> GetSpritePackFromRegistry(const std::string& name, const TObjectPtr& def) {
    return ObjectAs<TSpritePack>(GetRegistry().Get(name, def, "spritepack"));
}

std::shared_ptr<TImage> GetImageFromRegistry(const std::string& name, const TObjectPtr& def) {
    auto resource = ObjectAs<TImageResource>(GetRegistry().Get(name, def, "image"));
    // A null resource gives a null image rather than a dereference.
    return resource ? resource->image : nullptr;
}

std::shared_ptr<TPixmap> GetPixmapFromRegistry(const std::string& name, const TObjectPtr& def) {
    auto resource = ObjectAs<TPixmapResource>(GetRegistry().Get(name, def, "pixmap"));
    return resource ? resource->pixmap : nullptr;
}

std::shared_ptr<TGameSpritePack> GetGameSpritePackFromRegistry(const std::string& name,
                                                               const TObjectPtr& def) {
    return ObjectAs<TGameSpritePack>(GetRegistry().Get(name, def, "gamespritepack"));
}

std::shared_ptr<TGameSprite> GetGameSpriteFromRegistry(const std::string& name, const TObjectPtr& def) {
    return ObjectAs<TGameSprite>(GetRegistry().Get(name, def, "gamesprite"));
}

std::vector<std::shared_ptr<TSprite>> GetSpriteGroupFromRegistry(const std::string& baseName,
                                                                 const TObjectPtr& def,
                                                                 const std::string& defaultName) {
    std::vector<std::shared_ptr<TSprite>> group;
    for (int i = 1; i <= 999; ++i) {
        // These probes pass no default, so the first missing number ends the scan; e.g. with
        // "ship1", "ship2" and "ship4" registered, baseName "ship" gives two sprites and "ship4"
        // is never reached.
        auto sprite = ObjectAs<TSprite>(GetRegistry().Get(baseName + std::to_string(i)));
        if (!sprite) {
            break;
        }
        group.push_back(std::move(sprite));
    }
    if (group.empty()) {
        // A def that is not a sprite counts as absent, so defaultName is tried next; if both give
        // nothing the group stays empty.
        auto fallback = ObjectAs<TSprite>(def);
        if (!fallback && !defaultName.empty()) {
            fallback = ObjectAs<TSprite>(GetRegistry().Get(defaultName));
        }
        if (fallback) {
            group.push_back(std::move(fallback));
        }
    }
    return group;
}
