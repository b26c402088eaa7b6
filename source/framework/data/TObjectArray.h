#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>
#include <vector>

// An array of shared objects stored as a value in a record (for example the
// list of player records of a map). `elementType` names the class of the
// elements ("TData", "String", "Object").
class TObjectArray : public TObject {
    ORBIVANE_CLASS(TObjectArray, TObject)
public:
    TObjectArray() = default;
    explicit TObjectArray(std::string type) : elementType(std::move(type)) {}

    std::string elementType = "Object";
    std::vector<TObjectPtr> items;
};
