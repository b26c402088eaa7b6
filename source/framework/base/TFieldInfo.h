#pragma once

#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Kinds of described fields, as the persistence format names them.
// Map fields are ordered maps keyed by integers ("TIntMap"), texts
// ("TStringMap") or objects ("TMap", the records' TLowerString keys),
// holding objects or texts; list fields ("TList") hold objects in order.
enum class EFieldKind { Byte, Short, Int, Long, Float, Double, String, Object, Array, Map, List };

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

// The content of a map field in ascending key order: integer keys
// ("TIntMap"), text keys ("TStringMap") or object keys ("TMap"), and values
// that are objects or texts (`valueKind` Object or String). Entry i is key i
// with value i. A list ("TList") has no keys (`keyless`), only its objects
// in order.
struct TMapValue {
    bool textKeys = false;
    bool objectKeys = false;
    bool keyless = false;
    EFieldKind valueKind = EFieldKind::Object;
    std::vector<int64_t> integerKeys;
    std::vector<std::string> keyTexts;
    std::vector<TObjectPtr> keyObjects;
    std::vector<TObjectPtr> objects;
    std::vector<std::string> texts;
    size_t Size() const {
        if (keyless) {
            return valueKind == EFieldKind::String ? texts.size() : objects.size();
        }
        if (objectKeys) {
            return keyObjects.size();
        }
        return textKeys ? keyTexts.size() : integerKeys.size();
    }
};

// One described field of a class: its name, kind, declared type name
// ("Int", "Float", "String", "TPlanet", "Int[]", "TIntMap"), flags and accessors. Only
// the accessors of the field's kind are set. Setters check what they are
// given: an object of the wrong class, or an array of the wrong element kind
// or shape, is refused (false) and the field keeps its value.
struct TFieldInfo {
    std::string name;
    EFieldKind kind = EFieldKind::Int;
    std::string typeName;
    uint32_t flags = 0;
    // For object fields, object arrays and collections of objects: the
    // declared class of the values.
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
    // Map and list fields.
    std::function<TMapValue(const TObject&)> getMap;
    std::function<bool(TObject&, const TMapValue&)> setMap;
    // For "TMap" fields: the declared class of the keys.
    const class TClassInfo* keyClass = nullptr;

    bool IsSaved() const { return (flags & (FIELD_NOSAVE | FIELD_NOPERSIST)) == 0; }
    bool IsLoaded() const { return (flags & FIELD_NOSAVE) == 0 || (flags & FIELD_DOLOAD) != 0; }
};
