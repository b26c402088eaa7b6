/*
 * A queued resource holds its name, its lower-cased type name, its configuration and an id taken
 * from a static counter, so ids grow in creation order. Load finds the loader for the type and
 * loads through the collection's LoadGuarded. A begin event fires on every call; a load event
 * fires only on success. Compare orders resources by id, so sorting restores queue order.
 */
#include "framework/resources/TRegistryUnloadedResource.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/resources/TRegistryBaseLoader.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"

ORBIVANE_DEFINE_CLASS(TRegistryUnloadedResource, [](TClassBuilder<TRegistryUnloadedResource>& c) {
    c.Field("config", &TRegistryUnloadedResource::config);
    c.Field("resourceName", &TRegistryUnloadedResource::resourceName);
    c.Field("name", &TRegistryUnloadedResource::name);
    c.Field("id", &TRegistryUnloadedResource::id);
    c.Field("loadAttempts", &TRegistryUnloadedResource::loadAttempts);
})

TRegistryUnloadedResource::TRegistryUnloadedResource() : id(++LastID) {}

// Lowercase type names still find their loader, because GetResourceLoader upper-cases before the
// lookup.
TRegistryUnloadedResource& TRegistryUnloadedResource::Init(const std::string& newName,
                                                           const std::string& typeName,
                                                           std::shared_ptr<TData> newConfig) {
    name = newName;
    resourceName = TTextCase::Lower(typeName);
    config = std::move(newConfig);
    return *this;
}

// The begin event fires even when no loader or no configuration is found; that case returns 0
// without a second event.
int32_t TRegistryUnloadedResource::Load() {
    const auto eventData = [this] {
        auto data = TData::Create();
        data->AddString("name", name);
        data->AddString("resourceName", resourceName);
        return data;
    };
    EventManager().triggerEvent(TEventSimple::Create("RegistryLoader.onBeginLoadResource", eventData()));
    auto loader = TRegistryLoader::GetResourceLoader(resourceName);
    if (!loader || !config) {
        return 0;
    }
    if (!TRegistryUnloadedResourceCollection::LoadGuarded(*loader, config, resourceName, name)) {
        return 0;
    }
    EventManager().triggerEvent(TEventSimple::Create("RegistryLoader.onLoadResource", eventData()));
    return 1;
}

// Any object that is not a queued resource compares as smaller than this one (the result is 1);
// equal ids give 0.
int32_t TRegistryUnloadedResource::Compare(const TObject* other) const {
    const auto* resource = dynamic_cast<const TRegistryUnloadedResource*>(other);
    if (resource == nullptr) {
        return 1;
    }
    return id < resource->id ? -1 : (id > resource->id ? 1 : 0);
}
