#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/persistence/TXMLSerializer.h"

#include <memory>
#include <string>

// The writer of "TStringMap": a map from text keys, each entry an "n" element with a "k" and a "v" child.
class TStringMapXMLSerializer : public TXMLSerializer {
    ORBIVANE_CLASS(TStringMapXMLSerializer, TXMLSerializer)
public:
    std::string TypeName() const override { return "TStringMap"; }
    void Serialize(const std::string& type, const TMapValue& collection, const TxmlNodePtr& element) override;
    TMapValue Deserialize(const std::string& type, const TxmlNodePtr& element,
                          const TMapValue& shape) override;
    std::shared_ptr<TXMLSerializer> Clone() const override {
        return std::make_shared<TStringMapXMLSerializer>();
    }
};
