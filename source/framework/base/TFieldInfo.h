#pragma once

#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Kinds of described fields, as the persistence format names them.
enum class EFieldKind { Byte, Short, Int, Long, Float, Double, String, Object, Array };

// Field metadata flags.
enum : uint32_t {
    FIELD_NOSAVE = 1,    // never written
    FIELD_NOPERSIST = 2, // never written
    FIELD_DOLOAD = 4,    // read even when marked nosave
};

// The content of an array field, element kind first. Integers of every
// width travel as int64, reals as double; `scales` holds the dimensions of
// multi-dimensional arrays (empty for one dimension).
struct TArrayValue {
    EFieldKind elementKind = EFieldKind::Int;
    std::vector<int64_t> integers;
    std::vector<double> reals;
    std::vector<std::string> texts;
    std::vector<TObjectPtr> objects;
    std::vector<int> scales;
    size_t Size() const;
};

// One described field of a class: its name, kind, declared type name
// ("Int", "Float", "String", "TPlanet", "Int[]"), flags and accessors. Only
// the accessors of the field's kind are set. Setters check what they are
// given: an object of the wrong class, or an array of the wrong element kind
// or shape, is refused (false) and the field keeps its value.
struct TFieldInfo {
    std::string name;
    EFieldKind kind = EFieldKind::Int;
    std::string typeName;
    uint32_t flags = 0;
    // For object fields and object arrays: the declared class of the value.
    const class TClassInfo* valueClass = nullptr;

    std::function<int64_t(const TObject&)> getInteger;
    std::function<void(TObject&, int64_t)> setInteger;
    std::function<double(const TObject&)> getReal;
    std::function<void(TObject&, double)> setReal;
    std::function<std::string(const TObject&)> getText;
    std::function<void(TObject&, const std::string&)> setText;
    std::function<TObjectPtr(const TObject&)> getObject;
    std::function<bool(TObject&, const TObjectPtr&)> setObject;
    std::function<TArrayValue(const TObject&)> getArray;
    std::function<bool(TObject&, const TArrayValue&)> setArray;

    bool IsSaved() const { return (flags & (FIELD_NOSAVE | FIELD_NOPERSIST)) == 0; }
    bool IsLoaded() const { return (flags & FIELD_NOSAVE) == 0 || (flags & FIELD_DOLOAD) != 0; }
};
