#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/persistence/TXMLSerializer.h"

#include <memory>
#include <string>

// The writer of "TList": a list, its objects directly as children in list order (null ones left out).
class TListXMLSerializer : public TXMLSerializer {
    ORBIVANE_CLASS(TListXMLSerializer, TXMLSerializer)
public:
    std::string TypeName() const override { return "TList"; }
    void Serialize(const std::string& type, const TMapValue& collection, const TxmlNodePtr& element) override;
    TMapValue Deserialize(const std::string& type, const TxmlNodePtr& element,
                          const TMapValue& shape) override;
    std::shared_ptr<TXMLSerializer> Clone() const override { return std::make_shared<TListXMLSerializer>(); }
};
