/*
 * Reads data elements into configuration records, then merges or replaces named TData blocks in
 * the registry when they load.
 */
#include "framework/resources/TRegistryDataLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TRegistry.h"
#include "framework/xml/TXmlHelper.h"

ORBIVANE_DEFINE_CLASS(TRegistryDataLoader, NoMembers<TRegistryDataLoader>)

void TRegistryDataLoader::Init() {
    InitAs("Data", "data");
}

std::shared_ptr<TData> TRegistryDataLoader::GetConfigFromXML(TRegistryLoader&, const TxmlNodePtr& node) {
    const std::string blockName = TXmlHelper::FindValue(node, "name", node->GetName());
    // An element written as <data> with no name attribute falls back to its element name "data"
    // and is rejected here, as is an empty name.
    if (blockName.empty() || TTextCase::EqualsIgnoreCase(blockName, "data")) {
        TLogger::Log("TRegistryDataLoader.LoadFromXML",
                     "Node \"<" + node->GetName() + ">\" contained no or invalid name field. Skipped.",
                     LOG_WARNING);
        return nullptr;
    }
    auto values = TData::Create();
    for (const TxmlNodePtr& child : TXmlHelper::GetNodeChildElements(node)) {
        const std::string key = TXmlHelper::FindValue(child, "name", child->GetName());
        // A child whose key comes out empty is skipped.
        if (key.empty()) {
            continue;
        }
        values->AddString(key, TXmlHelper::FindValue(child, "value", child->GetContent()));
    }
    auto config = TData::Create();
    config->AddString("name", blockName);
    config->AddNumber("merge", TXmlHelper::FindValueBool(node, "merge", 1));
    config->Add("values", values);
    return config;
}

std::string TRegistryDataLoader::GetNameFromConfig(const TData& config) {
    return config.GetString("name", "unknown data block");
}

TObjectPtr TRegistryDataLoader::LoadFromConfig(const std::shared_ptr<TData>& config, const std::string&) {
    if (!config) {
        return nullptr;
    }
    const std::string blockName = GetNameFromConfig(*config);
    std::shared_ptr<TData> result;
    if (config->GetInt("merge", 1) != 0) {
        // Merging copies the existing block and appends to the copy, so the object already in the
        // registry is not changed in place. A merge with no earlier block starts empty.
        if (auto existing = ObjectAs<TData>(GetRegistry().Get(blockName))) {
            result = existing->Copy();
        }
    }
    if (!result) {
        result = TData::Create();
    }
    if (auto values = config->GetData("values")) {
        result->Append(values.get());
    }
    // The result replaces any entry of that name, so with merge off the earlier values of the
    // block are dropped.
    GetRegistry().Set(blockName, result);
    return result;
}
