#pragma once

#include "framework/resources/TRegistryBaseLoader.h"

// "data" elements: a named TData block in the registry, one entry per child
// element (key: the child's "name" or element name; value: its "value" or
// text). With "merge" (the default) several elements of one name add up to
// one block; "merge" false replaces it.
class TRegistryDataLoader : public TRegistryBaseLoader {
    ORBIVANE_CLASS(TRegistryDataLoader, TRegistryBaseLoader)
public:
    void Init() override;
    // "name", "merge" and "values"; null (warning logged) without a usable name.
    std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) override;
    // "name", or "unknown data block".
    std::string GetNameFromConfig(const TData& config) override;
    TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) override;
};
