#pragma once

#include "framework/resources/TRegistryBaseLoader.h"

// "sfx" and "music" elements: effects are decoded whole when loaded (on the
// loader thread when queued) and added to the sound manager under their
// name and playlists; music titles only note their file, which is opened
// when the title first plays. No default resource.
class TRegistrySoundLoader : public TRegistryBaseLoader {
    ORBIVANE_CLASS(TRegistrySoundLoader, TRegistryBaseLoader)
public:
    void Init() override;
    // "name", "url" (through the loader's base), "loop", "playonload", "playlists".
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) override;
    // "name", or "unknown sound".
    std::string GetNameFromConfig(const TData& config) override;
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
};
