#pragma once

#include "framework/base/TClassInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The table of every described class, by name (letter case ignored).
class TClassRegistry {
public:
    static TClassRegistry& GetInstance();

    // Adds a description and returns it; a second class of the same name
    // replaces nothing and is reported on standard error.
    const TClassInfo& Register(std::unique_ptr<TClassInfo> info);
    // The class of that name, or null.
    const TClassInfo* Find(std::string_view name) const;
    // Every registered class in name order.
    std::vector<const TClassInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TClassInfo>> classes; // key: lower-case name
};
