#pragma once

#include "framework/base/TFieldInfo.h"
#include "framework/base/TMethodInfo.h"
#include "framework/base/TObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The run-time description of one class: its name, base, factory, fields in
// declaration order and the methods callable by name. This one table serves
// the persistence format (classes and fields by name), the event bus
// (listener methods by name, listeners limited to a class name) and checked
// creation of objects from data files.
class TClassInfo {
public:
    std::string name;
    const TClassInfo* base = nullptr;
    // Creates an instance with its constructor defaults; empty for abstract classes.
    std::function<TObjectPtr()> create;
    // Fields declared by this class itself, in declaration order.
    std::vector<TFieldInfo> fields;
    // Methods declared by this class itself.
    std::vector<TMethodInfo> methods;
    // Text hooks "Serialize<Name>ToString" / "DeSerialize<Name>FromString":
    // a class that has both stores itself as one text.
    std::function<std::string(const TObject&)> serializeToString;
    std::function<void(TObject&, const std::string&)> deserializeFromString;

    // True when this class is `other` or derives from it.
    bool DerivesFrom(const TClassInfo& other) const;
    // All fields, those of the base classes first, then this class's own.
    std::vector<const TFieldInfo*> AllFields() const;
    // The field of that name (letter case ignored), searching base classes too.
    const TFieldInfo* FindField(std::string_view fieldName) const;
    // The method of that name (letter case ignored), searching base classes too.
    const TMethodInfo* FindMethod(std::string_view methodName) const;
    bool HasTextHooks() const { return serializeToString && deserializeFromString; }
};
