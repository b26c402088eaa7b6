/*
 * Loads game sprite packs through the sprite loader's shared pack routine. It supplies factories
 * that build TGameSpritePack packs and TGameSprite sprites, and it registers a TGameSprite as the
 * fallback.
 */
#include "framework/resources/TRegistryGameSpriteLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/sprites/TGameSprite.h"
#include "framework/sprites/TGameSpritePack.h"

ORBIVANE_DEFINE_CLASS(TRegistryGameSpriteLoader, NoMembers<TRegistryGameSpriteLoader>)

void TRegistryGameSpriteLoader::Init() {
    InitAs("Sprite", "gamespritepack");
}

int32_t TRegistryGameSpriteLoader::CreateDefaultResource() {
    return createDefaultSprite(std::make_shared<TGameSprite>(), "defaultgamesprite", "gamesprite",
                               "gamespritepack");
}

TObjectPtr TRegistryGameSpriteLoader::LoadFromConfig(const std::shared_ptr<TData>& config,
                                                     const std::string& typeName) {
    // Only the gamespritepack type loads here; any other type name yields null.
    if (!TTextCase::EqualsIgnoreCase(typeName, "gamespritepack")) {
        return nullptr;
    }
    return LoadSpritePackFromConfig(config);
}

TObjectPtr TRegistryGameSpriteLoader::LoadSpritePackFromConfig(const std::shared_ptr<TData>& config) {
    // The first lambda builds the pack from the loaded picture and the pack name, and the second
    // makes a new sprite object.
    return loadPack(config, {"TRegistryGameSpriteLoader.LoadSpritePackFromConfig()", false,
                             [](const std::shared_ptr<TImage>& image,
                                const std::string& packName) -> std::shared_ptr<TSpritePack> {
                                 return TGameSpritePack::Create(image, packName);
                             },
                             [] { return std::make_shared<TGameSprite>(); }});
}
