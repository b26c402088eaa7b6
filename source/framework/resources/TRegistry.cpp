/*
 * Implements the process-wide registry as one lazily built instance with two maps, names and type
 * defaults, both keyed by upper-cased text. The writers, Count, Snapshot and the private find and
 * findDefault take the mutex. The composite lookups call find and findDefault step by step, so
 * each step locks on its own and the non-recursive mutex is never taken twice.
 */
#include "framework/resources/TRegistry.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"

ORBIVANE_DEFINE_CLASS(TRegistry, NoMembers<TRegistry>)

TRegistry& TRegistry::GetInstance() {
    // A function-local static is built on the first call, and C++ makes that first construction
    // happen once even across threads.
    static TRegistry instance;
    return instance;
}

TRegistry& GetRegistry() {
    return TRegistry::GetInstance();
}

void TRegistry::Init() {
    std::lock_guard<std::mutex> lock(_dataMutex);
    data.clear();
}

void TRegistry::Set(const std::string& name, TObjectPtr object) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    data[TTextCase::Upper(name)] = std::move(object);
}

TObjectPtr TRegistry::find(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_dataMutex);
    const auto it = data.find(TTextCase::Upper(name));
    // A stored null object reads the same as a missing name.
    return it == data.end() ? nullptr : it->second;
}

TObjectPtr TRegistry::findDefault(const std::string& typeName) const {
    std::lock_guard<std::mutex> lock(_dataMutex);
    const auto it = defaults.find(TTextCase::Upper(typeName));
    return it == defaults.end() ? nullptr : it->second;
}

TObjectPtr TRegistry::Get(const std::string& name, const TObjectPtr& def,
                          const std::string& defaultType) const {
    // Example: Get("hero", nullptr, "image") with no HERO entry returns the IMAGE default, while a
    // non-null def wins over the type default.
    TObjectPtr result = find(name);
    if (!result) {
        result = def;
    }
    if (!result && !defaultType.empty()) {
        result = findDefault(defaultType);
    }
    return result;
}

TObjectPtr TRegistry::GetWithDefaultName(const std::string& name, const std::string& defaultName,
                                         const std::string& defaultType) const {
    TObjectPtr result = find(name);
    // An empty defaultName skips straight to the type default.
    if (!result && !defaultName.empty()) {
        result = find(defaultName);
    }
    if (!result && !defaultType.empty()) {
        result = findDefault(defaultType);
    }
    return result;
}

void TRegistry::SetDefault(const std::string& typeName, TObjectPtr object) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    defaults[TTextCase::Upper(typeName)] = std::move(object);
}

TObjectPtr TRegistry::GetDefault(const std::string& typeName) const {
    return findDefault(typeName);
}

bool TRegistry::Contains(const std::string& name) const {
    return find(name) != nullptr;
}

size_t TRegistry::Count() const {
    std::lock_guard<std::mutex> lock(_dataMutex);
    return data.size();
}

std::map<std::string, TObjectPtr> TRegistry::Snapshot() const {
    std::lock_guard<std::mutex> lock(_dataMutex);
    // The table is returned by value, so the caller can iterate it without holding the lock.
    return data;
}

std::string TRegistry::ToString() const {
    return "TRegistry: " + std::to_string(Count()) + " data elements.";
}

std::shared_ptr<TData> GetDataFromRegistry(const std::string& name, const TObjectPtr& def) {
    return ObjectAs<TData>(GetRegistry().Get(name, def, "data"));
}

std::string GetStringFromRegistry(const std::string& name, const TObjectPtr& def) {
    return TData::TextOf(GetRegistry().Get(name, def, "string"));
}
