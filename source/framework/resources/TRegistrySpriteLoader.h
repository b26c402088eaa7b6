#pragma once

#include "framework/resources/TRegistryImageLoader.h"

#include <functional>

class TSprite;
class TSpritePack;

// "sprite", "spritepack" and "image" elements. A sprite loads its own
// picture into its own pack; a sprite pack loads one picture and makes one
// sprite per element of its "children", each registered under its name.
// Scripts recolour copies of sprites or packs ("COLORIZECOPY"), replace a
// sprite's pixels by another's ("COPYSPRITE") or add a recoloured sprite
// ("ADDCOPYSPRITE"). The default "sprite" is the nine-patch cross of the
// default image.
class TRegistrySpriteLoader : public TRegistryImageLoader {
    ORBIVANE_CLASS(TRegistrySpriteLoader, TRegistryImageLoader)
public:
    void Init() override;
    int32_t CreateDefaultResource() override;
    // The picture keys, the sprite keys and "childrenData".
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) override;
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
    bool RunScriptData(const TData& script, const TObjectPtr& object) override;
    virtual TObjectPtr LoadSpriteFromConfig(const std::shared_ptr<TData>& config);
    virtual TObjectPtr LoadSpritePackFromConfig(const std::shared_ptr<TData>& config);

protected:
    // How a pack is loaded: the log label, whether a url is also tried
    // beside the XML file, and the classes of the pack and its sprites.
    struct PackKind {
        const char* label;
        bool besideXmlFile;
        std::function<std::shared_ptr<TSpritePack>(const std::shared_ptr<TImage>&, const std::string&)>
            makePack;
        std::function<std::shared_ptr<TSprite>()> makeSprite;
    };
    TObjectPtr loadPack(const std::shared_ptr<TData>& config, const PackKind& kind);
    // The default sprite of a type made over the default image (once).
    int32_t createDefaultSprite(const std::shared_ptr<TSprite>& sprite, const std::string& spriteName,
                                const std::string& spriteType, const std::string& packType);
};
