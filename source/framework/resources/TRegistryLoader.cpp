/*
 * Turns resource XML files into registry entries. LoadFromXML checks, parses and walks a file;
 * LoadResourcesFromXML visits an element's children; LoadSingleResourceFromXML either recurses
 * into a "resources" group or hands the element to the loader registered for its type. Loaders sit
 * in one process-wide map keyed by upper-cased type name, guarded by a mutex, and the first
 * TRegistryLoader constructed asks each of them for its default. Two thread-local values, the
 * stack of files being read and the nesting depth, are shared by every read on the same thread, so
 * nested reads can refuse cycles and deep nesting. Elements that are not loaded at once are queued
 * as TRegistryUnloadedResource objects in the shared collection.
 */
#include "framework/resources/TRegistryLoader.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/data/TText.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/files/TAssetPath.h"
#include "framework/fonts/TRegistryBitmapFontLoader.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TRegistryBaseLoader.h"
#include "framework/resources/TRegistryDataLoader.h"
#include "framework/resources/TRegistryFileLoader.h"
#include "framework/resources/TRegistryGameSpriteLoader.h"
#include "framework/resources/TRegistryImageLoader.h"
#include "framework/resources/TRegistrySpriteLoader.h"
#include "framework/resources/TRegistryUnloadedResource.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/sound/TRegistrySoundLoader.h"

#include <algorithm>
#include <filesystem>

// Only baseURI is given to the class builder; xmlHelper is not.
ORBIVANE_DEFINE_CLASS(TRegistryLoader, [](TClassBuilder<TRegistryLoader>& c) {
    c.Field("baseURI", &TRegistryLoader::baseURI);
})

namespace {

constexpr const char* LOG_LOAD_XML = "TRegistryLoader.LoadFromXML";

// The files being read on this thread (outermost first) and how deep the
// current element is nested in groups and includes.
thread_local std::vector<std::string> filesBeingRead;
// Being thread_local, each thread has its own stack and depth, so reads running on different
// threads never refuse each other's files.
thread_local int32_t nesting = 0;

// Keeps the nesting depth for the lifetime of the object.
struct NestingScope {
    // The destructor also runs during stack unwinding, so the depth drops again even if the walk
    // inside the scope throws.
    NestingScope() { ++nesting; }
    ~NestingScope() { --nesting; }
    // Copying is disabled so that one increment can never be undone twice.
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

// Gives the key used for cycle detection, so different spellings of one path match:
// "ui/./a/../b.xml" becomes "ui/b.xml", with "/" as the separator. Only the text is normalised;
// the file system is not consulted.
std::string normalised(const std::string& uri) {
    return std::filesystem::path(uri).lexically_normal().generic_string();
}

// Case-insensitive, so "resources", "Resources" and "RESOURCES" all mark a group.
bool isGroup(const std::string& typeName) {
    return TTextCase::EqualsIgnoreCase(typeName, "resources");
}

} // namespace

// Function-local statics are built on their first call, so the mutex and the map exist whenever
// any translation unit first registers or looks up a loader.
std::mutex& TRegistryLoader::loadersMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::shared_ptr<TRegistryBaseLoader>>& TRegistryLoader::resourceLoaders() {
    static std::map<std::string, std::shared_ptr<TRegistryBaseLoader>> loaders;
    return loaders;
}

// The flag is read and set under the lock, so only one constructor, across all threads, sees it
// unset. CreateRegistryDefaults is called after the lock is released because it takes the same
// non-recursive mutex itself. Loaders registered after the first construction get no default from
// here, so RegisterStandardLoaders has to run first.
TRegistryLoader::TRegistryLoader() {
    bool create = false;
    {
        std::lock_guard<std::mutex> lock(loadersMutex());
        create = !_defaultsCreated;
        _defaultsCreated = true;
    }
    if (create) {
        CreateRegistryDefaults();
    }
}

std::shared_ptr<TRegistryLoader> TRegistryLoader::Create(const std::string& uri) {
    auto loader = std::make_shared<TRegistryLoader>();
    loader->baseURI = uri;
    return loader;
}

void TRegistryLoader::RegisterStandardLoaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::make_shared<TRegistryFileLoader>()->Init();
        std::make_shared<TRegistryDataLoader>()->Init();
        std::make_shared<TRegistryImageLoader>()->Init();
        std::make_shared<TRegistrySpriteLoader>()->Init();
        std::make_shared<TRegistryGameSpriteLoader>()->Init();
        std::make_shared<TRegistryBitmapFontLoader>()->Init();
        std::make_shared<TRegistrySoundLoader>()->Init();
    });
}

// Splits `list` at "|". Empty segments, as in "a||b" or a trailing "|", are skipped.
// "sprite|spritepack|image" registers SPRITE, SPRITEPACK and IMAGE, and a name registered again is
// overwritten by the later loader. The `<=` bound lets the loop visit the segment after a final
// "|"; an empty list visits one empty segment and registers nothing.
void TRegistryLoader::RegisterResourceLoader(const std::shared_ptr<TRegistryBaseLoader>& loader,
                                             const std::string& names) {
    if (!loader) {
        return;
    }
    const std::string list = names.empty() ? loader->resourceNames : names;
    std::lock_guard<std::mutex> lock(loadersMutex());
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string typeName = TTextCase::Upper(list.substr(start, end - start));
        if (!typeName.empty()) {
            resourceLoaders()[typeName] = loader;
        }
        start = end + 1;
    }
}

// Upper-casing here matches the upper-cased keys written by RegisterResourceLoader, so lookups
// ignore case.
std::shared_ptr<TRegistryBaseLoader> TRegistryLoader::GetResourceLoader(const std::string& typeName) {
    std::lock_guard<std::mutex> lock(loadersMutex());
    const auto it = resourceLoaders().find(TTextCase::Upper(typeName));
    return it == resourceLoaders().end() ? nullptr : it->second;
}

// A loader registered under several names appears in the map several times; the linear search
// collects each loader once. The list is built under the lock, but the defaults are created after
// it is released.
void TRegistryLoader::CreateRegistryDefaults() {
    std::vector<std::shared_ptr<TRegistryBaseLoader>> loaders;
    {
        std::lock_guard<std::mutex> lock(loadersMutex());
        for (const auto& [typeName, loader] : resourceLoaders()) {
            if (std::find(loaders.begin(), loaders.end(), loader) == loaders.end()) {
                loaders.push_back(loader);
            }
        }
    }
    // Map order, alphabetical by type name, is kept for loaders that Compare as equal. Order
    // matters: the sprite loader's default reads the default "image" and returns 0 while that does
    // not exist yet.
    std::stable_sort(loaders.begin(), loaders.end(),
                     [](const auto& a, const auto& b) { return a->Compare(b.get()) < 0; });
    for (const auto& loader : loaders) {
        loader->CreateDefaultResource();
    }
}

TRegistryLoader& TRegistryLoader::SetBaseURI(const std::string& uri) {
    baseURI = uri;
    return *this;
}

// The checks run before the file is opened: path permission, then cycles, then depth. On success
// the file's key is on the stack for the whole walk, so any include reached from it sees it.
int32_t TRegistryLoader::LoadFromXML(const std::string& file, int32_t forceDirectLoad) {
    const std::string uri = GetUri(file);
    // Logs a general line and, when given, the detailed reason. It returns 0 so that each refusal
    // can be a single `return notFound(...)`.
    const auto notFound = [&uri](const std::string& why) {
        TLogger::Log(LOG_LOAD_XML, "file '" + uri + "' not found or invalid.", LOG_LOADING);
        if (!why.empty()) {
            TLogger::Log(LOG_LOAD_XML, why, LOG_LOADING | LOG_ERROR);
        }
        return 0;
    };
    std::string why;
    if (!TAssetPath::IsAllowed(uri, why)) {
        return notFound(why);
    }
    const std::string key = normalised(uri);
    // Example: a.xml includes b.xml, which includes a.xml. The stack is then [a, b], the key of a
    // is found, and the log names b, the innermost file, as the route.
    if (std::find(filesBeingRead.begin(), filesBeingRead.end(), key) != filesBeingRead.end()) {
        TLogger::Log(LOG_LOAD_XML,
                     "file '" + uri + "' includes itself (through " + filesBeingRead.back() + "). Skipped.",
                     LOG_LOADING | LOG_ERROR);
        return 0;
    }
    // Both files (scope at the walk below) and groups (scope in LoadSingleResourceFromXML) add one
    // level, so the limit counts them together.
    if (nesting >= MAX_NESTING) {
        TLogger::Log(LOG_LOAD_XML,
                     "file '" + uri + "' is nested deeper than " + std::to_string(MAX_NESTING) +
                         " levels. Skipped.",
                     LOG_LOADING | LOG_ERROR);
        return 0;
    }
    xmlHelper = TXmlHelper::Create(uri);
    const TxmlNodePtr root = xmlHelper->GetRootNode();
    if (!root) {
        return notFound("");
    }
    // The key is pushed only after the root was found, so a file that fails to parse leaves the
    // stack as it was.
    filesBeingRead.push_back(key);
    {
        NestingScope scope;
        LoadResourcesFromXML(root, uri, forceDirectLoad);
    }
    filesBeingRead.pop_back();
    // Update is called until it reports true, waiting for the loader thread between rounds, so a
    // forced read returns only after the queue has drained.
    if (forceDirectLoad) {
        TRegistryUnloadedResourceCollection& collection = TRegistryUnloadedResourceCollection::GetInstance();
        while (!collection.Update()) {
            collection.WaitForLoaderThread();
        }
    }
    auto data = TData::Create();
    data->AddString("uri", uri);
    EventManager().triggerEvent(TEventSimple::Create("RegistryLoader.onLoadXmlFromFinished", data));
    return 1;
}

void TRegistryLoader::LoadResourcesFromXML(const TxmlNodePtr& node, const std::string& source,
                                           int32_t forceDirectLoad) {
    for (const TxmlNodePtr& child : TXmlHelper::GetNodeChildElements(node)) {
        LoadSingleResourceFromXML(child, source, forceDirectLoad);
    }
}

void TRegistryLoader::LoadSingleResourceFromXML(const TxmlNodePtr& node, const std::string& source,
                                                int32_t forceDirectLoad,
                                                const std::shared_ptr<TData>& extraConfig) {
    if (!node) {
        return;
    }
    // The "type" value wins; otherwise the element's own name is the type, so <sprite .../> and <x
    // type="sprite"/> load alike.
    const std::string typeName = TXmlHelper::FindValue(node, "type", node->GetName());
    if (isGroup(typeName)) {
        if (nesting >= MAX_NESTING) {
            TLogger::Log("TRegistryLoader.LoadSingleResourceFromXML",
                         "Groups in '" + source + "' are nested deeper than " + std::to_string(MAX_NESTING) +
                             " levels. Skipped.",
                         LOG_LOADING | LOG_ERROR);
        } else {
            // The parent's force flag is the default, so a group without "directload" inherits it,
            // while directload="false" turns forcing off for its children even inside a forced
            // read. The float result is reduced to 0 or 1.
            const int32_t force = static_cast<int32_t>(
                TXmlHelper::FindValueBool(node, "directload", forceDirectLoad != 0 ? 1 : 0) != 0.0f);
            NestingScope scope;
            LoadResourcesFromXML(node, source, force);
        }
    } else if (auto loader = GetResourceLoader(typeName)) {
        // A null config, such as a picture element without a url, means nothing is loaded or
        // queued, but the event below still fires.
        if (auto config = loader->GetConfigFromXML(*this, node)) {
            config->AddString("_xmlSource", source);
            if (extraConfig) {
                config->Append(extraConfig.get());
            }
            const bool direct = forceDirectLoad != 0 || loader->directLoading != 0;
            TObjectPtr loaded;
            if (direct) {
                loaded = TRegistryUnloadedResourceCollection::LoadGuarded(*loader, config, typeName,
                                                                          config->GetString("name"));
            }
            // Includes answer with their loader; everything else loaded counts.
            if (loaded && loaded != loader) {
                TRegistryUnloadedResourceCollection::GetInstance().AddToLoadedLog(config->GetString("name"));
            }
            // A direct load that returns null is queued as well, so it is tried again lazily. An
            // empty "name" falls back to the loader's own name, such as "unknown image" for
            // pictures.
            if (!loaded) {
                std::string resourceName = config->GetString("name");
                if (resourceName.empty()) {
                    resourceName = loader->GetNameFromConfig(*config);
                }
                AddLazyLoadedResource(resourceName, typeName, config);
            }
        }
    }
    // Fires for every element: groups, unknown types and refused ones included. It carries the
    // node and the upper-cased type as text.
    auto data = TData::Create();
    data->AddString("resourceName", typeName);
    data->Add("xmlNode", node);
    EventManager().triggerEvent(TEventSimple::Create("RegistryLoader.onLoadResourceFromXML", data,
                                                     shared_from_this(),
                                                     TText::Create(TTextCase::Upper(typeName))));
}

// Init lower-cases the type name; the new resource takes the next id, which gives its place in
// queue order.
void TRegistryLoader::AddLazyLoadedResource(const std::string& name, const std::string& typeName,
                                            const std::shared_ptr<TData>& config) {
    auto resource = std::make_shared<TRegistryUnloadedResource>();
    resource->Init(name, typeName, config);
    TRegistryUnloadedResourceCollection::GetInstance().Add(resource);
}
