/*
 * Writes and reads lists as their objects placed directly under the collection element, in list
 * order, with no per-entry wrapper. Only keyless shapes are accepted on reading.
 */
#include "framework/persistence/TListXMLSerializer.h"

#include "framework/persistence/TPersistException.h"

ORBIVANE_DEFINE_CLASS(TListXMLSerializer, NoMembers<TListXMLSerializer>)

void TListXMLSerializer::Serialize(const std::string&, const TMapValue& collection,
                                   const TxmlNodePtr& element) {
    // Null elements are left out.
    for (const TObjectPtr& object : collection.objects) {
        // SerializeObject returns without adding anything for null, empty-text and empty-array
        // items, so the written list can be shorter than the stored one.
        SerializeObject(object, element);
    }
}

TMapValue TListXMLSerializer::Deserialize(const std::string&, const TxmlNodePtr& element,
                                          const TMapValue& shape) {
    // A map shape refuses list data, because list children have no keys.
    if (!shape.keyless) {
        throw TPersistException("a list is stored where a map belongs.");
    }
    TMapValue collection = emptyLike(shape);
    for (const TxmlNodePtr& child : dataChildren(element)) {
        // Each data child becomes one list item, and true marks the value as keyless.
        readValue(child, true, collection);
    }
    return collection;
}
