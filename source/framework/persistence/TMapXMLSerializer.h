#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/persistence/TXMLSerializer.h"

#include <memory>
#include <string>

// The writer of "TMap": a map from object keys (a record's TLowerString keys), each entry an "n" element with
// a "k" and a "v" child.
class TMapXMLSerializer : public TXMLSerializer {
    ORBIVANE_CLASS(TMapXMLSerializer, TXMLSerializer)
public:
    std::string TypeName() const override { return "TMap"; }
    void Serialize(const std::string& type, const TMapValue& collection, const TxmlNodePtr& element) override;
    TMapValue Deserialize(const std::string& type, const TxmlNodePtr& element,
                          const TMapValue& shape) override;
    std::shared_ptr<TXMLSerializer> Clone() const override { return std::make_shared<TMapXMLSerializer>(); }
};
