#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TData;
class TRegistryBaseLoader;
class TRegistryUnloadedResource;

// The queue of resources waiting to be loaded and the loader thread that
// drains it, first in, first out. The thread decodes pictures and builds
// sprites, fonts and sounds in main memory only: it never calls OpenGL,
// never touches the window or the drawing state, and the events it raises
// are queued for the main thread. Each resource loads inside a catch, so a
// broken asset fails alone. The thread ends when the queue is empty and is
// always joined, never detached; the main thread joins it before it reads
// what was loaded.
class TRegistryUnloadedResourceCollection : public TObject {
    ORBIVANE_CLASS(TRegistryUnloadedResourceCollection, TObject)
public:
    TRegistryUnloadedResourceCollection() = default;
    ~TRegistryUnloadedResourceCollection() override;
    static TRegistryUnloadedResourceCollection& GetInstance();

    // Queues the resource and clears the finished flag.
    virtual void Add(const std::shared_ptr<TRegistryUnloadedResource>& resource);
    virtual void AddFailed(const std::shared_ptr<TRegistryUnloadedResource>& resource);
    virtual int32_t GetUnloadedCount() const;
    virtual int32_t GetFailedCount() const;
    // Removes and returns the queue's first entry, or null.
    virtual std::shared_ptr<TRegistryUnloadedResource> PopFirstUnloadedResource();
    virtual void AddToLoadedLog(const std::string& name);
    // True when nothing is queued and no resource is being loaded.
    virtual bool FinishedLoading();
    // 1 when finished; otherwise starts the loader thread unless it is
    // running, and returns 0.
    virtual int32_t Update();
    // Loads the first queued resource: 1 when it loaded or nothing was
    // queued, 0 when it failed (it is then in the failed lists, not tried again).
    virtual int32_t LoadNext();
    // Waits for the loader thread to end (nothing when none runs).
    virtual void WaitForLoaderThread();

    // Runs the loader's LoadFromConfig inside a catch: a thrown error is
    // logged with the resource's name and gives null.
    static TObjectPtr LoadGuarded(TRegistryBaseLoader& loader, const std::shared_ptr<TData>& config,
                                  const std::string& typeName, const std::string& name);

    // Counters and logs, each read under its lock.
    int32_t ToLoadCount() const;
    int32_t LoadedCount() const;
    std::vector<std::string> LoadedLog() const;
    std::vector<std::string> FailedLog() const;
    std::vector<std::shared_ptr<TRegistryUnloadedResource>> FailedResources() const;
    // Forgets every queued, loaded and failed entry (waits for the thread first).
    void Reset();

private:
    void threadMain();

    int32_t toLoadCount = 0;                                                  // guarded by _unloadedMutex
    int32_t loadedCount = 0;                                                  // guarded by _loadedMutex
    std::vector<std::string> loadedLog;                                       // guarded by _loadedMutex
    std::vector<std::string> failedLog;                                       // guarded by _failedMutex
    std::deque<std::shared_ptr<TRegistryUnloadedResource>> unloadedResources; // guarded by _unloadedMutex
    std::vector<std::shared_ptr<TRegistryUnloadedResource>> failedResources;  // guarded by _failedMutex
    std::atomic<int32_t> _finishedLoading{1};
    // Set while a popped resource is being loaded (changed under _unloadedMutex).
    bool _loading = false;
    mutable std::mutex _loadedMutex;
    mutable std::mutex _failedMutex;
    mutable std::mutex _unloadedMutex;
    // Only the main thread starts and joins the thread.
    std::thread _loaderThread;
    std::atomic<bool> _threadRunning{false};
};
