#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class TData;

// The one name-to-object table of every loaded asset: sprites, packs,
// pictures, data blocks, fonts, sounds. Names ignore letter case (keys are
// stored upper-cased). Each type name may have a default resource that
// lookups fall back to, so a missing asset shows as the red-and-white
// cross instead of crashing the caller.
//
// The loader thread writes the table while the main thread reads it, so
// every access, reads included, holds `_dataMutex`.
class TRegistry : public TObject {
    ORBIVANE_CLASS(TRegistry, TObject)
public:
    TRegistry() = default;
    static TRegistry& GetInstance();

    // Empties the table (the type defaults stay).
    virtual void Init();
    // Stores the object under the upper-cased name, replacing any entry.
    virtual void Set(const std::string& name, TObjectPtr object);
    // The entry under the name; otherwise `def`; when that is null too and
    // a type is given, the type's default.
    virtual TObjectPtr Get(const std::string& name, const TObjectPtr& def = nullptr,
                           const std::string& defaultType = "") const;
    // As Get, with the default named: the entry called `defaultName` (none
    // when empty), then the type's default.
    virtual TObjectPtr GetWithDefaultName(const std::string& name, const std::string& defaultName,
                                          const std::string& defaultType = "") const;
    virtual void SetDefault(const std::string& typeName, TObjectPtr object);
    virtual TObjectPtr GetDefault(const std::string& typeName) const;
    // True when an entry of that name exists.
    virtual bool Contains(const std::string& name) const;
    // The number of entries.
    virtual size_t Count() const;
    // A copy of the table: upper-cased names to their objects.
    virtual std::map<std::string, TObjectPtr> Snapshot() const;
    // "TRegistry: " + number of entries + " data elements."
    std::string ToString() const override;

private:
    TObjectPtr find(const std::string& name) const;
    TObjectPtr findDefault(const std::string& typeName) const;

    std::map<std::string, TObjectPtr> data;
    std::map<std::string, TObjectPtr> defaults;
    mutable std::mutex _dataMutex;
};

// The registry.
TRegistry& GetRegistry();
// The data block under the name (type "data"), or the default given.
std::shared_ptr<TData> GetDataFromRegistry(const std::string& name, const TObjectPtr& def = nullptr);
// The text under the name (type "string"); empty when there is none.
std::string GetStringFromRegistry(const std::string& name, const TObjectPtr& def = nullptr);
