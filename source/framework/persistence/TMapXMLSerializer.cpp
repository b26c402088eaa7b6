/*
 * Stores "TMap" collections through the shared keyed-entry helpers and checks on reading that the
 * target field really is an object-keyed map.
 */
#include "framework/persistence/TMapXMLSerializer.h"

#include "framework/persistence/TPersistException.h"

ORBIVANE_DEFINE_CLASS(TMapXMLSerializer, NoMembers<TMapXMLSerializer>)

void TMapXMLSerializer::Serialize(const std::string&, const TMapValue& collection,
                                  const TxmlNodePtr& element) {
    writeKeyedEntries(collection, element);
}

TMapValue TMapXMLSerializer::Deserialize(const std::string&, const TxmlNodePtr& element,
                                         const TMapValue& shape) {
    // Requires object keys and refuses keyless shapes, so lists and integer or text maps cannot
    // take "TMap" data.
    if (!shape.objectKeys || shape.keyless) {
        throw TPersistException("a \"TMap\" is stored where another collection belongs.");
    }
    return readKeyedEntries(element, shape);
}
