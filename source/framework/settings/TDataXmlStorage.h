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

class TXmlHelper;

// Stores a flat record (a TData of texts, boxed numbers and nested records)
// as a small XML file and reads it back: one root element ("data"), one
// child element per entry named after the key, the value in its "value"
// attribute. Settings and player profiles are kept this way.
//
// Reading is forgiving: a value may also be the element's text content, and
// the root element is found in any letter case. Records nested deeper than
// MAX_DEPTH make the file unreadable. Writing never deletes the old file
// first; the new one replaces it only once it is completely on the disk.
class TDataXmlStorage : public TObject {
    ORBIVANE_CLASS(TDataXmlStorage, TObject)
public:
    // How the last Load went.
    enum ELoadResult : int32_t {
        LOAD_NONE = 0,       // nothing loaded yet
        LOAD_OK = 1,         // the record was read
        LOAD_MISSING = 2,    // there is no such file
        LOAD_UNREADABLE = 3, // the file exists but holds no readable record
    };
    // Deepest nesting of records read or written (the root record is level 1).
    static constexpr int MAX_DEPTH = 64;

    // Entries whose key begins with this (any letter case) are not written;
    // the empty text writes everything.
    std::string ignoreKeysStartingWith = "DEV_";
    // Name of the element that holds the record.
    std::shared_ptr<TLowerString> rootNodeKey = TLowerString::Create("data");

    TDataXmlStorage() = default;

    // The record of the file; null when the file is missing or holds no
    // readable record (see GetLoadResult). Missing files are not reported,
    // unreadable ones are logged as warnings.
    virtual std::shared_ptr<TData> Load(const std::string& file);
    // Writes the record to the file. 1 when written, 0 (and a log line)
    // when not; the previous file is then kept unchanged.
    virtual int32_t Save(const std::string& file, const std::shared_ptr<TData>& data);
    // Reads the child elements of `node` into `data`; nested elements become
    // nested records. 0 when they nest deeper than MAX_DEPTH, else 1.
    virtual int32_t _LoadValueFromXml(const TxmlNodePtr& node, const std::shared_ptr<TData>& data);
    // Writes `value` under `key` below `node` (the root element itself when
    // `node` is null). 1 when it was written as a nested record, else 0.
    virtual int32_t _SaveValueToXml(const TxmlDocPtr& xml, const TxmlNodePtr& node, const TLowerString& key,
                                    const TObjectPtr& value, int32_t depth);
    // Sets the root element's name: a TLowerString is used directly, any
    // other object as its text (TText), anything else as the empty text.
    int32_t SetRootNodeKey(const TObjectPtr& key);
    int32_t SetRootNodeKey(std::string_view key);
    void SetIgnoreKeysStartingWith(std::string_view prefix) { ignoreKeysStartingWith = prefix; }

    // The record in a document given as text (used by Load; `source` names
    // it in log lines). Null when it holds no readable record.
    std::shared_ptr<TData> LoadFromText(std::string_view text, const std::string& source);
    // The record in a parsed document, or null.
    std::shared_ptr<TData> LoadFromDoc(const TxmlDocPtr& doc, const std::string& source);
    // The document Save would write, as text.
    std::string SaveToText(const std::shared_ptr<TData>& data);
    // How the last Load went.
    ELoadResult GetLoadResult() const { return loadResult; }

    // A value as written into the "value" attribute: texts unchanged, boxed
    // numbers as "%d", "%lld" or "%#.17lg", anything else as the empty text.
    static std::string ValueText(const TObjectPtr& value);

private:
    // The document for `data`, or null when nothing could be written.
    TxmlDocPtr buildDocument(const std::shared_ptr<TData>& data);

    ELoadResult loadResult = LOAD_NONE;
};
