/*
 * Wraps one parsed XML document and answers lookups on it, ignoring letter case throughout.
 * Loading fills filename and xmlDoc. The static finders then work on any node, and findValue is
 * the single search behind FindValue, HasValue, LoadValuesToData and the typed readers, which turn
 * its text into a number or a flag. LoadAllValuesToData copies a whole element tree into nested
 * data records and turns repeated names into arrays through addOrCollect. Every tree walk uses an
 * explicit stack instead of recursion, and a null node gives the not-found answer.
 */
#include "framework/xml/TXmlHelper.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"
#include "framework/text/TLocalizedString.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// Only filename is registered for saving; the parsed document is marked FIELD_NOSAVE.
ORBIVANE_DEFINE_CLASS(TXmlHelper, [](TClassBuilder<TXmlHelper>& c) {
    c.Field("filename", &TXmlHelper::filename);
    c.Field("xmlDoc", &TXmlHelper::xmlDoc, FIELD_NOSAVE);
})

namespace {

void printLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// Lower-cases once and splits on every bar, keeping empty pieces: "W|width" gives "w" and "width",
// and "a||b" gives "a", "" and "b". findValue compares child names to these pieces with ==, so the
// pieces must already be lower-case.
std::vector<std::string> splitAlternatives(std::string_view names) {
    std::vector<std::string> alternatives;
    const std::string lower = TTextCase::Lower(names);
    size_t from = 0;
    while (true) {
        const size_t bar = lower.find('|', from);
        alternatives.push_back(lower.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) {
            return alternatives;
        }
        from = bar + 1;
    }
}

// The first attribute whose name matches without regard to letter case.
TxmlAttributePtr findAttribute(const TxmlNode& node, std::string_view name) {
    for (const TxmlAttributePtr& attribute : node.GetAttributes()) {
        if (TTextCase::EqualsIgnoreCase(attribute->name, name)) {
            return attribute;
        }
    }
    return nullptr;
}

bool containsIgnoreCase(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& entry) { return TTextCase::EqualsIgnoreCase(entry, name); });
}

// The value stored under exactly this key (no "group::key" paths), or null.
TObjectPtr existingValue(const TData& data, std::string_view key) {
    const auto it = data.Entries().find(TLowerString::LookupUnits(key));
    return it == data.Entries().end() ? nullptr : it->second;
}

// Stores `value` under `key`, or turns an existing entry into an array
// holding the old value(s) and then the new one.
void addOrCollect(TData& data, const std::string& key, const TObjectPtr& value, const char* elementType) {
    // Example: three plain <item> elements under one parent. The first is stored as it is, the
    // second turns the entry into a "String" array of both, and the third is appended. A record
    // and a text under one name give element type "Object".
    const TObjectPtr existing = existingValue(data, key);
    if (!existing) {
        data.Add(key, value);
        return;
    }
    if (auto array = ObjectAs<TObjectArray>(existing)) {
        // An existing array that receives a value of another kind falls back to the element type
        // "Object" and keeps it.
        if (array->elementType != elementType) {
            array->elementType = "Object";
        }
        array->items.push_back(value);
        return;
    }
    const bool sameKind = (ObjectAs<TData>(existing) != nullptr) == (ObjectAs<TData>(value) != nullptr);
    auto array = std::make_shared<TObjectArray>(sameKind ? elementType : "Object");
    array->items = {existing, value};
    data.Add(key, array);
}

} // namespace

const std::shared_ptr<TLowerString>& TXmlHelper::dataLS() {
    // Created on the first call and shared by every caller afterwards.
    static const std::shared_ptr<TLowerString> key = TLowerString::Create("data");
    return key;
}

std::shared_ptr<TXmlHelper> TXmlHelper::Create(const std::string& filename, const std::string& rootName,
                                               int createIfMissing) {
    auto helper = std::make_shared<TXmlHelper>();
    helper->LoadDocument(filename, rootName, createIfMissing);
    return helper;
}

TxmlDocPtr TXmlHelper::LoadDocument(const std::string& file, const std::string& rootName,
                                    int createIfMissing) {
    // Cleared first, so a failed load leaves no document from an earlier call behind.
    xmlDoc.reset();
    filename = file;
    bool found = false;
    // found separates a missing file from one that exists but did not parse; it only changes the
    // message printed below.
    xmlDoc = TxmlDoc::LoadFile(file, &found);
    if (xmlDoc) {
        return xmlDoc;
    }
    if (createIfMissing) {
        xmlDoc = CreateDocument(rootName);
        return xmlDoc;
    }
    printLine("Document ~" + file + (found ? "~ not parsed successfully." : "~ not found."));
    return nullptr;
}

std::shared_ptr<TXmlHelper> TXmlHelper::CreateFromString(std::string_view text) {
    auto helper = std::make_shared<TXmlHelper>();
    helper->filename = "memory";
    helper->xmlDoc = TxmlDoc::Parse(text, helper->filename);
    return helper;
}

TxmlDocPtr TXmlHelper::CreateDocument(const std::string& rootName) {
    TxmlDocPtr doc = TxmlDoc::Create("1.0");
    if (!rootName.empty()) {
        CreateRootNode(doc, rootName);
    }
    return doc;
}

TxmlNodePtr TXmlHelper::GetRootNode() const {
    return xmlDoc ? xmlDoc->GetRoot() : nullptr;
}

TxmlNodePtr TXmlHelper::CreateRootNode(const TxmlDocPtr& doc, const std::string& name) {
    if (!doc) {
        return nullptr;
    }
    TxmlNodePtr root = TxmlNode::CreateElement(name.empty() ? "root" : name);
    root->SetContent("\n");
    doc->SetRoot(root);
    return root;
}

std::vector<TxmlNodePtr> TXmlHelper::GetNodeChildElements(const TxmlNodePtr& node) {
    return node ? node->GetChildElements() : std::vector<TxmlNodePtr>();
}

TxmlNodePtr TXmlHelper::FindElementNode(const TxmlNodePtr& node, std::string_view name) {
    return _FindElementNodeLS(node, TLowerString(name));
}

TxmlNodePtr TXmlHelper::FindElementNodeLS(const TxmlNodePtr& node, const TLowerString& key) const {
    // Only a null node falls back to the root element; any other node is searched as given.
    return _FindElementNodeLS(node ? node : GetRootNode(), key);
}

TxmlNodePtr TXmlHelper::_FindElementNodeLS(const TxmlNodePtr& node, const TLowerString& key) {
    if (!node) {
        return nullptr;
    }
    // Pre-order, document order: the node, then each child followed by its own subtree.
    std::vector<TxmlNodePtr> stack{node};
    while (!stack.empty()) {
        TxmlNodePtr current = std::move(stack.back());
        stack.pop_back();
        if (key.EqualsLower(current->GetName())) {
            return current;
        }
        const std::vector<TxmlNodePtr>& children = current->GetChildren();
        // Children are pushed in reverse so the first child is popped next, which gives document
        // order. Only elements are pushed, but the start node is tested whatever kind it is.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->IsElement()) {
                stack.push_back(*it);
            }
        }
    }
    return nullptr;
}

TxmlNodePtr TXmlHelper::FindRootChild(std::string_view name) const {
    return FindChild(GetRootNode(), name);
}

TxmlNodePtr TXmlHelper::FindChild(const TxmlNodePtr& node, std::string_view name) {
    if (!node) {
        return nullptr;
    }
    for (const TxmlNodePtr& child : node->GetChildren()) {
        if (child->IsElement() && TTextCase::EqualsIgnoreCase(child->GetName(), name)) {
            return child;
        }
    }
    return nullptr;
}

std::string TXmlHelper::FindAttribute(const TxmlNodePtr& node, std::string_view name, std::string_view def) {
    if (!node) {
        return std::string(def);
    }
    const TxmlAttributePtr attribute = findAttribute(*node, name);
    // The value is fetched by the attribute's stored spelling, which may differ in case from
    // `name`.
    return attribute ? node->GetAttribute(attribute->name) : std::string(def);
}

int TXmlHelper::HasAttribute(const TxmlNodePtr& node, std::string_view name) {
    return node && findAttribute(*node, name) ? 1 : 0;
}

std::string TXmlHelper::GetAttribute(const TxmlNodePtr& node, std::string_view name) {
    return FindAttribute(node, name, "");
}

bool TXmlHelper::findValue(const TxmlNodePtr& start, std::string_view names,
                           const std::vector<std::string>& descendInto, std::string& value) {
    if (!start) {
        return false;
    }
    const std::vector<std::string> alternatives = splitAlternatives(names);
    // Only a leading "*" means any child; a "*" later in the list is matched as an element name.
    const bool descendAny = !descendInto.empty() && descendInto.front() == "*";
    TxmlNodePtr node = start;
    // Each pass searches one node; descending starts a new pass one level down.
    while (node) {
        TxmlNodePtr next;
        // For each alternative in turn, the node's attributes come first and then its children in
        // order. With names "w|width", a child element w therefore wins over an attribute width.
        for (const std::string& alternative : alternatives) {
            if (const TxmlAttributePtr attribute = findAttribute(*node, alternative)) {
                value = attribute->value;
                return true;
            }
            for (const TxmlNodePtr& child : node->GetChildren()) {
                if (!child->IsElement()) {
                    continue;
                }
                if (TTextCase::Lower(child->GetName()) == alternative) {
                    value = child->GetContent();
                    return true;
                }
                if (dataLS()->EqualsLower(child->GetName())) {
                    if (const TxmlAttributePtr attribute = findAttribute(*child, alternative)) {
                        value = attribute->value;
                        return true;
                    }
                }
                // Descending is decided inside the child loop: the first child that may be entered
                // ends the search of this node. Later children, and alternatives not yet tried at
                // this level, are not checked here.
                if (!descendInto.empty() &&
                    (descendAny || containsIgnoreCase(descendInto, child->GetName()))) {
                    next = child;
                    break;
                }
            }
            if (next) {
                break;
            }
        }
        // A null next ends the loop with false; each pass moves one level deeper, so the tree's
        // depth bounds the number of passes.
        node = std::move(next);
    }
    return false;
}

std::string TXmlHelper::FindValue(const TxmlNodePtr& node, std::string_view names, std::string_view def,
                                  std::string_view logText, const std::vector<std::string>& descendInto) {
    std::string value;
    if (findValue(node, names, descendInto, value)) {
        return value;
    }
    // Printed only on a miss; a found value that is empty returns silently.
    if (!logText.empty()) {
        printLine(logText);
    }
    return std::string(def);
}

int TXmlHelper::HasValue(const TxmlNodePtr& node, std::string_view names,
                         const std::vector<std::string>& descendInto) {
    std::string value;
    return findValue(node, names, descendInto, value) ? 1 : 0;
}

std::shared_ptr<TData> TXmlHelper::LoadValuesToData(const TxmlNodePtr& node,
                                                    const std::shared_ptr<TData>& data,
                                                    const std::vector<std::string>& names,
                                                    const std::vector<std::string>& descendInto,
                                                    bool replace) {
    if (!node || !data) {
        return data;
    }
    for (const std::string& entry : names) {
        std::string value;
        if (!findValue(node, entry, descendInto, value)) {
            continue;
        }
        // The key keeps the first alternative as written, case included: "Width|w" stores its
        // value under "Width".
        const std::string key = entry.substr(0, entry.find('|'));
        // With replace false, an existing entry under exactly that key is left as it is.
        if (replace || !existingValue(*data, key)) {
            data->AddString(key, value);
        }
    }
    return data;
}

std::shared_ptr<TData> TXmlHelper::LoadAllValuesToData(const TxmlNodePtr& node,
                                                       const std::shared_ptr<TData>& data,
                                                       const std::vector<std::string>& ignoreNames) {
    if (!node || !data) {
        return data;
    }
    // Each element waits on this list with the record it fills; nested
    // elements are queued instead of being read by a recursive call.
    std::vector<std::pair<TxmlNodePtr, std::shared_ptr<TData>>> pending{{node, data}};
    while (!pending.empty()) {
        // The list is used as a stack, so nested elements are filled after their siblings. Each
        // nested record is already attached to its parent when it is queued, so the finished tree
        // is the same in either order.
        auto [element, record] = std::move(pending.back());
        pending.pop_back();
        // Attributes are stored with Add, not addOrCollect, so they never form arrays.
        for (const TxmlAttributePtr& attribute : element->GetAttributes()) {
            if (!containsIgnoreCase(ignoreNames, attribute->name)) {
                record->Add(attribute->name, TText::Create(attribute->value));
            }
        }
        for (const TxmlNodePtr& child : element->GetChildren()) {
            if (!child->IsElement() || containsIgnoreCase(ignoreNames, child->GetName())) {
                continue;
            }
            // A "data" child always becomes a record under the lower-case key "data", whatever its
            // spelling. Other children become records only when they carry attributes or child
            // elements.
            const bool isData = dataLS()->EqualsLower(child->GetName());
            if (isData || !child->GetAttributes().empty() || child->HasChildElements()) {
                auto nested = TData::Create();
                addOrCollect(*record, isData ? "data" : child->GetName(), nested, "TData");
                pending.emplace_back(child, nested);
            } else if (child->IsMarkup()) {
                continue;
            } else {
                addOrCollect(*record, child->GetName(), TText::Create(child->GetContent()), "String");
            }
        }
    }
    return data;
}

std::shared_ptr<TLocalizedString> TXmlHelper::GetLocalizedStringFromNode(const TxmlNodePtr& node) {
    if (!node) {
        return nullptr;
    }
    auto text = TLocalizedString::Create();
    for (const TxmlNodePtr& child : node->GetChildElements()) {
        const std::string content = child->GetContent();
        if (!content.empty()) {
            // Child names are lower-cased to serve as language keys; children with empty content
            // add nothing, so the result may have no entries.
            text->Set(TTextCase::Lower(child->GetName()), content);
        }
    }
    return text;
}

int32_t TXmlHelper::FindValueInt(const TxmlNodePtr& node, std::string_view names, int32_t def,
                                 std::string_view logText, const std::vector<std::string>& descendInto) {
    // The default is passed as text, so a miss returns it formatted and it is parsed back. Only a
    // found but empty value takes the direct route to def.
    const std::string value = FindValue(node, names, TNumber::FormatLong(def), logText, descendInto);
    return value.empty() ? def : TNumber::ParseInt(value);
}

float TXmlHelper::FindValueFloat(const TxmlNodePtr& node, std::string_view names, int32_t def,
                                 std::string_view logText, const std::vector<std::string>& descendInto) {
    // Same route as FindValueInt: a miss parses the formatted default, so def 3 reads back as 3.0.
    const std::string value = FindValue(node, names, TNumber::FormatLong(def), logText, descendInto);
    return value.empty() ? static_cast<float>(def) : TNumber::ParseFloat(value);
}

float TXmlHelper::FindValueBool(const TxmlNodePtr& node, std::string_view names, int32_t def,
                                std::string_view logText, const std::vector<std::string>& descendInto) {
    // A miss yields def formatted as text, so a def of 0 or 1 comes back through the comparisons
    // below. Any other def, or an unrecognised value such as "yes", reaches the last line.
    const std::string value =
        TTextCase::Lower(FindValue(node, names, TNumber::FormatLong(def), logText, descendInto));
    if (value == "0" || value == "false") {
        return 0.0f;
    }
    if (value == "1" || value == "true") {
        return 1.0f;
    }
    return static_cast<float>(def);
}

int TXmlHelper::SaveDocument(const std::string& file, int format) const {
    return xmlDoc && xmlDoc->SaveToFile(file, format) ? 1 : 0;
}
