#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class TData;

// One resource waiting in the queue of the loader thread: its
// configuration, type name (lower case) and resource name.
class TRegistryUnloadedResource : public TObject {
    ORBIVANE_CLASS(TRegistryUnloadedResource, TObject)
public:
    std::shared_ptr<TData> config;
    std::string resourceName;
    std::string name;
    // 1, 2, 3 ... in order of creation.
    int32_t id = 0;
    // Failed attempts so far.
    int32_t loadAttempts = 0;

    TRegistryUnloadedResource();
    virtual TRegistryUnloadedResource& Init(const std::string& newName, const std::string& typeName,
                                            std::shared_ptr<TData> newConfig);
    // Loads through the type's loader: 1 on success. Fires
    // "RegistryLoader.onBeginLoadResource" and, on success,
    // "RegistryLoader.onLoadResource" (queued for the main thread when
    // called on the loader thread).
    virtual int32_t Load();
    // Orders by id.
    virtual int32_t Compare(const TObject* other) const;

    static inline std::atomic<int32_t> LastID{0};
};
