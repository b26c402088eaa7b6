/*
 * Turns object graphs into "bmo" XML documents and back. Writing assigns each object a base-36
 * identifier on first sight and writes later sightings as "ref" attributes. Objects go in as typed
 * elements, and their saved fields go in as "field" elements, with arrays and collections written
 * through registered TXMLSerializer writers. Reading resolves "ref" only to identifiers already
 * read, creates only allowed registered classes, and tracks every created object in _created.
 * After a read it rejects graphs where a record contains itself, and on failure it empties the
 * links of the created objects. Free resets the per-call state at the start and end of every
 * operation.
 */
#include "framework/persistence/TPersist.h"

#include "framework/base/TClassInfo.h"
#include "framework/base/TClassRegistry.h"
#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"
#include "framework/log/TLogger.h"
#include "framework/persistence/TPersistCollisionException.h"
#include "framework/persistence/TPersistException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

// Registers TPersist's own fields. doc, objectMap, lastNode and serializers carry FIELD_NOSAVE.
ORBIVANE_DEFINE_CLASS(TPersist, [](TClassBuilder<TPersist>& c) {
    c.Field("doc", &TPersist::doc, FIELD_NOSAVE);
    c.Field("objectMap", &TPersist::objectMap, FIELD_NOSAVE);
    c.Field("lastNode", &TPersist::lastNode, FIELD_NOSAVE);
    c.Field("strictMode", &TPersist::strictMode);
    c.Field("fileVersion", &TPersist::fileVersion);
    c.Field("serializers", &TPersist::serializers, FIELD_NOSAVE);
    c.Field("_inited", &TPersist::_inited);
})

namespace {

// Integer kinds are written and read as one decimal long, whatever their width.
bool isIntegerKind(EFieldKind kind) {
    return kind == EFieldKind::Byte || kind == EFieldKind::Short || kind == EFieldKind::Int ||
           kind == EFieldKind::Long;
}

bool isRealKind(EFieldKind kind) {
    return kind == EFieldKind::Float || kind == EFieldKind::Double;
}

// The type texts of primitive fields, as the documents write them.
const char* primitiveTypeText(EFieldKind kind) {
    switch (kind) {
    case EFieldKind::Byte:
        return "byte";
    case EFieldKind::Short:
        return "short";
    case EFieldKind::Int:
        return "int";
    case EFieldKind::Long:
        return "long";
    case EFieldKind::Float:
        return "float";
    case EFieldKind::Double:
        return "double";
    default:
        return nullptr;
    }
}

// True for the names of the primitive types ("Int", "float", ...), any letter case.
bool isPrimitiveName(std::string_view name) {
    const std::string lower = TTextCase::Lower(name);
    return lower == "byte" || lower == "short" || lower == "int" || lower == "long" || lower == "float" ||
           lower == "double";
}

// A float as the format writes it: whole numbers as integers, else "%#.9g".
std::string floatText(float value) {
    // A whole value such as 3.0f becomes "3", and 2.5f goes to FormatFloat.
    if (TNumber::IsWholeLong(value)) {
        return TNumber::FormatLong(TNumber::TruncLong(value));
    }
    return TNumber::FormatFloat(value);
}

// A decimal reading for a field of that kind: a value a float cannot hold reads as 0.
double realValue(EFieldKind kind, const std::string& text) {
    const double value = TNumber::ParseDouble(text);
    // Parses as double and then tests the float it narrows to, so "1e40" read into a float field
    // gives 0.0 rather than infinity. Double fields keep the parsed value unchanged.
    if (kind == EFieldKind::Float && !std::isfinite(TNumber::NarrowFloat(value))) {
        return 0.0;
    }
    return value;
}

std::string realText(EFieldKind kind, double value) {
    // Floats are narrowed before formatting, so a float field never shows double digits it cannot
    // hold.
    return kind == EFieldKind::Float ? floatText(static_cast<float>(value)) : TNumber::FormatDouble(value);
}

// Null, the empty text and the empty array are never written.
bool isNothing(const TObjectPtr& object) {
    // Returning true here makes every caller write nothing, so on reading these values come back
    // as absent or null.
    if (!object) {
        return true;
    }
    if (auto text = ObjectAs<TText>(object)) {
        return text->value.empty();
    }
    if (auto array = ObjectAs<TObjectArray>(object)) {
        return array->items.empty();
    }
    return false;
}

// Nesting level of an element (the root element is level 1).
int depthOf(const TxmlNodePtr& element) {
    // Counts the element itself and every ancestor, so a child of the root is at level 2 and a
    // null element is at level 0.
    int depth = 0;
    for (TxmlNodePtr node = element; node; node = node->GetParent()) {
        ++depth;
    }
    return depth;
}

// Fails a write whose elements would nest deeper than a reader accepts.
void checkDepth(int depth) {
    // Writing uses the same MAX_DEPTH that DepthGuard enforces on reading, so any document that is
    // written can be read back.
    if (depth > TPersist::MAX_DEPTH) {
        throw TPersistException("the object graph nests deeper than " + std::to_string(TPersist::MAX_DEPTH) +
                                " levels.");
    }
}

// Keeps only real elements, not text or markup nodes; a null element gives an empty list.
std::vector<TxmlNodePtr> dataChildren(const TxmlNodePtr& element) {
    std::vector<TxmlNodePtr> children;
    if (!element) {
        return children;
    }
    for (const TxmlNodePtr& child : element->GetChildren()) {
        if (child->IsElement() && !child->IsMarkup()) {
            children.push_back(child);
        }
    }
    return children;
}

// Same filter as dataChildren but stops at the first match; null when there is none or the element
// is null.
TxmlNodePtr firstChildElement(const TxmlNodePtr& element) {
    if (!element) {
        return nullptr;
    }
    for (const TxmlNodePtr& child : element->GetChildren()) {
        if (child->IsElement() && !child->IsMarkup()) {
            return child;
        }
    }
    return nullptr;
}

std::string trimmed(const std::string& text) {
    // A text of only spaces, tabs and line breaks becomes empty.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Counts nesting while reading and fails a read that goes too deep.
class DepthGuard {
public:
    // Undoes its own increment before throwing, because the destructor never runs for an object
    // whose constructor failed, so the counter stays balanced.
    explicit DepthGuard(int32_t& depth) : depth(depth) {
        if (++depth > TPersist::MAX_DEPTH) {
            --depth;
            throw TPersistException("the document nests deeper than " + std::to_string(TPersist::MAX_DEPTH) +
                                    " levels.");
        }
    }
    // Runs on normal return and on exception unwinding alike, so _depth always returns to its
    // earlier value.
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& depth;
};

} // namespace

std::vector<std::string> TPersist::FrameworkClasses() {
    return {"TData",  "TDoubleData", "TLowerString", "TLocalizedString", "TRectangle",
            "TVec2D", "TVec3D",      "TColor",       "TGameColor",       "String"};
}

void TPersist::requireInited() const {
    if (!_inited) {
        throw TPersistException("Use TXMLPersistenceBuilder to create TPersist instance.");
    }
}

void TPersist::Free() {
    doc.reset();
    lastNode.reset();
    objectMap.clear();
    _writtenIds.clear();
    _nextId = 0;
    _collections.clear();
    _created.clear();
    _depth = 0;
}

std::string TPersist::Base36(uint64_t value) {
    // Digits 0-9 then A-Z: 36 gives "10", and 37 gives "11".
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Zero needs its own case because the loop below would leave the text empty.
    if (value == 0) {
        return "0";
    }
    std::string text;
    while (value > 0) {
        // Each digit is inserted at the front because the remainders come out least significant
        // first.
        text.insert(text.begin(), digits[value % 36]);
        value /= 36;
    }
    return text;
}

std::string TPersist::newIdentifier() {
    // Pre-increment makes the first identifier "1", so "0" stays free to mean null in GetObjRef.
    return Base36(++_nextId);
}

// Identifiers are keyed by address: the first call for an object assigns the next identifier, and
// every later call returns the same one.
std::string TPersist::GetObjRef(const TObject* object) {
    if (!object) {
        return "0";
    }
    auto it = _writtenIds.find(object);
    if (it != _writtenIds.end()) {
        return it->second;
    }
    return _writtenIds.emplace(object, newIdentifier()).first->second;
}

bool TPersist::Contains(const std::string& id) const {
    // Objects and collections share one identifier space, so an id in either table counts as
    // taken.
    return objectMap.count(id) != 0 || _collections.count(id) != 0;
}

void TPersist::AddSerializer(const std::shared_ptr<TXMLSerializer>& serializer) {
    if (!serializer) {
        return;
    }
    // Binds the writer back to this instance before storing it.
    serializer->persist = this;
    // Keys are lowercased, so FindSerializer matches in any letter case, and a later writer with
    // the same type name replaces the earlier one.
    serializers[TTextCase::Lower(serializer->TypeName())] = serializer;
}

TXMLSerializer* TPersist::FindSerializer(std::string_view typeName) const {
    auto it = serializers.find(TTextCase::Lower(typeName));
    return it == serializers.end() ? nullptr : it->second.get();
}

// --- writing ---

bool TPersist::writeDocument(const TObjectPtr& object, const std::string& target) {
    // Throws unless the builder marked this instance inited.
    requireInited();
    // Clears the identifiers and maps of any earlier call, so each document numbers its objects
    // from 1 again.
    Free();
    try {
        doc = TxmlDoc::Create("1.0");
        TxmlNodePtr root = TxmlNode::CreateElement("bmo");
        root->SetAttribute("ver", std::to_string(BMO_VERSION));
        doc->SetRoot(root);
        // Writes the whole graph as one child of the "bmo" root.
        SerializeObject(object, root);
        return true;
    } catch (const std::exception& error) {
        // Any failure is logged and reported as false, and Free drops the partial document.
        TLogger::Log("TPersist.Serialize()",
                     "The object graph could not be written to " + target + ": " + error.what(),
                     LOG_SAVE | LOG_ERROR);
        Free();
        return false;
    }
}

std::string TPersist::Serialize(const TObjectPtr& object) {
    return SerializeToString(object);
}

std::string TPersist::SerializeToString(const TObjectPtr& object) {
    if (!writeDocument(object, "a text")) {
        // An empty text is the only sign of a failed write here.
        return std::string();
    }
    std::string text = doc->SaveToString(format);
    Free();
    return text;
}

int32_t TPersist::SerializeToFile(const TObjectPtr& object, const std::string& path) {
    if (!writeDocument(object, "\"" + path + "\"")) {
        return 0;
    }
    // Free runs whether or not saving worked, and the result is 1 for success and 0 for failure.
    const bool written = doc->SaveToFile(path, format);
    Free();
    return written ? 1 : 0;
}

TxmlDocPtr TPersist::SerializeToDoc(const TObjectPtr& object) {
    if (!writeDocument(object, "a document")) {
        return nullptr;
    }
    // Takes its own reference before Free resets doc, so the returned document outlives the reset.
    TxmlDocPtr result = doc;
    Free();
    return result;
}

int32_t TPersist::SerializeToStream(const TObjectPtr& object, std::ostream& stream) {
    if (!writeDocument(object, "a stream")) {
        return 0;
    }
    stream << doc->SaveToString(format);
    Free();
    // Reports 0 when the stream went bad during the write.
    return stream.good() ? 1 : 0;
}

TxmlNodePtr TPersist::SerializeObject(const TObjectPtr& object, const TxmlNodePtr& parent) {
    TxmlNodePtr into = parent;
    // Called without writeDocument, it creates the document itself and writes under the new root,
    // ignoring the given parent.
    if (!doc) {
        doc = TxmlDoc::Create("1.0");
        TxmlNodePtr root = TxmlNode::CreateElement("bmo");
        root->SetAttribute("ver", std::to_string(BMO_VERSION));
        doc->SetRoot(root);
        into = root;
    } else if (!into) {
        into = doc->GetRoot();
    }
    // Nothing-values are dropped only after the document exists, so a null top-level object still
    // leaves an empty "bmo" document.
    if (isNothing(object)) {
        return nullptr;
    }
    // Room for the element, its "field" elements and their "val" elements.
    checkDepth(depthOf(into) + 1 + 2);
    auto array = ObjectAs<TObjectArray>(object);
    auto text = ObjectAs<TText>(object);
    const std::string id = GetObjRef(object.get());
    // Arrays use the fixed name "_array_", and every other object uses its class name, which
    // DeSerializeObject later looks up.
    TxmlNodePtr element = into->AddElement(array ? "_array_" : object->GetClassInfo().name);
    auto known = objectMap.find(id);
    // A known identifier bound to this same object is written as a bare "ref" element.
    if (known != objectMap.end()) {
        if (known->second == object) {
            element->SetAttribute("ref", id);
            return element;
        }
        // The same identifier bound to a different object throws a collision exception rather than
        // writing a wrong reference.
        throw TPersistCollisionException::CreateException(id, object, known->second);
    }
    element->SetAttribute("id", id);
    // The object is entered before its content is written, so nested links back to it become refs
    // instead of endless recursion.
    objectMap[id] = object;
    if (array) {
        TArrayValue items;
        items.elementKind = EFieldKind::Object;
        // Texts are written in the plain text form only when the declared element type is "String"
        // and every item is a TText. Otherwise all items go as objects, including any texts among
        // them.
        bool allTexts = TTextCase::EqualsIgnoreCase(array->elementType, "String");
        for (const TObjectPtr& item : array->items) {
            allTexts = allTexts && ObjectAs<TText>(item) != nullptr;
        }
        if (allTexts) {
            items.elementKind = EFieldKind::String;
            for (const TObjectPtr& item : array->items) {
                items.texts.push_back(ObjectAs<TText>(item)->value);
            }
        } else {
            items.objects = array->items;
        }
        element->SetAttribute("type",
                              array->elementType.empty() ? std::string("Object") : array->elementType);
        // "size" records the full item count, and readArrayObject checks it against the "val"
        // children.
        element->SetAttribute("size", std::to_string(array->items.size()));
        ProcessArray(items, element);
    } else if (text) {
        // A TText element holds its value as content and has no fields.
        element->SetContent(text->value);
    } else {
        SerializeByType(*object, element);
    }
    return element;
}

TxmlNodePtr TPersist::SerializeText(const std::string& text, const TxmlNodePtr& parent) {
    if (text.empty() || !parent) {
        return nullptr;
    }
    checkDepth(depthOf(parent) + 1);
    TxmlNodePtr element = parent->AddElement("String");
    element->SetAttribute("id", newIdentifier());
    element->SetContent(text);
    return element;
}

TxmlNodePtr TPersist::SerializeCollection(const std::string& typeName, const TMapValue& collection,
                                          const TxmlNodePtr& parent) {
    TXMLSerializer* writer = FindSerializer(typeName);
    if (!writer) {
        throw TPersistException("there is no writer for collections of type \"" + typeName + "\".");
    }
    // Room for the element and its "n" and "k" elements.
    checkDepth(depthOf(parent) + 1 + 2);
    TxmlNodePtr element = parent->AddElement(writer->TypeName());
    element->SetAttribute("id", newIdentifier());
    writer->Serialize(typeName, collection, element);
    return element;
}

void TPersist::SerializeByType(const TObject& object, const TxmlNodePtr& element) {
    // Classes with text hooks are written as one "serialized" attribute instead of their fields.
    if (CustomSerializeByType(object, element)) {
        return;
    }
    SerializeFields(object, element);
}

int32_t TPersist::CustomSerializeByType(const TObject& object, const TxmlNodePtr& element) {
    const TClassInfo& info = object.GetClassInfo();
    if (!info.HasTextHooks()) {
        return 0;
    }
    // When the hooks exist, the whole object is the single text that serializeToString returns.
    element->SetAttribute("serialized", info.serializeToString(object));
    return 1;
}

void TPersist::SerializeFields(const TObject& object, const TxmlNodePtr& element) {
    // AllFields covers the class's fields; only those whose IsSaved holds are written.
    for (const TFieldInfo* field : object.GetClassInfo().AllFields()) {
        if (field->IsSaved()) {
            SerializeField(*field, object, element);
        }
    }
}

TxmlNodePtr TPersist::CreateSerializedFieldNode(const TFieldInfo& field, const TxmlNodePtr& parent) {
    TxmlNodePtr node = parent->AddElement("field");
    node->SetAttribute("name", field.name);
    std::string type;
    // Primitive kinds get their lowercase names ("int", "double"), arrays get "array:" plus the
    // field's type name, and all others get the type name as it stands.
    if (const char* primitive = primitiveTypeText(field.kind)) {
        type = primitive;
    } else if (field.kind == EFieldKind::Array) {
        type = "array:" + field.typeName;
    } else {
        type = field.typeName;
    }
    node->SetAttribute("type", type);
    return node;
}

void TPersist::SerializeField(const TFieldInfo& field, const TObject& object, const TxmlNodePtr& parent) {
    const TxmlNodePtr node = CreateSerializedFieldNode(field, parent);
    switch (field.kind) {
    case EFieldKind::Byte:
    case EFieldKind::Short:
    case EFieldKind::Int:
    case EFieldKind::Long:
        // All integer widths are written through one long, e.g. a short 7 becomes "7".
        node->SetContent(TNumber::FormatLong(field.getInteger(object)));
        break;
    case EFieldKind::Float:
    case EFieldKind::Double:
        node->SetContent(realText(field.kind, field.getReal(object)));
        break;
    case EFieldKind::String:
        // An empty text writes nothing, so the "field" element is left empty.
        SerializeText(field.getText(object), node);
        break;
    case EFieldKind::Object: {
        const TObjectPtr value = field.getObject(object);
        if (isNothing(value)) {
            break;
        }
        const std::string id = GetObjRef(value.get());
        auto known = objectMap.find(id);
        // Only an identifier bound to this very object becomes a "ref"; a different object reaches
        // SerializeObject, which throws the collision exception.
        if (known != objectMap.end() && known->second == value) {
            node->SetAttribute("ref", id);
        } else {
            SerializeObject(value, node);
        }
        break;
    }
    case EFieldKind::Array:
        ProcessArray(field.getArray(object), node);
        break;
    case EFieldKind::Map:
    case EFieldKind::List:
        // Maps and lists go through the writer registered under the field's type name.
        SerializeCollection(field.typeName, field.getMap(object), node);
        break;
    }
}

void TPersist::ProcessArray(const TArrayValue& array, const TxmlNodePtr& element) {
    // Dimensions go in one attribute, joined by commas: scales {2,3} gives "2,3".
    if (!array.scales.empty()) {
        std::string scales;
        for (size_t i = 0; i < array.scales.size(); ++i) {
            scales += (i ? "," : "") + std::to_string(array.scales[i]);
        }
        element->SetAttribute("scales", scales);
    }
    const EFieldKind kind = array.elementKind;
    if (isIntegerKind(kind) || isRealKind(kind)) {
        std::string content;
        // Numbers share one content text with single spaces: integers {1,2,3} give "1 2 3".
        const size_t count = isIntegerKind(kind) ? array.integers.size() : array.reals.size();
        for (size_t i = 0; i < count; ++i) {
            if (i) {
                content += ' ';
            }
            content +=
                isIntegerKind(kind) ? TNumber::FormatLong(array.integers[i]) : realText(kind, array.reals[i]);
        }
        element->SetContent(content);
        return;
    }
    if (kind == EFieldKind::String) {
        for (const std::string& text : array.texts) {
            const TxmlNodePtr value = element->AddElement("val");
            // An empty text leaves its "val" empty but still holds its place, so positions stay
            // intact.
            if (!text.empty()) {
                value->SetContent(text);
            }
        }
        return;
    }
    for (const TObjectPtr& object : array.objects) {
        const TxmlNodePtr value = element->AddElement("val");
        // Null and empty items still get a "val" so later items keep their index; the empty "val"
        // reads back as null.
        if (isNothing(object)) {
            continue;
        }
        const std::string id = GetObjRef(object.get());
        auto known = objectMap.find(id);
        if (known != objectMap.end() && known->second == object) {
            value->SetAttribute("ref", id);
        } else {
            SerializeObject(object, value);
        }
    }
}

// --- reading ---

TObjectPtr TPersist::DeSerialize(std::string_view text, const std::vector<std::string>& allowedClasses) {
    requireInited();
    // Refuses oversized text before parsing, logging it and returning null.
    if (static_cast<int64_t>(text.size()) > TxmlDoc::MAX_SIZE) {
        TLogger::Log("TPersist.DeSerialize()", "The object graph text is larger than 64 MB and was refused.",
                     LOG_SAVE | LOG_ERROR);
        return nullptr;
    }
    return readDocument(TxmlDoc::Parse(text, "memory"), allowedClasses, "text");
}

TObjectPtr TPersist::DeSerializeFromDoc(const TxmlDocPtr& document,
                                        const std::vector<std::string>& allowedClasses) {
    requireInited();
    return readDocument(document, allowedClasses, "document");
}

TObjectPtr TPersist::DeSerializeFromFile(const std::string& path,
                                         const std::vector<std::string>& allowedClasses) {
    requireInited();
    bool found = false;
    // A file that is not found is logged as missing. A file that is found but cannot be parsed is
    // handed to readDocument, which logs it as unreadable.
    TxmlDocPtr document = TxmlDoc::LoadFile(path, &found);
    if (!found) {
        TLogger::Log("TPersist.DeSerializeFromFile()", "File \"" + path + "\" is missing.",
                     LOG_SAVE | LOG_ERROR);
        return nullptr;
    }
    return readDocument(document, allowedClasses, "\"" + path + "\"");
}

TObjectPtr TPersist::DeSerializeFromStream(std::istream& stream,
                                           const std::vector<std::string>& allowedClasses) {
    requireInited();
    std::string text;
    char buffer[65536];
    // Reads in chunks of the buffer's size. A short last chunk makes read fail but leaves gcount
    // above zero, so it is still appended; the next read then has gcount zero and ends the loop.
    while (stream.read(buffer, sizeof(buffer)) || stream.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(stream.gcount()));
        // The size is checked after every chunk, so an oversized stream is refused before it is
        // read to the end.
        if (static_cast<int64_t>(text.size()) > TxmlDoc::MAX_SIZE) {
            TLogger::Log("TPersist.DeSerializeFromStream()",
                         "The object graph stream is larger than 64 MB and was refused.",
                         LOG_SAVE | LOG_ERROR);
            return nullptr;
        }
    }
    return readDocument(TxmlDoc::Parse(text, "stream"), allowedClasses, "stream");
}

TObjectPtr TPersist::readDocument(const TxmlDocPtr& document, const std::vector<std::string>& allowedClasses,
                                  const std::string& source) {
    // Clears any earlier state first, so identifiers of an earlier read cannot satisfy refs in
    // this one.
    Free();
    _allowed.clear();
    for (const std::string& name : allowedClasses) {
        // Names that are not registered are dropped without notice, so their classes stay
        // forbidden.
        if (const TClassInfo* info = TClassRegistry::GetInstance().Find(name)) {
            _allowed.insert(info);
        }
    }
    TObjectPtr result;
    try {
        if (!document || !document->GetRoot()) {
            throw TPersistException("it is not a readable XML document.");
        }
        doc = document;
        const TxmlNodePtr root = doc->GetRoot();
        if (root->GetName() != "bmo") {
            throw TPersistException("its root element is \"" + root->GetName() + "\", not \"bmo\".");
        }
        // The version is read before any object, because DeserializeFields decides by fileVersion
        // how to read "string" fields.
        fileVersion = TNumber::ParseInt(root->GetAttribute("ver"));
        result = DeSerializeObject(root, 0);
        // The cycle check runs over _created before Free empties it.
        checkRecords();
    } catch (const std::exception& error) {
        TLogger::Log("TPersist.DeSerialize()",
                     "The object graph in " + source + " cannot be read: " + error.what(),
                     LOG_SAVE | LOG_ERROR);
        // Must run before Free, which clears _created. Otherwise the created objects could keep
        // each other alive through cycles.
        releaseCreated();
        Free();
        _allowed.clear();
        return nullptr;
    }
    Free();
    _allowed.clear();
    return result;
}

TObjectPtr TPersist::DeSerializeObject(const TxmlNodePtr& element, int32_t useElementItself) {
    TxmlNodePtr node;
    if (!element) {
        // Without an element: the top-level element after the last one read.
        if (!doc || !doc->GetRoot()) {
            return nullptr;
        }
        // Looks for lastNode among the root's children. The object comes from the child after it,
        // or from the first child when lastNode is not among them; for example, after reading the
        // second of three children the third is returned.
        const std::vector<TxmlNodePtr> top = dataChildren(doc->GetRoot());
        size_t next = 0;
        for (size_t i = 0; i < top.size(); ++i) {
            if (top[i] == lastNode) {
                next = i + 1;
            }
        }
        node = next < top.size() ? top[next] : nullptr;
    } else {
        // A nonzero flag reads this element itself; zero reads its first data child, as with
        // "field" and "val" wrappers.
        node = useElementItself ? element : firstChildElement(element);
    }
    // Recorded even when null, so a later call without an element continues from this point.
    lastNode = node;
    if (!node) {
        return nullptr;
    }
    // Counts this level for the whole read below it, and fails once the nesting passes MAX_DEPTH.
    const DepthGuard guard(_depth);
    if (node->HasAttribute("ref")) {
        // A reference must name an object already read; forward references throw.
        return GetReferencedObj(node->GetAttribute("ref"));
    }
    const std::string& name = node->GetName();
    if (name == "_array_") {
        return readArrayObject(node);
    }
    if (name == "String") {
        // A "String" element becomes a TText. Its id is registered so later refs share the same
        // text object.
        auto text = TText::Create(node->GetContent());
        if (node->HasAttribute("id")) {
            AddObjectRef(node->GetAttribute("id"), text);
        }
        return text;
    }
    if (FindSerializer(name)) {
        // Collections may only sit under fields, so a collection element in an object position
        // fails the read.
        throw TPersistException("a \"" + name + "\" collection stands where an object belongs.");
    }
    // Only names missing from the registry and listed in skippedClasses (any letter case) read as
    // null. Any other unknown name reaches CreateObjectInstance and fails there.
    if (!TClassRegistry::GetInstance().Find(name) &&
        std::any_of(skippedClasses.begin(), skippedClasses.end(), [&name](const std::string& skipped) {
            return TTextCase::EqualsIgnoreCase(name, skipped);
        })) {
        TLogger::Log("TPersist.DeSerialize()",
                     "An object of the class \"" + name +
                         "\", which this program does not have, is read as null.",
                     LOG_SAVE | LOG_INFO);
        return nullptr;
    }
    return DeserializeByType(name, node);
}

TObjectPtr TPersist::GetReferencedObj(const std::string& id) const {
    auto it = objectMap.find(id);
    if (it == objectMap.end()) {
        // Refs must point back to something already read, so a ref placed before the element it
        // names fails the read.
        throw TPersistException("Reference not mapped yet : " + id);
    }
    return it->second;
}

void TPersist::AddObjectRef(const std::string& id, const TObjectPtr& object) {
    // Checks both tables, so an id already used by a collection is refused too.
    if (Contains(id)) {
        throw TPersistException("the identifier \"" + id + "\" is used twice.");
    }
    objectMap[id] = object;
}

TObjectPtr TPersist::CreateObjectInstance(const std::string& typeName) {
    const TClassInfo* info = TClassRegistry::GetInstance().Find(typeName);
    if (!info) {
        throw TPersistException("the class \"" + typeName + "\" is unknown.");
    }
    // A class must be both registered and on this read's allowed list before any instance is made.
    if (_allowed.count(info) == 0) {
        throw TPersistException("the class \"" + typeName + "\" is not allowed in this document.");
    }
    if (!info->create) {
        throw TPersistException("the class \"" + typeName + "\" cannot be created.");
    }
    TObjectPtr object = info->create();
    // Every created object is tracked for checkRecords and for releaseCreated on failure.
    _created.push_back(object);
    return object;
}

TObjectPtr TPersist::DeserializeByType(const std::string& typeName, const TxmlNodePtr& element) {
    TObjectPtr object = CreateObjectInstance(typeName);
    if (element->HasAttribute("id")) {
        // The id is registered before fields are read, so refs to this object inside its own
        // fields resolve to it.
        AddObjectRef(element->GetAttribute("id"), object);
    }
    if (element->HasAttribute("serialized")) {
        // A "serialized" attribute on a class without text hooks fails the read; it does not fall
        // back to fields.
        if (!CustomDeserializeByType(*object, element)) {
            throw TPersistException("the class \"" + typeName + "\" has no text form.");
        }
        return object;
    }
    DeserializeFields(*object, element);
    return object;
}

int32_t TPersist::CustomDeserializeByType(TObject& object, const TxmlNodePtr& element) {
    const TClassInfo& info = object.GetClassInfo();
    if (!info.HasTextHooks()) {
        return 0;
    }
    info.deserializeFromString(object, element->GetAttribute("serialized"));
    return 1;
}

void TPersist::DeserializeFields(TObject& object, const TxmlNodePtr& element) {
    const TClassInfo& info = object.GetClassInfo();
    // Only "field" elements are read, in document order, and all other children are ignored.
    for (const TxmlNodePtr& child : element->GetChildren()) {
        if (!child->IsElement() || child->GetName() != "field") {
            continue;
        }
        const std::string name = child->GetAttribute("name");
        const std::string type = child->GetAttribute("type");
        const TFieldInfo* field = info.FindField(name);
        if (!field) {
            // Outside strict mode, a removed field whose type is a registered class is still read
            // and the value dropped. Objects with ids inside it are still entered in objectMap, so
            // later refs to them resolve.
            if (strictMode == 0 && TClassRegistry::GetInstance().Find(type)) {
                std::printf("[WARNING] TPersistence: field \"%s\" is no longer available. Created "
                            "WorkAround-Storage.\n",
                            name.c_str());
                DeSerializeObject(child, 0);
            } else {
                std::printf("[WARNING] TPersistence: field \"%s\" is no longer available.\n", name.c_str());
            }
            std::fflush(stdout);
            continue;
        }
        // Fields not marked for loading are skipped even when the document holds them.
        if (!field->IsLoaded()) {
            continue;
        }
        const std::string lowerType = TTextCase::Lower(type);
        const auto mismatch = [&]() {
            return TPersistException("the field \"" + name + "\" of \"" + info.name +
                                     "\" cannot hold a value of type \"" + type + "\".");
        };
        // Primitive type names, in any letter case, are read from the element's text content into
        // the field's integer or real setter.
        if (isPrimitiveName(lowerType)) {
            const std::string content = child->GetContent();
            if (isIntegerKind(field->kind)) {
                field->setInteger(object, TNumber::ParseLong(content));
            } else if (isRealKind(field->kind)) {
                field->setReal(object, realValue(field->kind, content));
            } else {
                throw mismatch();
            }
        } else if (lowerType.rfind("array:", 0) == 0) {
            if (field->kind != EFieldKind::Array) {
                throw mismatch();
            }
            // Strips "array:" and then one trailing "[]", so "array:int[]" gives the element type
            // "int".
            std::string elementType = type.substr(6);
            if (elementType.size() >= 2 && elementType.compare(elementType.size() - 2, 2, "[]") == 0) {
                elementType.resize(elementType.size() - 2);
            }
            const TArrayValue kindOf = field->getArray(object);
            TArrayValue array;
            // The element kind comes from the field's current array, not from the document, so a
            // document cannot change what kind the field holds.
            array.elementKind = kindOf.elementKind;
            const TxmlNodePtr fieldElement = child;
            // Dimensions of multi-dimensional arrays.
            if (fieldElement->HasAttribute("scales")) {
                const std::string scales = fieldElement->GetAttribute("scales");
                size_t from = 0;
                while (true) {
                    const size_t comma = scales.find(',', from);
                    const int64_t dimension = TNumber::ParseLong(
                        scales.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
                    // Each dimension must lie between 0 and TxmlDoc::MAX_SIZE, and at most 16
                    // dimensions are accepted.
                    if (dimension < 0 || dimension > TxmlDoc::MAX_SIZE || array.scales.size() >= 16) {
                        throw TPersistException("the field \"" + name + "\" has impossible dimensions \"" +
                                                scales + "\".");
                    }
                    array.scales.push_back(static_cast<int>(dimension));
                    if (comma == std::string::npos) {
                        break;
                    }
                    from = comma + 1;
                }
            }
            const EFieldKind kind = array.elementKind;
            if (isIntegerKind(kind) || isRealKind(kind)) {
                // Numeric arrays must declare a primitive element type and hold only text, with no
                // child elements.
                if (!isPrimitiveName(elementType) || !dataChildren(fieldElement).empty()) {
                    throw mismatch();
                }
                const std::string content = trimmed(fieldElement->GetContent());
                size_t from = 0;
                // Content split at single spaces: "1 2 3" gives three items, and empty content
                // gives none.
                while (!content.empty()) {
                    const size_t space = content.find(' ', from);
                    const std::string token =
                        content.substr(from, space == std::string::npos ? std::string::npos : space - from);
                    if (isIntegerKind(kind)) {
                        array.integers.push_back(TNumber::ParseLong(token));
                    } else {
                        array.reals.push_back(realValue(kind, token));
                    }
                    if (space == std::string::npos) {
                        break;
                    }
                    from = space + 1;
                }
            } else {
                const bool texts = kind == EFieldKind::String;
                // A text array must declare "String" and an object array must not; primitive
                // element names are refused for both.
                if (texts != TTextCase::EqualsIgnoreCase(elementType, "String") ||
                    isPrimitiveName(elementType)) {
                    throw mismatch();
                }
                for (const TxmlNodePtr& value : dataChildren(fieldElement)) {
                    if (value->GetName() != "val") {
                        throw mismatch();
                    }
                    if (texts) {
                        array.texts.push_back(value->GetContent());
                    } else if (value->HasAttribute("ref")) {
                        array.objects.push_back(GetReferencedObj(value->GetAttribute("ref")));
                    } else {
                        array.objects.push_back(DeSerializeObject(value, 0));
                    }
                }
            }
            if (!array.scales.empty()) {
                uint64_t product = 1;
                for (const int dimension : array.scales) {
                    // Multiplies in 64 bits with an overflow check, so huge dimensions fail
                    // instead of wrapping.
                    if (__builtin_mul_overflow(product, static_cast<uint64_t>(dimension), &product)) {
                        throw TPersistException("the dimensions of the field \"" + name + "\" overflow.");
                    }
                }
                // The item count must equal the product of the dimensions: scales "2,3" require
                // exactly 6 items.
                if (product != array.Size()) {
                    throw TPersistException("the dimensions of the field \"" + name +
                                            "\" do not match its items.");
                }
            }
            // The field's own setter can still refuse the array, and a refusal counts as a type
            // mismatch.
            if (!field->setArray(object, array)) {
                throw mismatch();
            }
        } else if (type == "string" && fileVersion <= 7) {
            if (field->kind != EFieldKind::String) {
                throw mismatch();
            }
            field->setText(object, child->GetContent());
        } else {
            // Every other type name is treated as an object, text or collection value.
            readObjectField(object, *field, child);
        }
    }
}

void TPersist::readObjectField(TObject& object, const TFieldInfo& field, const TxmlNodePtr& element) {
    const std::string& className = object.GetClassInfo().name;
    const auto refused = [&](const std::string& what) {
        return TPersistException("the field \"" + field.name + "\" of \"" + className + "\" cannot hold " +
                                 what + ".");
    };
    if (field.kind == EFieldKind::Map || field.kind == EFieldKind::List) {
        // Keeps the field's key kind and flags but drops its entries, so the readers check against
        // the shape and fill an empty copy.
        TMapValue shape = field.getMap(object);
        shape.integerKeys.clear();
        shape.keyTexts.clear();
        shape.keyObjects.clear();
        shape.objects.clear();
        shape.texts.clear();
        TMapValue collection = shape;
        std::string ref = element->GetAttribute("ref");
        const TxmlNodePtr child = firstChildElement(element);
        // A reference may sit on the "field" element itself or on its first child element.
        if (ref.empty() && child && child->HasAttribute("ref")) {
            ref = child->GetAttribute("ref");
        }
        // A collection ref must name a collection already read; objectMap is not consulted.
        if (!ref.empty()) {
            auto it = _collections.find(ref);
            if (it == _collections.end()) {
                throw TPersistException("Reference not mapped yet : " + ref);
            }
            collection = it->second;
        } else if (child) {
            // The element name must match the field's declared collection type in any letter case,
            // so a "TList" cannot fill a "TMap" field.
            if (!TTextCase::EqualsIgnoreCase(child->GetName(), field.typeName)) {
                throw refused("a \"" + child->GetName() + "\"");
            }
            collection = DeserializeCollection(field.typeName, child, shape);
        }
        // With neither a ref nor a child element, the field is set to the empty shape.
        if (!field.setMap(object, collection)) {
            throw refused("these entries");
        }
        return;
    }
    if (field.kind != EFieldKind::Object && field.kind != EFieldKind::String) {
        throw refused("an object");
    }
    TObjectPtr value;
    if (element->HasAttribute("ref")) {
        value = GetReferencedObj(element->GetAttribute("ref"));
    } else {
        value = DeSerializeObject(element, 0);
    }
    // A text field accepts a TText or nothing; null leaves the field empty.
    if (field.kind == EFieldKind::String) {
        auto text = ObjectAs<TText>(value);
        if (value && !text) {
            throw refused("a \"" + value->GetClassInfo().name + "\"");
        }
        field.setText(object, text ? text->value : std::string());
        return;
    }
    // The field's setter decides whether the object's class fits; a refusal fails the read.
    if (!field.setObject(object, value)) {
        throw refused("a \"" + (value ? value->GetClassInfo().name : std::string("null")) + "\"");
    }
}

TMapValue TPersist::DeserializeCollection(const std::string& typeName, const TxmlNodePtr& element,
                                          const TMapValue& shape) {
    const DepthGuard guard(_depth);
    TXMLSerializer* reader = FindSerializer(typeName);
    if (!reader) {
        throw TPersistException("there is no reader for collections of type \"" + typeName + "\".");
    }
    // Only non-empty ids are registered, so a collection without an id cannot be referenced later.
    const std::string id = element->GetAttribute("id");
    if (!id.empty()) {
        if (Contains(id)) {
            throw TPersistException("the identifier \"" + id + "\" is used twice.");
        }
        // The empty shape is entered before reading, so refs to this collection from inside its
        // own entries resolve to it at once.
        _collections[id] = shape;
    }
    TMapValue collection = reader->Deserialize(typeName, element, shape);
    if (!id.empty()) {
        // Replaces the empty placeholder, so refs read later get the filled collection.
        _collections[id] = collection;
    }
    return collection;
}

TObjectPtr TPersist::readArrayObject(const TxmlNodePtr& element) {
    std::string type = element->HasAttribute("type") ? element->GetAttribute("type") : std::string("Object");
    // A missing, empty or "Null" type (any case) makes an array of plain objects.
    if (type.empty() || TTextCase::EqualsIgnoreCase(type, "Null")) {
        type = "Object";
    }
    const int64_t size = TNumber::ParseLong(element->GetAttribute("size"));
    auto array = std::make_shared<TObjectArray>(type);
    // Tracked and registered before its items are read, so items can refer back to the array.
    _created.push_back(array);
    if (element->HasAttribute("id")) {
        AddObjectRef(element->GetAttribute("id"), array);
    }
    const std::vector<TxmlNodePtr> values = dataChildren(element);
    // A negative size, or one that differs from the number of data children, fails the read.
    if (size < 0 || static_cast<uint64_t>(size) != values.size()) {
        throw TPersistException("an array of size " + element->GetAttribute("size") + " holds " +
                                std::to_string(values.size()) + " items.");
    }
    const bool texts = TTextCase::EqualsIgnoreCase(type, "String");
    const TClassInfo* itemClass = nullptr;
    // Type checking of items applies only to registered class names; for an unregistered name
    // itemClass stays null and any object is accepted.
    if (!texts && !TTextCase::EqualsIgnoreCase(type, "Object") && !isPrimitiveName(type)) {
        itemClass = TClassRegistry::GetInstance().Find(type);
    }
    for (const TxmlNodePtr& value : values) {
        if (value->GetName() != "val") {
            throw TPersistException("an array holds an element \"" + value->GetName() +
                                    "\" instead of \"val\".");
        }
        TObjectPtr item;
        if (value->HasAttribute("ref")) {
            item = GetReferencedObj(value->GetAttribute("ref"));
        } else if (texts && !firstChildElement(value)) {
            item = TText::Create(value->GetContent());
        } else {
            item = DeSerializeObject(value, 0);
        }
        // Text arrays take only TText items, and null items pass both checks.
        if (item && texts && !ObjectAs<TText>(item)) {
            throw TPersistException("an array of texts holds a \"" + item->GetClassInfo().name + "\".");
        }
        if (item && itemClass && !item->IsA(*itemClass)) {
            throw TPersistException("an array of \"" + type + "\" holds a \"" + item->GetClassInfo().name +
                                    "\".");
        }
        array->items.push_back(item);
    }
    return array;
}

void TPersist::checkRecords() const {
    // Records and arrays are the containers whose walkers recurse; none may contain itself.
    const auto children = [](const TObject* node) {
        std::vector<const TObject*> result;
        const auto add = [&result](const TObjectPtr& value) {
            if (dynamic_cast<const TData*>(value.get()) || dynamic_cast<const TObjectArray*>(value.get())) {
                result.push_back(value.get());
            }
        };
        if (auto record = dynamic_cast<const TData*>(node)) {
            for (const auto& [key, value] : record->Entries()) {
                add(value);
            }
        } else if (auto array = dynamic_cast<const TObjectArray*>(node)) {
            for (const TObjectPtr& item : array->items) {
                add(item);
            }
        }
        return result;
    };
    // Depth-first search: ACTIVE marks objects on the current path, and DONE marks those fully
    // explored.
    enum EState { ACTIVE, DONE };
    std::unordered_map<const TObject*, EState> state;
    for (const TObjectPtr& start : _created) {
        // Objects already seen from an earlier start are skipped, so each object is explored once.
        if (state.count(start.get())) {
            continue;
        }
        struct Frame {
            const TObject* node;
            std::vector<const TObject*> next;
            size_t index;
        };
        // Uses an explicit stack instead of recursion, so long chains cannot overflow the call
        // stack.
        std::vector<Frame> stack{{start.get(), children(start.get()), 0}};
        state[start.get()] = ACTIVE;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.index >= frame.next.size()) {
                state[frame.node] = DONE;
                stack.pop_back();
                continue;
            }
            const TObject* next = frame.next[frame.index++];
            auto it = state.find(next);
            if (it == state.end()) {
                state[next] = ACTIVE;
                stack.push_back({next, children(next), 0});
            } else if (it->second == ACTIVE) {
                throw TPersistException("a record contains itself.");
            }
        }
    }
}

void TPersist::releaseCreated() {
    // Objects of a failed read may link to each other in cycles; empty their
    // links so that they are freed with the read.
    for (const TObjectPtr& object : _created) {
        // Arrays drop all items, and fields are then cleared by kind below.
        if (auto array = ObjectAs<TObjectArray>(object)) {
            array->items.clear();
        }
        for (const TFieldInfo* field : object->GetClassInfo().AllFields()) {
            switch (field->kind) {
            case EFieldKind::Object:
                field->setObject(*object, nullptr);
                break;
            case EFieldKind::Array: {
                TArrayValue empty;
                // Keeps the element kind so the field's setter accepts the empty array.
                empty.elementKind = field->getArray(*object).elementKind;
                field->setArray(*object, empty);
                break;
            }
            case EFieldKind::Map:
            case EFieldKind::List: {
                // Keeps the collection's shape and drops only its entries, as readObjectField
                // does.
                TMapValue empty = field->getMap(*object);
                empty.integerKeys.clear();
                empty.keyTexts.clear();
                empty.keyObjects.clear();
                empty.objects.clear();
                empty.texts.clear();
                field->setMap(*object, empty);
                break;
            }
            default:
                break;
            }
        }
    }
    // The links are cleared first and the list of created objects after, so the objects can be
    // freed once nothing else holds them.
    _created.clear();
}
