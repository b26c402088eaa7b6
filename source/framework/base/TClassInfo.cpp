/*
 * Answers questions about one class description by walking its chain of `base` pointers, from this
 * class up to the root. Lookups of fields and methods ignore letter case and stop at the nearest
 * class that has the name, so a derived class's member hides a same-named one in a base.
 */
#include "framework/base/TClassInfo.h"

#include "framework/base/TTextCase.h"

size_t TArrayValue::Size() const {
    // Byte, Short, Int and Long, and any kind not listed, count the `integers` vector; each other
    // kind counts the one vector it fills.
    switch (elementKind) {
    case EFieldKind::Float:
    case EFieldKind::Double:
        return reals.size();
    case EFieldKind::String:
        return texts.size();
    case EFieldKind::Object:
    case EFieldKind::Array:
        return objects.size();
    default:
        return integers.size();
    }
}

bool TClassInfo::DerivesFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->base) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}

std::vector<const TFieldInfo*> TClassInfo::AllFields() const {
    std::vector<const TFieldInfo*> result;
    if (base) {
        // Recursing first puts the root class's fields at the front, then each derived class's
        // fields in turn.
        result = base->AllFields();
    }
    for (const TFieldInfo& field : fields) {
        // The pointers point into each class's `fields` vector and stay valid only while those
        // vectors are not resized.
        result.push_back(&field);
    }
    return result;
}

const TFieldInfo* TClassInfo::FindField(std::string_view fieldName) const {
    // Searching this class before its bases makes the most derived declaration win when names
    // repeat.
    for (const TClassInfo* c = this; c; c = c->base) {
        for (const TFieldInfo& field : c->fields) {
            if (TTextCase::EqualsIgnoreCase(field.name, fieldName)) {
                return &field;
            }
        }
    }
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view methodName) const {
    for (const TClassInfo* c = this; c; c = c->base) {
        for (const TMethodInfo& method : c->methods) {
            if (TTextCase::EqualsIgnoreCase(method.name, methodName)) {
                return &method;
            }
        }
    }
    return nullptr;
}
