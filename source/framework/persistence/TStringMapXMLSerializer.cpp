/*
 * Writes and reads text-keyed maps through the keyed-entry helpers of TXMLSerializer, and refuses
 * to read one into a field that holds another kind of collection.
 */
#include "framework/persistence/TStringMapXMLSerializer.h"

#include "framework/persistence/TPersistException.h"

ORBIVANE_DEFINE_CLASS(TStringMapXMLSerializer, NoMembers<TStringMapXMLSerializer>)

void TStringMapXMLSerializer::Serialize(const std::string&, const TMapValue& collection,
                                        const TxmlNodePtr& element) {
    writeKeyedEntries(collection, element);
}

TMapValue TStringMapXMLSerializer::Deserialize(const std::string&, const TxmlNodePtr& element,
                                               const TMapValue& shape) {
    // The receiving field's shape decides: a keyless shape, or one without text keys, ends the
    // read instead of filling the wrong collection.
    if (!shape.textKeys || shape.keyless) {
        throw TPersistException("a \"TStringMap\" is stored where another collection belongs.");
    }
    return readKeyedEntries(element, shape);
}
