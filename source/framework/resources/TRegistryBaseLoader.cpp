/*
 * Provides the naming, registration and ordering shared by resource loaders. Each loader gets a
 * unique id when built, starting at 1. InitAs stores its names and hands it once to
 * TRegistryLoader under its type names, and Compare orders loaders by that id.
 */
#include "framework/resources/TRegistryBaseLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/resources/TRegistryLoader.h"

ORBIVANE_DEFINE_CLASS(TRegistryBaseLoader, [](TClassBuilder<TRegistryBaseLoader>& c) {
    c.Field("name", &TRegistryBaseLoader::name);
    c.Field("resourceNames", &TRegistryBaseLoader::resourceNames);
    c.Field("registered", &TRegistryBaseLoader::registered);
    c.Field("directLoading", &TRegistryBaseLoader::directLoading);
    c.Field("id", &TRegistryBaseLoader::id);
})

TRegistryBaseLoader::TRegistryBaseLoader() : id(++LastID) {}

void TRegistryBaseLoader::InitAs(const std::string& newName, const std::string& typeNames) {
    name = newName;
    resourceNames = typeNames;
    // A loader is registered at most once, so calling Init again only updates the names.
    if (!registered) {
        Register();
    }
}

int32_t TRegistryBaseLoader::CreateDefaultResource() {
    return 0;
}

void TRegistryBaseLoader::Register() {
    // shared_from_this requires the loader to be owned by a shared_ptr before Init runs.
    TRegistryLoader::RegisterResourceLoader(std::static_pointer_cast<TRegistryBaseLoader>(shared_from_this()),
                                            resourceNames);
    registered = 1;
}

std::string TRegistryBaseLoader::ToString() const {
    return "TRegistry" + TTextCase::Upper(name) + "Loader";
}

int32_t TRegistryBaseLoader::Compare(const TObject* other) const {
    const auto* loader = dynamic_cast<const TRegistryBaseLoader*>(other);
    if (loader == nullptr) {
        return 1;
    }
    return id < loader->id ? -1 : (id > loader->id ? 1 : 0);
}
