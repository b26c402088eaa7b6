/*
 * Keeps one process-wide table of class descriptions keyed by the lower-cased class name.
 * Registration and lookup therefore ignore letter case, and a second description of a name already
 * present is dropped. The table owns every description it holds.
 */
#include "framework/base/TClassRegistry.h"

#include "framework/base/TTextCase.h"

#include <cstdio>

TClassRegistry& TClassRegistry::GetInstance() {
    // A function-local static, built on the first call, so registration from other static
    // initialisers finds it ready.
    static TClassRegistry registry;
    return registry;
}

const TClassInfo& TClassRegistry::Register(std::unique_ptr<TClassInfo> info) {
    // Lower-casing the key makes "TPlanet" and "tplanet" the same entry.
    const std::string key = TTextCase::Lower(info->name);
    auto it = classes.find(key);
    if (it != classes.end()) {
        std::fprintf(stderr, "Class \"%s\" is described twice; the first description stays.\n",
                     info->name.c_str());
        // The rejected `info` is freed when this call returns; callers get the earlier
        // description.
        return *it->second;
    }
    return *classes.emplace(key, std::move(info)).first->second;
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
    auto it = classes.find(TTextCase::Lower(name));
    return it == classes.end() ? nullptr : it->second.get();
}

std::vector<const TClassInfo*> TClassRegistry::All() const {
    std::vector<const TClassInfo*> result;
    // The map is ordered by lower-cased key, so this is case-insensitive name order.
    for (const auto& [key, info] : classes) {
        result.push_back(info.get());
    }
    return result;
}
