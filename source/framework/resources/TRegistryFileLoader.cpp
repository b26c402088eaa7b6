/*
 * Handles include elements: the record keeps the url and the including loader's base URI, and
 * loading reads that file at once with a fresh TRegistryLoader.
 */
#include "framework/resources/TRegistryFileLoader.h"

#include "framework/data/TData.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/xml/TXmlHelper.h"

ORBIVANE_DEFINE_CLASS(TRegistryFileLoader, NoMembers<TRegistryFileLoader>)

TRegistryFileLoader::TRegistryFileLoader() {
    // Every file loader is marked here to load directly while the XML is read.
    directLoading = 1;
}

void TRegistryFileLoader::Init() {
    InitAs("File", "file");
}

std::shared_ptr<TData> TRegistryFileLoader::GetConfigFromXML(TRegistryLoader& loader,
                                                             const TxmlNodePtr& node) {
    const std::string url = TXmlHelper::FindValue(node, "url", "");
    if (url.empty()) {
        return nullptr;
    }
    auto config = TData::Create();
    config->AddString("url", url);
    config->AddString("baseURI", loader.baseURI);
    return config;
}

std::string TRegistryFileLoader::GetNameFromConfig(const TData& config) {
    const std::string base = config.GetString("baseURI");
    const std::string url = config.GetString("url");
    // Example: base "res" and url "more.xml" give "res/more.xml".
    return base.empty() ? url : base + "/" + url;
}

TObjectPtr TRegistryFileLoader::LoadFromConfig(const std::shared_ptr<TData>& config, const std::string&) {
    if (config) {
        TRegistryLoader::Create(config->GetString("baseURI"))->LoadFromXML(config->GetString("url"), 0);
    }
    // This loader is returned even for a null config, so the include never reports failure.
    return shared_from_this();
}
