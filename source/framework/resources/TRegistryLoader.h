#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/xml/TXmlHelper.h"
#include "framework/xml/TxmlNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TData;
class TRegistryBaseLoader;

// Reads a resource XML file and hands each element to the loader of its
// type. The root element's children are resources; an element's type is
// its value "type" or else its own name. "resources" elements are groups
// whose children are handled like the root's (their "directload" becomes
// the force flag of the children); "file" elements include other files.
// Elements load at once when forced (or when their loader always loads
// directly, like includes); otherwise they are queued for the loader
// thread, and a forced LoadFromXML waits until the queue is empty.
//
// Asset files are untrusted: an include of a file already being read (a
// cycle) is skipped, groups and includes nest at most MAX_NESTING deep,
// and every url passes TAssetPath before it is opened. Each refusal is
// logged with the file's name.
class TRegistryLoader : public TObject {
    ORBIVANE_CLASS(TRegistryLoader, TObject)
public:
    // Groups and includes deeper than this are skipped.
    static constexpr int32_t MAX_NESTING = 32;

    // Put in front of every file name this loader opens.
    std::string baseURI;
    // The document being read.
    std::shared_ptr<TXmlHelper> xmlHelper;

    // The first loader made creates the type defaults.
    TRegistryLoader();
    static std::shared_ptr<TRegistryLoader> Create(const std::string& baseURI = "");

    // Creates and registers the game's loaders, once, in this order: file,
    // data, image, sprite, game sprite (and any added here later: fonts,
    // sounds). The order decides which loader keeps a type name registered
    // twice ("image" ends with the sprite loader) and the order of defaults.
    static void RegisterStandardLoaders();
    // Enters the loader under every "|"-separated name (upper-cased); an
    // empty `names` means the loader's own resourceNames.
    static void RegisterResourceLoader(const std::shared_ptr<TRegistryBaseLoader>& loader,
                                       const std::string& names = "");
    // The loader for the type name, or null.
    static std::shared_ptr<TRegistryBaseLoader> GetResourceLoader(const std::string& typeName);
    // Every registered loader once, by id; each creates its type's default.
    static void CreateRegistryDefaults();

    TRegistryLoader& SetBaseURI(const std::string& uri);
    std::string GetUri(const std::string& file) const { return baseURI + file; }
    // Reads one file: 1, or 0 when it is missing, not valid XML, refused
    // or already being read.
    virtual int32_t LoadFromXML(const std::string& file, int32_t forceDirectLoad);
    virtual void LoadResourcesFromXML(const TxmlNodePtr& node, const std::string& source,
                                      int32_t forceDirectLoad);
    virtual void LoadSingleResourceFromXML(const TxmlNodePtr& node, const std::string& source,
                                           int32_t forceDirectLoad,
                                           const std::shared_ptr<TData>& extraConfig = nullptr);
    // Queues a resource for the loader thread.
    static void AddLazyLoadedResource(const std::string& name, const std::string& typeName,
                                      const std::shared_ptr<TData>& config);

private:
    static std::mutex& loadersMutex();
    static std::map<std::string, std::shared_ptr<TRegistryBaseLoader>>& resourceLoaders();
    static inline bool _defaultsCreated = false;
};
