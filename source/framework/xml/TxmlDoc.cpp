/*
 * Reads XML text through Mini-XML into the TxmlNode tree and writes that tree back through
 * Mini-XML. Parse runs cheap checks first (size, NUL characters, nesting through NestingWithin).
 * It then loads the text below a temporary "#document" element, copies it with copyDocument and
 * copyTree, and always deletes the Mini-XML tree afterwards. LoadFile reads a disk file or an
 * embedded text and hands it to Parse. SaveToString builds a fresh Mini-XML tree, stores each
 * element's depth and layout flags as its user data, and lets the whiteSpace callback read them;
 * the thread-local parseError and formatOutput carry state between these calls and their
 * callbacks.
 */
#include "framework/xml/TxmlDoc.h"

#include "framework/base/TIncBin.h"
#include "framework/files/TSafeFile.h"
#include "framework/log/TLogger.h"

#include <mxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

ORBIVANE_DEFINE_CLASS(TxmlDoc, [](TClassBuilder<TxmlDoc>& c) {
    c.Field("version", &TxmlDoc::version);
    c.Field("root", &TxmlDoc::root, FIELD_NOSAVE);
})

namespace {

// Mini-XML hands a CDATA section over as an element whose name starts with this prefix; the code
// takes what follows the prefix as the section's text.
constexpr std::string_view CDATA_PREFIX = "![CDATA[";

// The first message Mini-XML reports while parsing on this thread.
thread_local std::string parseError;

// Keeps only the first report of a parse; later reports and null messages are dropped, so the log
// names the first problem.
void captureParseError(const char* message) {
    if (parseError.empty() && message) {
        parseError = message;
    }
}

// Also true for the empty text, so an empty piece between top-level items passes.
bool isWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The version given in an XML declaration such as `?xml version="1.0"?`.
std::string declaredVersion(std::string_view declaration) {
    // Example: for `?xml version='1.1' encoding="UTF-8"?` the key is found, open is the single
    // quote, close the next single quote, giving "1.1"; a missing key, opening quote or closing
    // quote falls back to "1.0".
    const size_t key = declaration.find("version");
    if (key == std::string_view::npos) {
        return "1.0";
    }
    size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos) {
        return "1.0";
    }
    const size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) {
        return "1.0";
    }
    return std::string(declaration.substr(open + 1, close - open - 1));
}

// Copies only the name and attributes, not the children; a null name becomes empty, nameless
// attributes are skipped, a null value becomes empty, and a repeated name keeps its first position
// with the last value, through SetAttribute.
TxmlNodePtr copyElement(mxml_node_t* source) {
    const char* name = mxmlGetElement(source);
    TxmlNodePtr element = TxmlNode::CreateElement(name ? name : "");
    const int count = mxmlElementGetAttrCount(source);
    for (int i = 0; i < count; ++i) {
        const char* attributeName = nullptr;
        const char* value = mxmlElementGetAttrByIndex(source, i, &attributeName);
        if (attributeName) {
            element->SetAttribute(attributeName, value ? value : "");
        }
    }
    return element;
}

// Copies a parsed element and everything inside it into our own tree,
// walking with an explicit stack. Null (and `problem` set) when it nests
// deeper than allowed.
TxmlNodePtr copyTree(mxml_node_t* source, std::string& problem) {
    // The root is depth 1, so depth counts as MAX_DEPTH does; since each frame appends all of its
    // children before deeper frames run, children keep document order despite the stack being
    // last-in-first-out.
    struct Frame {
        mxml_node_t* source;
        TxmlNode* target;
        int depth;
    };
    TxmlNodePtr root = copyElement(source);
    std::vector<Frame> stack{{source, root.get(), 1}};
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        for (mxml_node_t* child = mxmlGetFirstChild(frame.source); child; child = mxmlGetNextSibling(child)) {
            const mxml_type_t type = mxmlGetType(child);
            if (type == MXML_OPAQUE) {
                const char* text = mxmlGetOpaque(child);
                frame.target->AddText(text ? text : "");
            } else if (type == MXML_ELEMENT) {
                const char* name = mxmlGetElement(child);
                const std::string_view childName = name ? name : "";
                // A CDATA section becomes an ordinary text node; its CDATA marking is not kept, so
                // saving writes it back as plain text.
                if (childName.substr(0, CDATA_PREFIX.size()) == CDATA_PREFIX) {
                    frame.target->AddText(std::string(childName.substr(CDATA_PREFIX.size())));
                    continue;
                }
                // With MAX_DEPTH 256, an element at depth 256 may hold text but no element, since
                // that child would be at depth 257; the partly built tree is freed when root goes
                // out of scope.
                if (frame.depth >= TxmlDoc::MAX_DEPTH) {
                    problem =
                        "its elements nest deeper than " + std::to_string(TxmlDoc::MAX_DEPTH) + " levels.";
                    return nullptr;
                }
                TxmlNodePtr element = copyElement(child);
                frame.target->AddChild(element);
                // Childless elements are not pushed, which keeps the stack to elements that still
                // have something to copy.
                if (mxmlGetFirstChild(child)) {
                    stack.push_back({child, element.get(), frame.depth + 1});
                }
            }
        }
    }
    return root;
}

// Builds our document from the nodes Mini-XML read below `top`: the XML
// declaration gives the version, exactly one element is the root, comments
// and other markup outside it are dropped.
TxmlDocPtr copyDocument(mxml_node_t* top, std::string& problem) {
    TxmlDocPtr doc = TxmlDoc::Create();
    mxml_node_t* rootSource = nullptr;
    for (mxml_node_t* node = mxmlGetFirstChild(top); node; node = mxmlGetNextSibling(node)) {
        const mxml_type_t type = mxmlGetType(node);
        // White space between top-level items, such as the line break after the declaration, is
        // allowed; any other text refuses the document.
        if (type == MXML_OPAQUE) {
            const char* text = mxmlGetOpaque(node);
            if (text && !isWhiteSpace(text)) {
                problem = "there is text outside the root element.";
                return nullptr;
            }
            continue;
        }
        if (type != MXML_ELEMENT) {
            continue;
        }
        const char* rawName = mxmlGetElement(node);
        const std::string_view name = rawName ? rawName : "";
        // The name must be "?xml" alone or followed by a space or "?", so a processing instruction
        // like "?xml-stylesheet" is not taken for the declaration and is dropped by the markup
        // branch below.
        if (name.substr(0, 4) == "?xml" && (name.size() == 4 || name[4] == ' ' || name[4] == '?')) {
            doc->SetVersion(declaredVersion(name));
        } else if (name.substr(0, CDATA_PREFIX.size()) == CDATA_PREFIX) {
            if (!isWhiteSpace(name.substr(CDATA_PREFIX.size()))) {
                problem = "there is text outside the root element.";
                return nullptr;
            }
        } else if (!name.empty() && (name[0] == '!' || name[0] == '?')) {
            continue;
        } else if (rootSource) {
            problem = "it has more than one root element.";
            return nullptr;
        } else {
            rootSource = node;
        }
    }
    if (!rootSource) {
        problem = "it has no root element.";
        return nullptr;
    }
    // copyTree checks depth once more on the parsed tree and sets problem when it refuses.
    TxmlNodePtr root = copyTree(rootSource, problem);
    if (!root) {
        return nullptr;
    }
    doc->SetRoot(root);
    return doc;
}

// Writing: every element carries its nesting level and two layout flags as
// Mini-XML user data, read back by the white-space callback.
constexpr uintptr_t LAYOUT_IN_ELEMENTS = 1;    // the parent holds elements only
constexpr uintptr_t LAYOUT_HOLDS_ELEMENTS = 2; // holds elements and no text
// User data is depth shifted left by this amount, OR-ed with the flags; depth 3 with both flags
// gives 3 << 2 | 1 | 2 = 15.
constexpr int LAYOUT_SHIFT = 2;
// Deeper elements are indented with this many tabs at most.
constexpr int MAX_INDENT = 64;

// Set by SaveToString right before saving, because the white-space callback receives only the node
// and the position; thread-local, so saves on other threads do not mix.
thread_local bool formatOutput = false;

// Returns the tail of one static tab string, so the result stays valid and holds exactly count
// tabs: depth 3 points at offset 61 and yields three tabs, depth 100 yields 64.
const char* indentation(uintptr_t depth) {
    static const std::string tabs(MAX_INDENT, '\t');
    const size_t count = depth > static_cast<uintptr_t>(MAX_INDENT) ? MAX_INDENT : depth;
    return tabs.c_str() + (MAX_INDENT - count);
}

const char* whiteSpace(mxml_node_t* node, int where) {
    const char* name = mxmlGetElement(node);
    // The declaration is always followed by a line break, even unformatted; it also has no layout
    // user data to read.
    if (name && name[0] == '?' && std::string_view(name).substr(0, 4) == "?xml") {
        return where == MXML_WS_AFTER_OPEN ? "\n" : nullptr;
    }
    if (!formatOutput) {
        return nullptr;
    }
    // Reads back the value packed by newWriterElement, e.g. 15 gives depth 3 with both flags set.
    const auto layout = reinterpret_cast<uintptr_t>(mxmlGetUserData(node));
    const uintptr_t depth = layout >> LAYOUT_SHIFT;
    const bool inElements = (layout & LAYOUT_IN_ELEMENTS) != 0;
    const bool holdsElements = (layout & LAYOUT_HOLDS_ELEMENTS) != 0;
    switch (where) {
    case MXML_WS_BEFORE_OPEN:
        // Only elements whose parent holds no text are indented, so text content is never changed
        // by added white space.
        return inElements ? indentation(depth) : nullptr;
    case MXML_WS_AFTER_OPEN:
        // An element without children is written as "<name />" and gets no close callbacks.
        if (!mxmlGetFirstChild(node)) {
            return inElements ? "\n" : nullptr;
        }
        // A break after the opening tag only when the element holds elements and no text, so mixed
        // content stays on one line.
        return holdsElements ? "\n" : nullptr;
    case MXML_WS_BEFORE_CLOSE:
        // The closing tag gets the same indentation as its opening tag, which shares the depth.
        return holdsElements ? indentation(depth) : nullptr;
    case MXML_WS_AFTER_CLOSE:
        return inElements ? "\n" : nullptr;
    default:
        return nullptr;
    }
}

// The parent's text check is passed in as inElements, while LAYOUT_HOLDS_ELEMENTS comes from the
// element's own children: set only with element children and no text children.
mxml_node_t* newWriterElement(mxml_node_t* parent, const TxmlNode& element, uintptr_t depth,
                              bool inElements) {
    mxml_node_t* node = mxmlNewElement(parent, element.GetName().c_str());
    for (const TxmlAttributePtr& attribute : element.GetAttributes()) {
        mxmlElementSetAttr(node, attribute->name.c_str(), attribute->value.c_str());
    }
    uintptr_t layout = depth << LAYOUT_SHIFT;
    if (inElements) {
        layout |= LAYOUT_IN_ELEMENTS;
    }
    if (!element.HasTextChildren() && element.HasChildElements()) {
        layout |= LAYOUT_HOLDS_ELEMENTS;
    }
    mxmlSetUserData(node, reinterpret_cast<void*>(layout));
    return node;
}

} // namespace

TxmlDocPtr TxmlDoc::Create(std::string version) {
    auto doc = std::make_shared<TxmlDoc>();
    doc->version = std::move(version);
    return doc;
}

void TxmlDoc::SetRoot(TxmlNodePtr element) {
    root = std::move(element);
}

// Counts open tags minus close tags without parsing: comments, CDATA sections and processing
// instructions are skipped whole, "<!" declarations and self-closing tags are not counted, and a
// stray close tag never takes depth below zero. Example: "<a><b/><c>" reaches depth 2, so limit 1
// gives false at "<c>".
bool TxmlDoc::NestingWithin(std::string_view text, int limit) {
    constexpr size_t END = std::string_view::npos;
    int depth = 0;
    size_t i = 0;
    // Index just past the next terminator, or the end of the text when it is unterminated, which
    // ends the scan.
    const auto after = [&](std::string_view terminator, size_t from) {
        const size_t at = text.find(terminator, from);
        return at == END ? text.size() : at + terminator.size();
    };
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == END) {
            break;
        }
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("<!--")) {
            i = after("-->", open + 4);
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            i = after("]]>", open + 9);
            continue;
        }
        if (rest.starts_with("<?")) {
            i = after("?>", open + 2);
            continue;
        }
        // A tag: its end is the first ">" outside quotes.
        size_t end = open + 1;
        // Quotes are tracked so a ">" inside an attribute value does not end the tag.
        char quote = 0;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (rest.starts_with("</")) {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (!rest.starts_with("<!")) {
            // An unterminated tag (end at the text's size) is never self-closing and counts as an
            // open tag.
            const bool selfClosing = end < text.size() && end > open + 1 && text[end - 1] == '/';
            if (!selfClosing && ++depth > limit) {
                return false;
            }
        }
        // For an unterminated tag this passes the end and stops the loop.
        i = end + 1;
    }
    return true;
}

TxmlDocPtr TxmlDoc::Parse(std::string_view text, const std::string& source) {
    const auto refuse = [&source](const std::string& why) -> TxmlDocPtr {
        TLogger::Log("TxmlDoc.Parse()", "XML document \"" + source + "\" " + why, LOG_XML | LOG_ERROR);
        return nullptr;
    };
    // Size, NUL and nesting are checked before any Mini-XML work, so refused text is never handed
    // to the library.
    if (static_cast<int64_t>(text.size()) > MAX_SIZE) {
        return refuse("is larger than 64 MB and was refused.");
    }
    // Mini-XML takes a C string, so a NUL would silently cut the text short; such text is refused
    // instead.
    if (text.find('\0') != std::string_view::npos) {
        return refuse("is not well-formed: it contains a NUL character.");
    }
    if (!NestingWithin(text, MAX_DEPTH)) {
        return refuse("is not well-formed: its elements nest deeper than " + std::to_string(MAX_DEPTH) +
                      " levels.");
    }
    // The string_view need not end in NUL; this copy gives mxmlLoadString a terminated buffer.
    const std::string terminated(text);
    // Cleared so captureParseError records this parse's first message; the callback is unset right
    // after loading so it covers this load only.
    parseError.clear();
    mxmlSetErrorCallback(captureParseError);
    // A temporary top element receives everything loaded, declaration and comments included;
    // copyDocument walks its children.
    mxml_node_t* top = mxmlNewElement(MXML_NO_PARENT, "#document");
    // The opaque callback makes Mini-XML keep text as whole MXML_OPAQUE nodes, the only text type
    // the copying code reads.
    mxml_node_t* loaded = mxmlLoadString(top, terminated.c_str(), MXML_OPAQUE_CALLBACK);
    mxmlSetErrorCallback(nullptr);
    std::string problem;
    TxmlDocPtr doc;
    if (!loaded) {
        // A failed load without any reported message is taken as an empty text.
        problem = parseError.empty() ? std::string("it is empty.") : parseError;
    } else {
        doc = copyDocument(top, problem);
    }
    // The copied tree holds no Mini-XML pointers, so the Mini-XML tree is freed on every path once
    // copying is done.
    mxmlDelete(top);
    if (!doc) {
        return refuse("is not well-formed: " + problem);
    }
    return doc;
}

TxmlDocPtr TxmlDoc::LoadFile(const std::string& path, bool* found) {
    // Reset first so every early return leaves found false unless the file was seen to exist.
    if (found) {
        *found = false;
    }
    // An embedded name that is not present gives null without a log line and with found false.
    if (std::string_view(path).substr(0, TIncBin::PREFIX.size()) == TIncBin::PREFIX) {
        const std::optional<std::string> content = TIncBin::Get(path);
        if (!content) {
            return nullptr;
        }
        if (found) {
            *found = true;
        }
        return Parse(*content, path);
    }
    // The error_code overloads keep filesystem failures from throwing; a missing or unreadable
    // path is simply reported as not found, without a log line.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return nullptr;
    }
    if (found) {
        *found = true;
    }
    // A directory or other non-regular path counts as found but is refused and logged.
    if (!std::filesystem::is_regular_file(status)) {
        TLogger::Log("TxmlDoc.LoadFile()",
                     "XML file \"" + path + "\" is not a regular file and was not opened.",
                     LOG_XML | LOG_ERROR);
        return nullptr;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > static_cast<uintmax_t>(MAX_SIZE)) {
        TLogger::Log("TxmlDoc.LoadFile()",
                     "XML file \"" + path + "\" " +
                         (error ? "cannot be read." : "is larger than 64 MB and was refused."),
                     LOG_XML | LOG_ERROR);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::string content(static_cast<size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A short read sets both failbit and eofbit; only a failure without end of file is treated as
    // a read error.
    if (!in && !in.eof()) {
        TLogger::Log("TxmlDoc.LoadFile()", "XML file \"" + path + "\" cannot be read.", LOG_XML | LOG_ERROR);
        return nullptr;
    }
    content.resize(static_cast<size_t>(in.gcount()));
    return Parse(content, path);
}

std::string TxmlDoc::SaveToString(int format) const {
    // mxmlNewXML makes the declaration node with this version; the copied root goes below it.
    mxml_node_t* xml = mxmlNewXML(version.c_str());
    // With no root, or a text node as root, only the declaration is written.
    if (root && root->IsElement()) {
        struct Frame {
            const TxmlNode* source;
            mxml_node_t* target;
            uintptr_t depth;
        };
        // The root is marked as sitting among elements, so it gets a line break after it; its
        // depth 0 gives empty indentation.
        std::vector<Frame> stack{{root.get(), newWriterElement(xml, *root, 0, true), 0}};
        while (!stack.empty()) {
            const Frame frame = stack.back();
            stack.pop_back();
            // Decided per parent: one text child makes every element child of that parent flow
            // inline.
            const bool inElements = !frame.source->HasTextChildren();
            for (const TxmlNodePtr& child : frame.source->GetChildren()) {
                if (child->IsText()) {
                    mxmlNewOpaque(frame.target, child->GetText().c_str());
                } else {
                    mxml_node_t* element =
                        newWriterElement(frame.target, *child, frame.depth + 1, inElements);
                    // Only elements with children are pushed; their children are added when the
                    // frame is popped.
                    if (!child->GetChildren().empty()) {
                        stack.push_back({child.get(), element, frame.depth + 1});
                    }
                }
            }
        }
    }
    // Must be set before mxmlSaveAllocString, which calls whiteSpace while writing.
    formatOutput = format != 0;
    // A wrap margin of 0 turns off Mini-XML's own line wrapping, so only whiteSpace adds line
    // breaks.
    mxmlSetWrapMargin(0);
    char* written = mxmlSaveAllocString(xml, whiteSpace);
    // A failed save yields the empty text; Mini-XML allocates the buffer with malloc, hence free.
    std::string text = written ? written : "";
    std::free(written);
    mxmlDelete(xml);
    return text;
}

bool TxmlDoc::SaveToFile(const std::string& path, int format) const {
    // The text is built completely before TSafeFile is called, so a failure here comes from
    // writing only.
    if (!TSafeFile::WriteAtomically(path, SaveToString(format))) {
        TLogger::Log("TxmlDoc.SaveToFile()", "XML file \"" + path + "\" could not be written.",
                     LOG_XML | LOG_ERROR);
        return false;
    }
    return true;
}
