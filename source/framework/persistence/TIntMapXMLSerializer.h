#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/persistence/TXMLSerializer.h"

#include <memory>
#include <string>

// The writer of "TIntMap": a map from integer keys, each entry an "e" element with the key in "index".
class TIntMapXMLSerializer : public TXMLSerializer {
    ORBIVANE_CLASS(TIntMapXMLSerializer, TXMLSerializer)
public:
    std::string TypeName() const override { return "TIntMap"; }
    void Serialize(const std::string& type, const TMapValue& collection, const TxmlNodePtr& element) override;
    TMapValue Deserialize(const std::string& type, const TxmlNodePtr& element,
                          const TMapValue& shape) override;
    std::shared_ptr<TXMLSerializer> Clone() const override {
        return std::make_shared<TIntMapXMLSerializer>();
    }
};
