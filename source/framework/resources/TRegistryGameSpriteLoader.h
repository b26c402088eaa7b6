#pragma once

#include "framework/resources/TRegistrySpriteLoader.h"

// "gamespritepack" elements: sprite packs whose picture is mapped onto the
// game palette (TGameSpritePack, TGameSprite children). Unlike sprite
// packs, their url is never looked up beside the XML file.
class TRegistryGameSpriteLoader : public TRegistrySpriteLoader {
    ORBIVANE_CLASS(TRegistryGameSpriteLoader, TRegistrySpriteLoader)
public:
    void Init() override;
    int32_t CreateDefaultResource() override;
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
    TObjectPtr LoadSpritePackFromConfig(const std::shared_ptr<TData>& config) override;
};
