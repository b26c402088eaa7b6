/*
 * Serves as the common base of the collection writers. Every public helper forwards to the owning
 * TPersist, so objects, texts, fields and identifiers inside a collection take the same path as
 * the rest of the document. writeKeyedEntries lays out each entry as an "n" element holding a "k"
 * key and a "v" value, using writeValue for the value. readKeyedEntries starts from an emptyLike
 * copy of the receiving shape, walks the "n" children through dataChildren and hands each value to
 * readValue. The persist pointer must be set before any of these run, since each one dereferences
 * it.
 */
#include "framework/persistence/TXMLSerializer.h"

#include "framework/data/TText.h"
#include "framework/persistence/TPersist.h"
#include "framework/persistence/TPersistException.h"

ORBIVANE_DEFINE_CLASS(TXMLSerializer, NoMembers<TXMLSerializer>)

TxmlNodePtr TXMLSerializer::SerializeObject(const TObjectPtr& object, const TxmlNodePtr& parent) {
    return persist->SerializeObject(object, parent);
}

TxmlNodePtr TXMLSerializer::SerializeText(const std::string& text, const TxmlNodePtr& parent) {
    return persist->SerializeText(text, parent);
}

void TXMLSerializer::SerializeFields(const TObject& object, const TxmlNodePtr& element) {
    persist->SerializeFields(object, element);
}

int32_t TXMLSerializer::GetFileVersion() const {
    return persist->fileVersion;
}

TObjectPtr TXMLSerializer::DeserializeObject(const TxmlNodePtr& element, int32_t useElementItself) {
    return persist->DeSerializeObject(element, useElementItself);
}

bool TXMLSerializer::Contains(const std::string& id) const {
    return persist->Contains(id);
}

void TXMLSerializer::AddObjectRef(const std::string& id, const TObjectPtr& object) {
    persist->AddObjectRef(id, object);
}

int32_t TXMLSerializer::AddObjectRefAsRequired(const std::string& id, const TObjectPtr& object) {
    // Returns 1 without replacing the object already entered, so a second object under a known
    // identifier is dropped rather than failing the read; 0 means this call entered it.
    if (persist->Contains(id)) {
        return 1;
    }
    persist->AddObjectRef(id, object);
    return 0;
}

void TXMLSerializer::AddObjectRefNode(const TxmlNodePtr& element, const TObjectPtr& object) {
    // A null element, or one without an "id" attribute, enters nothing.
    if (element && element->HasAttribute("id")) {
        persist->AddObjectRef(element->GetAttribute("id"), object);
    }
}

std::string TXMLSerializer::GetObjRef(const TObject* object) {
    return persist->GetObjRef(object);
}

TObjectPtr TXMLSerializer::GetReferencedObj(const std::string& id) const {
    return persist->GetReferencedObj(id);
}

void TXMLSerializer::SerializeField(const TFieldInfo& field, const TObject& object,
                                    const TxmlNodePtr& parent) {
    persist->SerializeField(field, object, parent);
}

TObjectPtr TXMLSerializer::CreateObjectInstance(const std::string& typeName) {
    return persist->CreateObjectInstance(typeName);
}

void TXMLSerializer::DeserializeFields(TObject& object, const TxmlNodePtr& element) {
    persist->DeserializeFields(object, element);
}

std::vector<TxmlNodePtr> TXMLSerializer::dataChildren(const TxmlNodePtr& element) {
    std::vector<TxmlNodePtr> children;
    if (!element) {
        return children;
    }
    for (const TxmlNodePtr& child : element->GetChildren()) {
        // Skips non-element nodes and those IsMarkup reports, and keeps document order, so the
        // first and last data child of a map entry keep their meaning.
        if (child->IsElement() && !child->IsMarkup()) {
            children.push_back(child);
        }
    }
    return children;
}

TMapValue TXMLSerializer::emptyLike(const TMapValue& shape) {
    // Only the kind flags are copied; the texts, objects and key lists start empty and the read
    // fills them in entry order.
    TMapValue empty;
    empty.textKeys = shape.textKeys;
    empty.objectKeys = shape.objectKeys;
    empty.keyless = shape.keyless;
    empty.valueKind = shape.valueKind;
    return empty;
}

void TXMLSerializer::writeValue(const TMapValue& collection, size_t index, const TxmlNodePtr& holder) {
    // An index past the end of the matching list writes nothing, leaving an empty holder that
    // readValue turns back into an empty text or a null object.
    if (collection.valueKind == EFieldKind::String) {
        if (index < collection.texts.size()) {
            SerializeText(collection.texts[index], holder);
        }
    } else if (index < collection.objects.size()) {
        SerializeObject(collection.objects[index], holder);
    }
}

void TXMLSerializer::readValue(const TxmlNodePtr& holder, bool itself, TMapValue& collection) {
    const TObjectPtr value = DeserializeObject(holder, itself ? 1 : 0);
    if (collection.valueKind != EFieldKind::String) {
        collection.objects.push_back(value);
        return;
    }
    // A holder with no child deserializes to null; in a text collection that becomes the empty
    // text, so an empty string written by SerializeText (which writes nothing for it) reads back
    // as empty.
    if (!value) {
        collection.texts.emplace_back();
    } else if (auto text = ObjectAs<TText>(value)) {
        collection.texts.push_back(text->value);
    } else {
        throw TPersistException("a text collection holds a \"" + value->GetClassInfo().name + "\".");
    }
}

void TXMLSerializer::writeKeyedEntries(const TMapValue& collection, const TxmlNodePtr& element) {
    for (size_t i = 0; i < collection.Size(); ++i) {
        const TxmlNodePtr entry = element->AddElement("n");
        const TxmlNodePtr key = entry->AddElement("k");
        // Object keys take precedence over text keys; with neither flag set the keys are integers
        // and are written as decimal text, e.g. 42 becomes the text "42".
        if (collection.objectKeys) {
            SerializeObject(collection.keyObjects[i], key);
        } else if (collection.textKeys) {
            SerializeText(collection.keyTexts[i], key);
        } else {
            SerializeText(std::to_string(collection.integerKeys[i]), key);
        }
        writeValue(collection, i, entry->AddElement("v"));
    }
}

TMapValue TXMLSerializer::readKeyedEntries(const TxmlNodePtr& element, const TMapValue& shape) {
    TMapValue collection = emptyLike(shape);
    for (const TxmlNodePtr& entry : dataChildren(element)) {
        if (entry->GetName() != "n") {
            throw TPersistException("a map holds an element \"" + entry->GetName() + "\" instead of \"n\".");
        }
        const std::vector<TxmlNodePtr> parts = dataChildren(entry);
        // Children between the first and the last are ignored; fewer than two cannot give both a
        // key and a value.
        if (parts.size() < 2) {
            throw TPersistException("a map entry lacks its key or its value.");
        }
        // The key comes from the first child, the value from the last.
        const TObjectPtr key = DeserializeObject(parts.front(), 0);
        if (shape.objectKeys) {
            if (!key) {
                throw TPersistException("a map entry has no key.");
            }
            collection.keyObjects.push_back(key);
        } else {
            auto text = ObjectAs<TText>(key);
            if (key && !text) {
                throw TPersistException("a text key is a \"" + key->GetClassInfo().name + "\".");
            }
            collection.keyTexts.push_back(text ? text->value : std::string());
        }
        // false: the value is the first child element of the "v" element, not the element itself.
        readValue(parts.back(), false, collection);
    }
    return collection;
}
