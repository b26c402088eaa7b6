#pragma once

#include "framework/resources/TRegistryBaseLoader.h"

// "file" elements: include another resource file (value "url"), read at
// once by a new TRegistryLoader with the including loader's base URI and
// no force flag. An include never counts as failed.
class TRegistryFileLoader : public TRegistryBaseLoader {
    ORBIVANE_CLASS(TRegistryFileLoader, TRegistryBaseLoader)
public:
    TRegistryFileLoader();
    void Init() override;
    // "url" and "baseURI"; null without a url.
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) override;
    // baseURI + "/" + url, or the url alone without a base URI.
    std::string GetNameFromConfig(const TData& config) override;
    // Reads the file; returns this loader.
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
};
