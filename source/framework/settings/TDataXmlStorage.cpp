/*
 * Converts a record tree to XML and back. Load and LoadFromText parse a document and pass it to
 * LoadFromDoc, which finds the root element, fills a fresh record through _LoadValueFromXml and
 * the recursive loadRecord, and sets loadResult. Save and SaveToText go through buildDocument,
 * which names the root, stamps the save time and calls _SaveValueToXml recursively. The
 * thread-local savePath holds the records on the branch being written. Reading and writing stop at
 * the same MAX_DEPTH.
 */
#include "framework/settings/TDataXmlStorage.h"

#include "framework/base/TNumber.h"
#include "framework/data/TDoubleData.h"
#include "framework/data/TText.h"
#include "framework/files/TDataFolder.h"
#include "framework/files/TSafeFile.h"
#include "framework/log/TLogger.h"
#include "framework/time/Time.h"
#include "framework/xml/TXmlHelper.h"

#include <algorithm>
#include <vector>

ORBIVANE_DEFINE_CLASS(TDataXmlStorage, [](TClassBuilder<TDataXmlStorage>& c) {
    c.Field("ignoreKeysStartingWith", &TDataXmlStorage::ignoreKeysStartingWith);
    c.Field("rootNodeKey", &TDataXmlStorage::rootNodeKey);
})

namespace {

// Records on the path of the record being written, to refuse one that contains itself.
thread_local std::vector<const TData*> savePath;

// The value of the first attribute named "value" in any letter case, if any.
const TxmlAttribute* valueAttribute(const TxmlNode& node) {
    for (const TxmlAttributePtr& attribute : node.GetAttributes()) {
        if (TLowerString(attribute->name).EqualsLower("value")) {
            return attribute.get();
        }
    }
    return nullptr;
}

// The child elements that carry data (comments and declarations left out).
std::vector<TxmlNodePtr> dataChildren(const TxmlNode& node) {
    std::vector<TxmlNodePtr> children;
    for (const TxmlNodePtr& child : node.GetChildren()) {
        // An element whose only children are markup counts as a plain value, not as a nested
        // record.
        if (child->IsElement() && !child->IsMarkup()) {
            children.push_back(child);
        }
    }
    return children;
}

// Fills `data` from the child elements of `node`; false when they nest too deep.
bool loadRecord(const TxmlNode& node, TData& data, int level) {
    // The root element's children are read at level 1 and each nested record one level deeper, so
    // a record at level 65 fails the whole load rather than being dropped.
    if (level > TDataXmlStorage::MAX_DEPTH) {
        return false;
    }
    for (const TxmlNodePtr& child : dataChildren(node)) {
        const std::vector<TxmlNodePtr> grandChildren = dataChildren(*child);
        // An element with data children becomes a nested record. Otherwise the value attribute
        // wins over the text, so <a value="1">2</a> reads as "1". Values are always read back as
        // texts, including those that were written from boxed numbers.
        if (!grandChildren.empty()) {
            auto nested = TData::Create();
            if (!loadRecord(*child, *nested, level + 1)) {
                return false;
            }
            data.Add(child->GetName(), nested);
        } else if (const TxmlAttribute* attribute = valueAttribute(*child)) {
            data.Add(child->GetName(), TText::Create(attribute->value));
        } else {
            data.Add(child->GetName(), TText::Create(child->GetContent()));
        }
    }
    return true;
}

std::string tabs(int32_t count) {
    return std::string(static_cast<size_t>(std::max(count, 0)), '\t');
}

} // namespace

std::string TDataXmlStorage::ValueText(const TObjectPtr& value) {
    if (auto text = ObjectAs<TText>(value)) {
        return text->value;
    }
    if (auto number = ObjectAs<TDoubleData>(value)) {
        // Whole values are written without a fractional part, tried as int before long; any other
        // value uses the double format.
        if (TNumber::IsWholeInt(number->value)) {
            return TNumber::FormatLong(TNumber::TruncInt(number->value));
        }
        if (TNumber::IsWholeLong(number->value)) {
            return TNumber::FormatLong(TNumber::TruncLong(number->value));
        }
        return TNumber::FormatDouble(number->value);
    }
    return std::string();
}

int32_t TDataXmlStorage::SetRootNodeKey(const TObjectPtr& key) {
    if (auto lower = ObjectAs<TLowerString>(key)) {
        rootNodeKey = lower;
    } else {
        rootNodeKey = TLowerString::Create(TData::TextOf(key));
    }
    return 0;
}

int32_t TDataXmlStorage::SetRootNodeKey(std::string_view key) {
    rootNodeKey = TLowerString::Create(key);
    return 0;
}

std::shared_ptr<TData> TDataXmlStorage::Load(const std::string& file) {
    bool found = false;
    const TxmlDocPtr doc = TxmlDoc::LoadFile(file, &found);
    // A missing file sets LOAD_MISSING without logging and is not noted as read.
    if (!found) {
        loadResult = LOAD_MISSING;
        return nullptr;
    }
    TDataFolder::NoteRead(file);
    return LoadFromDoc(doc, file);
}

std::shared_ptr<TData> TDataXmlStorage::LoadFromText(std::string_view text, const std::string& source) {
    return LoadFromDoc(TxmlDoc::Parse(text, source), source);
}

std::shared_ptr<TData> TDataXmlStorage::LoadFromDoc(const TxmlDocPtr& doc, const std::string& source) {
    const auto unreadable = [this, &source](const std::string& why) -> std::shared_ptr<TData> {
        loadResult = LOAD_UNREADABLE;
        TLogger::Log("TDataXmlStorage.Load()", "File \"" + source + "\" " + why, LOG_SAVE | LOG_WARNING);
        return nullptr;
    };
    if (!doc) {
        return unreadable("is not a readable XML document.");
    }
    const TxmlNodePtr element = TXmlHelper::_FindElementNodeLS(doc->GetRoot(), *rootNodeKey);
    if (!element) {
        return unreadable("has no \"" + rootNodeKey->Orig() + "\" element.");
    }
    auto data = TData::Create();
    // _LoadValueFromXml gives 0 only for excess depth, so a 0 here is reported as nesting, and the
    // partly filled record is dropped.
    if (_LoadValueFromXml(element, data) == 0) {
        return unreadable("nests its records deeper than " + std::to_string(MAX_DEPTH) + " levels.");
    }
    loadResult = LOAD_OK;
    return data;
}

int32_t TDataXmlStorage::_LoadValueFromXml(const TxmlNodePtr& node, const std::shared_ptr<TData>& data) {
    if (!node || !data) {
        return 1;
    }
    return loadRecord(*node, *data, 1) ? 1 : 0;
}

int32_t TDataXmlStorage::_SaveValueToXml(const TxmlDocPtr& xml, const TxmlNodePtr& node,
                                         const TLowerString& key, const TObjectPtr& value, int32_t depth) {
    if (!value) {
        return 0;
    }
    TxmlNodePtr element;
    TxmlNodePtr parent = node;
    // A null node means the root record is being written: its entries go straight into the root
    // element, and the ignore-prefix test is skipped, so the root key is never filtered.
    if (!parent) {
        // The record itself goes into the root element.
        element = xml ? xml->GetRoot() : nullptr;
        if (!element) {
            return 0;
        }
    } else {
        // The prefix test also applies to nested records, so an ignored key drops its whole
        // subtree.
        if (!ignoreKeysStartingWith.empty() && key.StartsWithLower(ignoreKeysStartingWith)) {
            return 0;
        }
    }
    auto record = ObjectAs<TData>(value);
    if (record) {
        // savePath holds only the records on the current branch. A record shared by two siblings
        // is therefore written twice, while one that contains itself, directly or further down, is
        // left out with a warning.
        if (std::find(savePath.begin(), savePath.end(), record.get()) != savePath.end()) {
            TLogger::Log("TDataXmlStorage.Save()",
                         "Record \"" + key.Orig() + "\" contains itself and is left out.",
                         LOG_SAVE | LOG_WARNING);
            return 0;
        }
        // The root is written at depth 0 as level 1. A record at depth 64 would be level 65, one
        // level past what loading accepts.
        if (depth + 1 > MAX_DEPTH) {
            TLogger::Log("TDataXmlStorage.Save()",
                         "Record \"" + key.Orig() + "\" nests deeper than " + std::to_string(MAX_DEPTH) +
                             " levels and is left out.",
                         LOG_SAVE | LOG_WARNING);
            return 0;
        }
    }
    // Each child sits on its own line, indented by one tab per depth; an entry of the root record
    // gets one tab.
    if (!element) {
        parent->AddText(tabs(depth));
        element = parent->AddElement(key.Orig());
        parent->AddText("\n");
    }
    if (!record) {
        // Plain values go only into the attribute; a value of an unsupported type is written as an
        // empty value.
        element->SetAttribute("value", ValueText(value));
        return 0;
    }
    element->AddText("\n");
    // The record is pushed before its children and popped after them, so savePath follows the
    // recursion even when some children are skipped.
    savePath.push_back(record.get());
    for (const auto& [entryKey, entryValue] : record->Entries()) {
        _SaveValueToXml(xml, element, *entryKey, entryValue, depth + 1);
    }
    savePath.pop_back();
    element->AddText(tabs(depth));
    return 1;
}

TxmlDocPtr TDataXmlStorage::buildDocument(const std::shared_ptr<TData>& data) {
    TxmlDocPtr doc = TxmlDoc::Create("1.0");
    doc->SetRoot(TxmlNode::CreateElement(rootNodeKey->Orig()));
    doc->GetRoot()->SetAttribute("saved", Time::GetSystemTime("%d.%m.%Y %H:%M"));
    savePath.clear();
    // A null record is written as an empty one, which gives a root element with no entries.
    _SaveValueToXml(doc, nullptr, *rootNodeKey, data ? data : TData::Create(), 0);
    return doc;
}

std::string TDataXmlStorage::SaveToText(const std::shared_ptr<TData>& data) {
    return buildDocument(data)->SaveToString(1);
}

int32_t TDataXmlStorage::Save(const std::string& file, const std::shared_ptr<TData>& data) {
    // The whole document is built in memory before the file is touched.
    if (!TSafeFile::WriteAtomically(file, SaveToText(data))) {
        TLogger::Log("TDataXmlStorage.Save()", "File \"" + file + "\" could not be written.",
                     LOG_SAVE | LOG_ERROR);
        return 0;
    }
    return 1;
}
