#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>

// One attribute of an XML element: its name as written and its value with
// the entities already decoded.
class TxmlAttribute : public TObject {
    ORBIVANE_CLASS(TxmlAttribute, TObject)
public:
    TxmlAttribute() = default;
    TxmlAttribute(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    std::string name;
    std::string value;
};

using TxmlAttributePtr = std::shared_ptr<TxmlAttribute>;
