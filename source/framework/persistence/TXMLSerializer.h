#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TFieldInfo.h"
#include "framework/base/TObject.h"
#include "framework/xml/TxmlNode.h"

#include <memory>
#include <string>
#include <vector>

class TPersist;

// Writes and reads the entries of one kind of collection ("TIntMap",
// "TStringMap", "TMap", "TList") inside the collection's object element.
// The helpers forward to the owning TPersist, so a collection writer writes
// its values exactly as every other object is written. Readers raise
// TPersistException on entries they cannot make sense of.
class TXMLSerializer : public TObject {
    ORBIVANE_CLASS(TXMLSerializer, TObject)
public:
    // The persistence object this writer belongs to (set by AddSerializer).
    TPersist* persist = nullptr;

    // The collection type this writer handles.
    virtual std::string TypeName() const = 0;
    // Writes the entries of `collection` into `element`, the collection's
    // object element (which already carries its "id").
    virtual void Serialize(const std::string& type, const TMapValue& collection,
                           const TxmlNodePtr& element) = 0;
    // Reads the entries of a collection element of this type. `shape` tells
    // what the receiving field holds (its key and value kinds).
    virtual TMapValue Deserialize(const std::string& type, const TxmlNodePtr& element,
                                  const TMapValue& shape) = 0;
    // A new writer of the same kind.
    virtual std::shared_ptr<TXMLSerializer> Clone() const = 0;

    // Writes an object (or a "ref" element) as a child of `parent`.
    TxmlNodePtr SerializeObject(const TObjectPtr& object, const TxmlNodePtr& parent);
    // Writes a text as a "String" element below `parent` (nothing for the empty text).
    TxmlNodePtr SerializeText(const std::string& text, const TxmlNodePtr& parent);
    // Writes the fields of an object into `element`.
    void SerializeFields(const TObject& object, const TxmlNodePtr& element);
    // The "ver" of the document being read.
    int32_t GetFileVersion() const;
    // Reads the object of `element` itself (useElementItself 1) or of its
    // first child element (0); null for an element without child.
    TObjectPtr DeserializeObject(const TxmlNodePtr& element, int32_t useElementItself);
    // True when the identifier is known in the document at hand.
    bool Contains(const std::string& id) const;
    // Enters identifier and object (a second object under one identifier fails the read).
    void AddObjectRef(const std::string& id, const TObjectPtr& object);
    // 1 when the identifier is known already; else enters it and gives 0.
    int32_t AddObjectRefAsRequired(const std::string& id, const TObjectPtr& object);
    // Enters the object under the "id" of the element, if it has one.
    void AddObjectRefNode(const TxmlNodePtr& element, const TObjectPtr& object);
    // The identifier of an object while writing.
    std::string GetObjRef(const TObject* object);
    // The object known under an identifier (a failed read when unknown).
    TObjectPtr GetReferencedObj(const std::string& id) const;
    // Writes one field of an object below `parent`.
    void SerializeField(const TFieldInfo& field, const TObject& object, const TxmlNodePtr& parent);
    // A new instance of a class allowed in the document.
    TObjectPtr CreateObjectInstance(const std::string& typeName);
    // Reads the "field" children of `element` into the object.
    void DeserializeFields(TObject& object, const TxmlNodePtr& element);

protected:
    // Writes value i of the collection below `holder`.
    void writeValue(const TMapValue& collection, size_t index, const TxmlNodePtr& holder);
    // Reads the value held by `holder` (its first child element, or the
    // element itself with `itself`) into `collection`.
    void readValue(const TxmlNodePtr& holder, bool itself, TMapValue& collection);
    // The "n"/"k"/"v" entries shared by "TMap" and "TStringMap".
    void writeKeyedEntries(const TMapValue& collection, const TxmlNodePtr& element);
    TMapValue readKeyedEntries(const TxmlNodePtr& element, const TMapValue& shape);
    // An empty collection of the receiving field's shape.
    static TMapValue emptyLike(const TMapValue& shape);
    // The child elements that carry data (comments left out).
    static std::vector<TxmlNodePtr> dataChildren(const TxmlNodePtr& element);
};
