/*
 * Makes the asset singleton load config/assets.xml through the registry loader on first access,
 * then logs how many resources loaded and how many failed.
 */
#include "framework/resources/TAssets.h"

#include "framework/log/TLogger.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sprites/TSprite.h"

ORBIVANE_DEFINE_CLASS(TAssets,
                      [](TClassBuilder<TAssets>& c) { c.Field("initialized", &TAssets::initialized); })

TAssets& TAssets::GetInstance() {
    static TAssets instance;
    instance.Initialize();
    return instance;
}

void TAssets::Initialize() {
    if (initialized) {
        return;
    }
    TRegistryLoader::RegisterStandardLoaders();
    TRegistryLoader::Create("")->LoadFromXML(ASSETS_FILE, 1);
    // Set only after the loaders are registered and the file is read, so later GetInstance calls
    // return at once; if the load throws, the flag stays 0 and the next GetInstance tries again.
    initialized = 1;
    const auto& collection = TRegistryUnloadedResourceCollection::GetInstance();
    TLogger::Log("TAssets.Initialize",
                 "Loaded assets (" + std::to_string(collection.LoadedCount()) + " loaded, " +
                     std::to_string(collection.GetFailedCount()) + " failed)",
                 LOG_LOADING);
}
