#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TFieldInfo.h"
#include "framework/base/TObject.h"
#include "framework/persistence/TXMLSerializer.h"
#include "framework/xml/TxmlDoc.h"
#include "framework/xml/TxmlNode.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TClassInfo;

// Writes an object and everything reachable from it into one XML document
// ("bmo", "ver" 8) and rebuilds the same graph from such a document: shared
// references stay shared and cycles are kept. Objects are written through
// their class descriptions (fields in declaration order), through their text
// hooks, or, for collections, through the collection writers. Make one with
// TXMLPersistenceBuilder::Build().
//
// Reading trusts nothing in the document: only the classes on the allow-list
// given to the reader are created; every value is checked against the field
// it goes into; array sizes must match their items; identifiers must be
// unique and references must point back to objects already read; nesting
// and size are limited. Any of these problems ends the read: the caller
// gets null and one log line, never part of a graph.
class TPersist : public TObject {
    ORBIVANE_CLASS(TPersist, TObject)
public:
    // Version of the document format.
    static constexpr int32_t BMO_VERSION = 8;
    // Deepest element nesting written or read (the XML layer's own limit).
    static constexpr int32_t MAX_DEPTH = TxmlDoc::MAX_DEPTH;
    // 1: documents are written with line breaks and indentation.
    static inline int32_t format = 0;
    // Kept for the format's sake; they change nothing.
    static inline int32_t compressed = 0;
    static inline int32_t maxDepth = 0;

    // The document being written or read.
    TxmlDocPtr doc;
    // Identifier -> object of the document at hand.
    std::map<std::string, TObjectPtr> objectMap;
    // The element last read at top level.
    TxmlNodePtr lastNode;
    // 1: a saved field the class no longer has is skipped; 0: its content is
    // still read (so identifiers inside stay resolvable) and then dropped.
    int32_t strictMode = 1;
    // The "ver" of the document being read.
    int32_t fileVersion = 0;
    // Classes a program may lack whose objects a reader can do without (the
    // HUD record of a savegame, read by a program without the HUD): an
    // element of such a class that the class registry does not know is read
    // as null, with one log line, instead of failing the read. Its content
    // is not read, so nothing else may refer into it.
    std::vector<std::string> skippedClasses;
    // Collection writers by type name (lower case).
    std::map<std::string, std::shared_ptr<TXMLSerializer>> serializers;
    // 1 when made by TXMLPersistenceBuilder::Build().
    int32_t _inited = 0;

    TPersist() = default;

    // The classes of the framework's value objects that a saved graph may
    // hold (records, boxed numbers, keys, texts, rectangles, vectors,
    // colours); readers add their own classes to these.
    static std::vector<std::string> FrameworkClasses();

    // The document text of the object's graph ("" and a log line on failure).
    virtual std::string Serialize(const TObjectPtr& object);
    // Forgets the document and every identifier.
    virtual void Free();
    virtual std::string SerializeToString(const TObjectPtr& object);
    // Writes the graph to a file (safely: the old file survives a failed
    // write). 1 when written, 0 (and a log line) when not.
    virtual int32_t SerializeToFile(const TObjectPtr& object, const std::string& path);
    // The document of the graph, or null (and a log line).
    virtual TxmlDocPtr SerializeToDoc(const TObjectPtr& object);
    // Writes the document text to the stream; 1 when written.
    virtual int32_t SerializeToStream(const TObjectPtr& object, std::ostream& stream);
    // Writes the elements of an array into its element (content or "val" children).
    virtual void ProcessArray(const TArrayValue& array, const TxmlNodePtr& element);
    // One "field" element per saved field of the object, in description order.
    virtual void SerializeFields(const TObject& object, const TxmlNodePtr& element);
    // A new "field" element with the field's name and type below `parent`.
    virtual TxmlNodePtr CreateSerializedFieldNode(const TFieldInfo& field, const TxmlNodePtr& parent);
    virtual void SerializeField(const TFieldInfo& field, const TObject& object, const TxmlNodePtr& parent);
    // The content of an object element: its text hooks or its fields.
    virtual void SerializeByType(const TObject& object, const TxmlNodePtr& element);
    // Writes the "serialized" attribute when the class has both text hooks.
    virtual int32_t CustomSerializeByType(const TObject& object, const TxmlNodePtr& element);
    // Writes the object's element below `parent` (the root when null): its
    // content on the first occurrence, a "ref" element afterwards. Nothing
    // for null. Returns the element (or null).
    virtual TxmlNodePtr SerializeObject(const TObjectPtr& object, const TxmlNodePtr& parent);
    // Writes a text value as a "String" element (nothing for the empty text).
    virtual TxmlNodePtr SerializeText(const std::string& text, const TxmlNodePtr& parent);
    // Writes a collection's element with a new identifier and its entries.
    virtual TxmlNodePtr SerializeCollection(const std::string& typeName, const TMapValue& collection,
                                            const TxmlNodePtr& parent);
    // True when the identifier is known in the document at hand.
    virtual bool Contains(const std::string& id) const;

    // Reads a graph from document text; null (and a log line) when it
    // cannot be read. Only classes named in `allowedClasses` are created.
    virtual TObjectPtr DeSerialize(std::string_view text, const std::vector<std::string>& allowedClasses);
    virtual TObjectPtr DeSerializeFromDoc(const TxmlDocPtr& document,
                                          const std::vector<std::string>& allowedClasses);
    virtual TObjectPtr DeSerializeFromFile(const std::string& path,
                                           const std::vector<std::string>& allowedClasses);
    virtual TObjectPtr DeSerializeFromStream(std::istream& stream,
                                             const std::vector<std::string>& allowedClasses);
    // The object of an element naming a class: created, entered under its
    // "id", then filled from its hook text or its fields.
    virtual TObjectPtr DeserializeByType(const std::string& typeName, const TxmlNodePtr& element);
    // Enters identifier and object; a second object under one identifier fails the read.
    virtual void AddObjectRef(const std::string& id, const TObjectPtr& object);
    // A new instance of an allowed class with its constructor defaults.
    virtual TObjectPtr CreateObjectInstance(const std::string& typeName);
    // Reads the "field" children of an element into the object.
    virtual void DeserializeFields(TObject& object, const TxmlNodePtr& element);
    // Calls the class's deserialize hook with the "serialized" text; 1 when it had one.
    virtual int32_t CustomDeserializeByType(TObject& object, const TxmlNodePtr& element);
    // Reads the object of `element` itself (useElementItself 1) or of its
    // first child element (0). Null for a missing element.
    virtual TObjectPtr DeSerializeObject(const TxmlNodePtr& element, int32_t useElementItself);
    // Reads a collection element of the receiving field's shape.
    virtual TMapValue DeserializeCollection(const std::string& typeName, const TxmlNodePtr& element,
                                            const TMapValue& shape);
    // The identifier of an object while writing (unique per object and
    // document); "0" for null.
    virtual std::string GetObjRef(const TObject* object);
    // A number in base 36 (0-9, then A-Z), without leading zeros.
    static std::string Base36(uint64_t value);
    // Adds a collection writer under its type name and makes this its owner.
    virtual void AddSerializer(const std::shared_ptr<TXMLSerializer>& serializer);
    // The collection writer of a type, or null.
    TXMLSerializer* FindSerializer(std::string_view typeName) const;
    // The object known under an identifier; a failed read when unknown.
    TObjectPtr GetReferencedObj(const std::string& id) const;

private:
    // Raises the error of an entry point used without the builder.
    void requireInited() const;
    // The read behind every DeSerialize entry point.
    TObjectPtr readDocument(const TxmlDocPtr& document, const std::vector<std::string>& allowedClasses,
                            const std::string& source);
    // Writes the graph into a new document; false (and a log line) on failure.
    bool writeDocument(const TObjectPtr& object, const std::string& target);
    // Reads the value of an object-like field element into the field.
    void readObjectField(TObject& object, const TFieldInfo& field, const TxmlNodePtr& element);
    // Reads the content of an array field element.
    TArrayValue readArrayField(const TFieldInfo& field, const std::string& elementType,
                               const TxmlNodePtr& element);
    // Reads an "_array_" element.
    TObjectPtr readArrayObject(const TxmlNodePtr& element);
    // A fresh identifier for a value that is no object (texts, collections).
    std::string newIdentifier();
    // Checks the read graph (records must not contain themselves) and
    // breaks the links of the objects of a failed read.
    void checkRecords() const;
    void releaseCreated();

    // While writing: identifiers handed out, by object.
    std::unordered_map<const TObject*, std::string> _writtenIds;
    uint64_t _nextId = 0;
    // While reading: the allowed classes, collections by identifier, the
    // objects created, and the current nesting.
    std::set<const TClassInfo*> _allowed;
    std::map<std::string, TMapValue> _collections;
    std::vector<TObjectPtr> _created;
    int32_t _depth = 0;
};
