/*
 * Writes and reads integer-keyed maps as a flat run of "e" elements under the collection element,
 * one per entry, with the key as text in an "index" attribute. Serialize walks the entries in
 * order, and Deserialize rebuilds them in document order. Each key is pushed before its value is
 * read, so keys and values stay paired by position. The shared helpers emptyLike, dataChildren,
 * writeValue and readValue do the value work.
 */
#include "framework/persistence/TIntMapXMLSerializer.h"

#include "framework/base/TNumber.h"
#include "framework/persistence/TPersistException.h"

ORBIVANE_DEFINE_CLASS(TIntMapXMLSerializer, NoMembers<TIntMapXMLSerializer>)

void TIntMapXMLSerializer::Serialize(const std::string&, const TMapValue& collection,
                                     const TxmlNodePtr& element) {
    // Stops at the shorter of Size() and integerKeys, so no entry is written without a key. For
    // example, three values with two keys write only two "e" elements.
    for (size_t i = 0; i < collection.Size() && i < collection.integerKeys.size(); ++i) {
        const TxmlNodePtr entry = element->AddElement("e");
        entry->SetAttribute("index", TNumber::FormatLong(collection.integerKeys[i]));
        // The value is written under the same "e" element that carries its key.
        writeValue(collection, i, entry);
    }
}

TMapValue TIntMapXMLSerializer::Deserialize(const std::string&, const TxmlNodePtr& element,
                                            const TMapValue& shape) {
    // Only a shape with none of the text-key, object-key or keyless flags can receive integer
    // entries. A list or a keyed map stored under this type name fails here instead of being
    // filled wrongly.
    if (shape.textKeys || shape.objectKeys || shape.keyless) {
        throw TPersistException("an integer map is stored where another collection belongs.");
    }
    // Starts from the field's shape with no entries, so the result keeps the field's collection
    // kind.
    TMapValue collection = emptyLike(shape);
    for (const TxmlNodePtr& entry : dataChildren(element)) {
        // Every data child must be an "e" element with an "index"; any other element fails the
        // whole read rather than being skipped.
        if (entry->GetName() != "e" || !entry->HasAttribute("index")) {
            throw TPersistException("an integer map entry is not an \"e\" element with an \"index\".");
        }
        // The key is appended before readValue adds the value, which keeps keys and values at the
        // same index.
        collection.integerKeys.push_back(TNumber::ParseLong(entry->GetAttribute("index")));
        readValue(entry, false, collection);
    }
    return collection;
}
