/*
 * Loads queued resources on a background thread, keeping a deque of pending entries, a failed list
 * and a loaded log, each under its own mutex. The main thread calls Update repeatedly. Update
 * returns 1 once the queue is empty and no load is in progress. Otherwise it starts a loader
 * thread when none is running, joining an ended one first. That thread calls LoadNext until
 * FinishedLoading holds; each call pops the front entry, loads it inside a catch and records it as
 * loaded or failed. Add clears the cached finished flag, so the next Update starts a thread again.
 */
#include "framework/resources/TRegistryUnloadedResourceCollection.h"

#include "framework/data/TData.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TRegistryBaseLoader.h"
#include "framework/resources/TRegistryUnloadedResource.h"

#include <exception>

ORBIVANE_DEFINE_CLASS(TRegistryUnloadedResourceCollection, NoMembers<TRegistryUnloadedResourceCollection>)

TRegistryUnloadedResourceCollection& TRegistryUnloadedResourceCollection::GetInstance() {
    // A function-local static is built on first call and destroyed at program exit, when the
    // destructor joins the loader thread.
    static TRegistryUnloadedResourceCollection instance;
    return instance;
}

TRegistryUnloadedResourceCollection::~TRegistryUnloadedResourceCollection() {
    // A std::thread that is still joinable when destroyed calls std::terminate, so the thread is
    // joined first.
    WaitForLoaderThread();
}

void TRegistryUnloadedResourceCollection::Add(const std::shared_ptr<TRegistryUnloadedResource>& resource) {
    if (!resource) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_unloadedMutex);
        // toLoadCount grows with every accepted Add and is never lowered by loading; only Reset
        // sets it back to 0.
        unloadedResources.push_back(resource);
        ++toLoadCount;
    }
    // The flag is cleared after the push, so the next FinishedLoading rechecks the queue instead
    // of returning the cached true.
    _finishedLoading = 0;
}

void TRegistryUnloadedResourceCollection::AddFailed(
    const std::shared_ptr<TRegistryUnloadedResource>& resource) {
    if (!resource) {
        return;
    }
    std::lock_guard<std::mutex> lock(_failedMutex);
    failedResources.push_back(resource);
    // Nothing removes duplicates, so a resource that fails twice appears twice in both lists.
    failedLog.push_back(resource->name);
}

int32_t TRegistryUnloadedResourceCollection::GetUnloadedCount() const {
    std::lock_guard<std::mutex> lock(_unloadedMutex);
    return static_cast<int32_t>(unloadedResources.size());
}

int32_t TRegistryUnloadedResourceCollection::GetFailedCount() const {
    std::lock_guard<std::mutex> lock(_failedMutex);
    return static_cast<int32_t>(failedResources.size());
}

std::shared_ptr<TRegistryUnloadedResource> TRegistryUnloadedResourceCollection::PopFirstUnloadedResource() {
    std::lock_guard<std::mutex> lock(_unloadedMutex);
    if (unloadedResources.empty()) {
        return nullptr;
    }
    auto first = unloadedResources.front();
    unloadedResources.pop_front();
    return first;
}

void TRegistryUnloadedResourceCollection::AddToLoadedLog(const std::string& name) {
    std::lock_guard<std::mutex> lock(_loadedMutex);
    loadedLog.push_back(name);
    ++loadedCount;
}

bool TRegistryUnloadedResourceCollection::FinishedLoading() {
    // The cached flag skips the lock once loading is over; it stays set until the next Add.
    if (_finishedLoading != 0) {
        return true;
    }
    std::lock_guard<std::mutex> lock(_unloadedMutex);
    // LoadNext pops an entry and sets _loading under this same lock, so an entry that has been
    // popped but not yet loaded never looks finished.
    const bool finished = unloadedResources.empty() && !_loading;
    // A resource queued meanwhile clears the flag again after its push.
    if (finished) {
        _finishedLoading = 1;
    }
    return finished;
}

int32_t TRegistryUnloadedResourceCollection::Update() {
    if (FinishedLoading()) {
        return 1;
    }
    if (!_threadRunning) {
        // threadMain clears _threadRunning as its last step, so an ended but unjoined thread is
        // joined here; assigning to a joinable std::thread would call std::terminate.
        if (_loaderThread.joinable()) {
            _loaderThread.join();
        }
        // The flag is set before the thread starts, so a second Update cannot start another thread
        // meanwhile.
        _threadRunning = true;
        _loaderThread = std::thread([this] { threadMain(); });
    }
    return 0;
}

void TRegistryUnloadedResourceCollection::threadMain() {
    // Resources added while this thread runs are loaded by the same thread, because the loop
    // checks the queue again after every load.
    while (!FinishedLoading()) {
        LoadNext();
    }
    // The flag is cleared last, so a later Update, after more Adds, joins this thread and starts a
    // new one.
    _threadRunning = false;
}

int32_t TRegistryUnloadedResourceCollection::LoadNext() {
    std::shared_ptr<TRegistryUnloadedResource> resource;
    {
        std::lock_guard<std::mutex> lock(_unloadedMutex);
        if (unloadedResources.empty()) {
            return 1;
        }
        resource = unloadedResources.front();
        unloadedResources.pop_front();
        // The pop and the setting of _loading happen in one locked step, so FinishedLoading never
        // sees an empty queue with no load in progress while this entry loads.
        _loading = true;
    }
    int32_t loaded = 0;
    // An exception leaves loaded at 0, so the resource is filed as failed, the same as a Load that
    // returns 0.
    try {
        loaded = resource->Load();
    } catch (const std::exception& error) {
        TLogger::Log("TRegistryUnloadedResourceCollection.LoadNext()",
                     "Loading \"" + resource->name + "\" failed: " + error.what(), LOG_LOADING | LOG_ERROR);
    } catch (...) {
        TLogger::Log("TRegistryUnloadedResourceCollection.LoadNext()",
                     "Loading \"" + resource->name + "\" failed.", LOG_LOADING | LOG_ERROR);
    }
    if (loaded) {
        AddToLoadedLog(resource->name);
    } else {
        // The entry is not queued again here; loadAttempts grows by one per failure.
        ++resource->loadAttempts;
        AddFailed(resource);
    }
    {
        // _loading is cleared only after the result is recorded, so a FinishedLoading that returns
        // true already finds this resource in the loaded or failed lists.
        std::lock_guard<std::mutex> lock(_unloadedMutex);
        _loading = false;
    }
    return loaded;
}

void TRegistryUnloadedResourceCollection::WaitForLoaderThread() {
    if (_loaderThread.joinable()) {
        _loaderThread.join();
    }
}

TObjectPtr TRegistryUnloadedResourceCollection::LoadGuarded(TRegistryBaseLoader& loader,
                                                            const std::shared_ptr<TData>& config,
                                                            const std::string& typeName,
                                                            const std::string& name) {
    // With a null config or no "_xmlSource", only the quoted name is logged; otherwise the message
    // reads like "hero" of 'a.xml'.
    const std::string source = config ? config->GetString("_xmlSource") : std::string();
    const std::string where = "\"" + name + "\"" + (source.empty() ? "" : " of '" + source + "'");
    try {
        return loader.LoadFromConfig(config, typeName);
    } catch (const std::exception& error) {
        TLogger::Log("TRegistryLoader.LoadResource()", "Loading " + where + " failed: " + error.what(),
                     LOG_LOADING | LOG_ERROR);
    } catch (...) {
        TLogger::Log("TRegistryLoader.LoadResource()", "Loading " + where + " failed.",
                     LOG_LOADING | LOG_ERROR);
    }
    // This line is reached only after an exception has been logged; a null returned by
    // LoadFromConfig itself is passed straight back.
    return nullptr;
}

int32_t TRegistryUnloadedResourceCollection::ToLoadCount() const {
    std::lock_guard<std::mutex> lock(_unloadedMutex);
    return toLoadCount;
}

int32_t TRegistryUnloadedResourceCollection::LoadedCount() const {
    std::lock_guard<std::mutex> lock(_loadedMutex);
    return loadedCount;
}

std::vector<std::string> TRegistryUnloadedResourceCollection::LoadedLog() const {
    std::lock_guard<std::mutex> lock(_loadedMutex);
    return loadedLog;
}

std::vector<std::string> TRegistryUnloadedResourceCollection::FailedLog() const {
    std::lock_guard<std::mutex> lock(_failedMutex);
    return failedLog;
}

std::vector<std::shared_ptr<TRegistryUnloadedResource>>
TRegistryUnloadedResourceCollection::FailedResources() const {
    std::lock_guard<std::mutex> lock(_failedMutex);
    return failedResources;
}

void TRegistryUnloadedResourceCollection::Reset() {
    // The thread is joined first, so it is not popping or recording while the lists are cleared.
    WaitForLoaderThread();
    {
        std::lock_guard<std::mutex> lock(_unloadedMutex);
        unloadedResources.clear();
        toLoadCount = 0;
        _loading = false;
    }
    {
        std::lock_guard<std::mutex> lock(_loadedMutex);
        loadedLog.clear();
        loadedCount = 0;
    }
    {
        std::lock_guard<std::mutex> lock(_failedMutex);
        failedLog.clear();
        failedResources.clear();
    }
    // The flag is set so that Update reports finished until the next Add.
    _finishedLoading = 1;
}
