#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/xml/TxmlNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// An XML document: a version text and at most one root element. Documents
// are read and written through Mini-XML; the tree itself is our own
// (`TxmlNode`), so nodes stay valid as long as anything holds them.
//
// Reading is guarded against hostile files: only regular files (or files
// embedded with the prefix "incbin::") are opened, files and texts larger
// than MAX_SIZE are refused, and so are documents whose elements nest deeper
// than MAX_DEPTH. A refused or broken document gives null and one log line
// naming the file.
class TxmlDoc : public TObject {
    ORBIVANE_CLASS(TxmlDoc, TObject)
public:
    // Deepest element nesting accepted (the root element is level 1).
    static constexpr int MAX_DEPTH = 256;
    // Largest file or text accepted, in bytes.
    static constexpr int64_t MAX_SIZE = 64LL * 1024 * 1024;

    TxmlDoc() = default;
    // A new empty document of the given version.
    static std::shared_ptr<TxmlDoc> Create(std::string version = "1.0");

    // Parses a document from text; `source` names it in log lines. Null
    // when the text is not a well-formed document or is refused.
    static std::shared_ptr<TxmlDoc> Parse(std::string_view text, const std::string& source);
    // Reads and parses a file, or an embedded file named "incbin::…".
    // `found` (if given) tells whether the file exists at all.
    static std::shared_ptr<TxmlDoc> LoadFile(const std::string& path, bool* found = nullptr);
    // True when the elements of `text` nest no deeper than `limit`. A quick
    // look at the markup only; the text need not be well-formed.
    static bool NestingWithin(std::string_view text, int limit);

    const std::string& GetVersion() const { return version; }
    void SetVersion(std::string newVersion) { version = std::move(newVersion); }
    TxmlNodePtr GetRoot() const { return root; }
    // Makes an element the root element (null removes the root).
    void SetRoot(TxmlNodePtr element);

    // The document as text. With `format` set, elements that hold only
    // elements get line breaks and tab indentation; texts are kept as they are.
    std::string SaveToString(int format = 0) const;
    // Writes the document to a file through TSafeFile: first to a temporary
    // file, then renamed over `path`, so an old file survives a failed
    // write. False (and a log line) on failure.
    bool SaveToFile(const std::string& path, int format = 0) const;

private:
    std::string version = "1.0";
    TxmlNodePtr root;
};

using TxmlDocPtr = std::shared_ptr<TxmlDoc>;
