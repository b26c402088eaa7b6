#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/xml/TxmlNode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class TData;
class TRegistryLoader;

// The base of every kind of resource loader. A loader turns one XML
// element into a configuration record (GetConfigFromXML, on the main
// thread while the file is read) and later loads the resource from that
// record (LoadFromConfig, on the main thread for direct loads or on the
// loader thread for queued ones), storing what it made in the registry.
//
// Adding a kind of resource (sounds, fonts, ...): derive from this class,
// in Init call InitAs(name, "sfx|music") (sets `name` and `resourceNames`
// and registers the loader);
// LoadFromConfig must not touch OpenGL, the window or the drawing state,
// and reports failure by returning null (a thrown error fails that one
// resource only). Then add one line creating it to
// TRegistryLoader::RegisterStandardLoaders. Optionally override
// CreateDefaultResource to store the type's fallback with
// TRegistry::SetDefault.
class TRegistryBaseLoader : public TObject {
    ORBIVANE_CLASS(TRegistryBaseLoader, TObject)
public:
    std::string name = "Base";
    // The type names handled, separated by "|".
    std::string resourceNames = "nothing";
    int32_t registered = 0;
    // Load at once while the XML is read, even when the caller did not ask for it.
    int32_t directLoading = 0;
    // 1, 2, 3 ... in order of creation.
    int32_t id = 0;

    TRegistryBaseLoader();

    // Sets name and resourceNames and registers the loader.
    virtual void Init() = 0;
    // The configuration of one element, or null to skip it.
    virtual std::shared_ptr<TData> GetConfigFromXML(TRegistryLoader& loader, const TxmlNodePtr& node) = 0;
    // The resource name of a configuration.
    virtual std::string GetNameFromConfig(const TData& config) = 0;
    // Loads the resource; null when it failed.
    virtual TObjectPtr LoadFromConfig(const std::shared_ptr<TData>& config, const std::string& typeName) = 0;
    // Stores the type's fallback resource (the base makes none).
    virtual int32_t CreateDefaultResource();
    // Enters this loader under each of its type names and sets `registered`.
    virtual void Register();
    // "TRegistry" + NAME + "Loader".
    std::string ToString() const override;
    // Orders loaders by id.
    virtual int32_t Compare(const TObject* other) const;

    static inline std::atomic<int32_t> LastID{0};

protected:
    // What every Init does: sets the names and registers the loader once.
    void InitAs(const std::string& newName, const std::string& typeNames);
};
