#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/data/TData.h"
#include "framework/data/TLowerString.h"
#include "framework/xml/TxmlDoc.h"
#include "framework/xml/TxmlNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TLocalizedString;

// Wraps one XML document and offers the lookups every XML reader of the
// game uses. Every name comparison ignores letter case, so configuration
// authors may write "Width", "width" or "WIDTH". A "value" may be written
// as an attribute or as a child element, under one of several names
// separated by "|" ("w|width"), and is read with a default. Lookups on a
// null node give their "not found" answer, so readers run on and fall back
// to defaults. Every search is iterative.
class TXmlHelper : public TObject {
    ORBIVANE_CLASS(TXmlHelper, TObject)
public:
    // The case-insensitive name "data" of the special child element whose
    // attributes count as values of its parent.
    static const std::shared_ptr<TLowerString>& dataLS();

    // The file the document came from; "memory" for a parsed text.
    std::string filename;
    // The document, or null.
    TxmlDocPtr xmlDoc;

    TXmlHelper() = default;

    // A new helper that loads `filename` (see LoadDocument); returned even
    // when loading failed (its xmlDoc is then null).
    static std::shared_ptr<TXmlHelper> Create(const std::string& filename, const std::string& rootName = "",
                                              int createIfMissing = 0);
    // Loads a regular file or an embedded "incbin::" file. When that gives no
    // document: a new one (CreateDocument) with `createIfMissing`, else null
    // and a line on standard output saying the file was not found or not parsed.
    virtual TxmlDocPtr LoadDocument(const std::string& file, const std::string& rootName = "",
                                    int createIfMissing = 0);
    // A new helper (filename "memory") whose document is parsed from text.
    static std::shared_ptr<TXmlHelper> CreateFromString(std::string_view text);
    // A new document, version "1.0"; with a root name also a root element
    // of that name holding a line feed.
    static TxmlDocPtr CreateDocument(const std::string& rootName = "");
    // The document's root element, or null.
    virtual TxmlNodePtr GetRootNode() const;
    // A new root element `name` ("root" when empty) holding a line feed; null for a null document.
    static TxmlNodePtr CreateRootNode(const TxmlDocPtr& doc, const std::string& name);
    // The node's child elements in document order (empty for null).
    static std::vector<TxmlNodePtr> GetNodeChildElements(const TxmlNodePtr& node);

    // The first element named `name`, depth-first in document order, the
    // node itself included; null when none.
    static TxmlNodePtr FindElementNode(const TxmlNodePtr& node, std::string_view name);
    // As FindElementNode with a key; a null node means the root element.
    virtual TxmlNodePtr FindElementNodeLS(const TxmlNodePtr& node, const TLowerString& key) const;
    // The first direct child of the root element named `name`.
    virtual TxmlNodePtr FindRootChild(std::string_view name) const;
    // The first direct child element named `name`, or null.
    static TxmlNodePtr FindChild(const TxmlNodePtr& node, std::string_view name);

    // The attribute's value, or `def` when the node is null or has no such attribute.
    static std::string FindAttribute(const TxmlNodePtr& node, std::string_view name, std::string_view def);
    // 1 when the node has an attribute of that name.
    static int HasAttribute(const TxmlNodePtr& node, std::string_view name);
    // The value of the first attribute of that name, or the empty text.
    static std::string GetAttribute(const TxmlNodePtr& node, std::string_view name);

    // The value under one of the "|"-separated `names`: an attribute of the
    // node, the content of a child element of that name, or an attribute of a
    // child named "data". With `descendInto` (element names, or "*" first for
    // any) the search moves down into the first child it may enter and stays
    // there. When nothing is found, `logText` (if any) is printed and `def`
    // returned.
    static std::string FindValue(const TxmlNodePtr& node, std::string_view names, std::string_view def,
                                 std::string_view logText = "",
                                 const std::vector<std::string>& descendInto = {});
    // 1 exactly when FindValue with these arguments finds something.
    static int HasValue(const TxmlNodePtr& node, std::string_view names,
                        const std::vector<std::string>& descendInto = {});
    // Stores each entry of `names` that has a value in `data`, under the
    // entry's first alternative. Returns `data`.
    static std::shared_ptr<TData> LoadValuesToData(const TxmlNodePtr& node,
                                                   const std::shared_ptr<TData>& data,
                                                   const std::vector<std::string>& names,
                                                   const std::vector<std::string>& descendInto = {},
                                                   bool replace = true);
    // Copies a whole element into `data`: attributes as texts, elements with
    // attributes or children (and "data" elements) as nested records, plain
    // elements as texts; repeated names become arrays. Returns `data`.
    static std::shared_ptr<TData> LoadAllValuesToData(const TxmlNodePtr& node,
                                                      const std::shared_ptr<TData>& data,
                                                      const std::vector<std::string>& ignoreNames = {});
    // Depth-first search for an element named like `key`, the node included.
    static TxmlNodePtr _FindElementNodeLS(const TxmlNodePtr& node, const TLowerString& key);
    // A localized text with one entry per child element: the lower-cased
    // name is the language code, the content the text (empty ones skipped).
    static std::shared_ptr<TLocalizedString> GetLocalizedStringFromNode(const TxmlNodePtr& node);
    // FindValue read as an integer; `def` when nothing (or nothing but the empty text) is found.
    static int32_t FindValueInt(const TxmlNodePtr& node, std::string_view names, int32_t def,
                                std::string_view logText = "",
                                const std::vector<std::string>& descendInto = {});
    // FindValue read as a decimal number; `def` when empty.
    static float FindValueFloat(const TxmlNodePtr& node, std::string_view names, int32_t def,
                                std::string_view logText = "",
                                const std::vector<std::string>& descendInto = {});
    // 1.0 for "1" and "true", 0.0 for "0" and "false" (any case), else `def`.
    static float FindValueBool(const TxmlNodePtr& node, std::string_view names, int32_t def,
                               std::string_view logText = "",
                               const std::vector<std::string>& descendInto = {});

    // Writes the document to a file (see TxmlDoc::SaveToFile); 0 without a document.
    int SaveDocument(const std::string& file, int format = 0) const;

private:
    // The search behind FindValue and HasValue.
    static bool findValue(const TxmlNodePtr& node, std::string_view names,
                          const std::vector<std::string>& descendInto, std::string& value);
};
