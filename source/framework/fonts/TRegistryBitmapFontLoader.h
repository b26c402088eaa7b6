#pragma once

#include "framework/resources/TRegistryBaseLoader.h"

// "bitmapfont" elements (and "bitmapfonts" groups of them, always queued
// for the loader thread): TrueType fonts entered into the font manager.
// The style starts smooth (4); the comma list "flags" adds "BOLDFONT" (1)
// and "ITALICFONT" (2) and takes away "NOSMOOTH" (4). A font marked
// "default" becomes a base font of the manager; the plain base font's face
// becomes the platform's current image font when loading ends (on the main
// thread, through TBitmapFontManager::ApplyPendingImageFont).
class TRegistryBitmapFontLoader : public TRegistryBaseLoader {
    ORBIVANE_CLASS(TRegistryBitmapFontLoader, TRegistryBaseLoader)
public:
    void Init() override;
    // The values of one font; a group queues each of its "bitmapfont"
    // children and gives null.
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) override;
    // "name", or "unknown bitmapfont".
    std::string GetNameFromConfig(const TData& config) override;
    // The font, or null (logged) without name or url.
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
    // Fonts have no default resource.
    int32_t CreateDefaultResource() override { return 0; }
};
